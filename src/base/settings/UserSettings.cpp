/*
 * Keeps the password, its recovery code, the switch that asks for it, and the currency in the
 * tbluser row. Methods that set a password prepare all hashes first and write the row once, so a
 * failed hash leaves the old values in place. Plain passwords from older files are replaced by
 * hashes in checkLogin() and keepPassword().
 */
#include "base/settings/UserSettings.h"

#include "base/db/Database.h"
#include "base/format/RunFormats.h"
#include "base/settings/PasswordHash.h"

namespace kv {

namespace {
const QString userColumn = QStringLiteral("User");
const QString passwordColumn = QStringLiteral("Password");
// Despite its name, this column holds the currency mark that currency() and setCurrency() use.
const QString currencyColumn = QStringLiteral("Hatirla");
const QString codeColumn = QStringLiteral("KurtarmaKodu");
} // namespace

QString UserSettings::storedRecoveryCode() const
{
    // Selecting a column the file lacks would fail, so such a file simply reads as having no code.
    if (!db_.columnExists(QStringLiteral("tbluser"), codeColumn)) return QString();
    return row_.value(codeColumn).toString();
}

// Only places the hash in values; the caller must write them, or the code handed back will match
// nothing.
bool UserSettings::addRecoveryCode(QVariantMap& values, QString* code)
{
    const QString fresh = password::randomCode(CodeGroups, CodeGroupLength);
    // Hashed without its dashes, the same form checkRecoveryCode() gives the typed text, so it
    // matches with or without them.
    const QString hashed = password::hash(password::codeLetters(fresh));
    // Checked before the table is altered, so a failed hash changes nothing.
    if (hashed.isEmpty()) return false;
    // Older files lack the column; adding it again is never tried.
    if (!db_.columnExists(QStringLiteral("tbluser"), codeColumn))
        db_.exec(QStringLiteral("ALTER TABLE tbluser ADD COLUMN KurtarmaKodu TEXT"));
    values[codeColumn] = hashed;
    if (code) *code = fresh;
    return true;
}

bool UserSettings::hasRecoveryCode() const
{
    return password::isHash(storedRecoveryCode());
}

bool UserSettings::checkRecoveryCode(const QString& typed) const
{
    const QString stored = storedRecoveryCode();
    if (!password::isHash(stored)) return false;
    return password::matches(stored, password::codeLetters(typed));
}

QString UserSettings::storedPassword() const
{
    return row_.value(passwordColumn).toString();
}

bool UserSettings::passwordAsked() const
{
    // Any value other than securityOff() means the password is asked, including an empty one.
    return row_.value(userColumn).toString() != securityOff();
}

bool UserSettings::hasPassword() const
{
    return !storedPassword().trimmed().isEmpty();
}

bool UserSettings::definePassword(const QString& plain, QString* recoveryCode)
{
    if (plain.trimmed().isEmpty()) return false;
    const QString hashed = password::hash(plain);
    if (hashed.isEmpty()) return false;
    QVariantMap values {{userColumn, securityOn()}, {passwordColumn, hashed}};
    if (!addRecoveryCode(values, recoveryCode)) return false;
    row_.write(values);
    return true;
}

// Turns the password question on again with the stored password. newCode stays empty unless a
// recovery code had to be made.
void UserSettings::keepPassword(QString* newCode)
{
    if (newCode) newCode->clear();
    const QString stored = storedPassword();
    QVariantMap values {{userColumn, securityOn()}};
    if (!password::isHash(stored) && !stored.trimmed().isEmpty()) {
        const QString hashed = password::hash(stored);
        // If hashing fails, the column is left out of the update and the plain value stays usable.
        if (!hashed.isEmpty()) values[passwordColumn] = hashed;
    }
    if (!hasRecoveryCode()) addRecoveryCode(values, newCode);
    row_.write(values);
}

void UserSettings::switchOff()
{
    // The password and recovery code stay in the row, so keepPassword() can bring them back into
    // use.
    row_.write({{userColumn, securityOff()}});
}

bool UserSettings::replacePassword(const QString& plain, QString* recoveryCode)
{
    if (plain.trimmed().isEmpty()) return false;
    const QString hashed = password::hash(plain);
    if (hashed.isEmpty()) return false;
    // Unlike definePassword(), this leaves the switch in the User column as it was.
    QVariantMap values {{passwordColumn, hashed}};
    if (!addRecoveryCode(values, recoveryCode)) return false;
    row_.write(values);
    return true;
}

bool UserSettings::checkLogin(const QString& typed)
{
    const QString stored = storedPassword();
    if (!password::matches(stored, typed)) return false;
    if (!password::isHash(stored) && !stored.trimmed().isEmpty()) {
        // An older file kept the password as plain text: from now on only its hash.
        const QString hashed = password::hash(stored);
        // hash() trims as matches() does: a stored " abc " accepts "abc" before and after the
        // change. If hashing fails, the login still succeeds and the next one tries again.
        if (!hashed.isEmpty()) row_.write({{passwordColumn, hashed}});
    }
    return true;
}

UserSettings::Currency UserSettings::currency() const
{
    // Anything but "$" counts as lira, null included.
    return row_.value(currencyColumn).toString() == QLatin1String("$") ? Currency::Dollar : Currency::Lira;
}

void UserSettings::setCurrency(Currency currency)
{
    const bool dollar = currency == Currency::Dollar;
    // The stored mark for lira is "T", while the symbol given to RunFormats is "TL". That call
    // makes the choice take effect without a restart.
    row_.write({{currencyColumn, dollar ? QStringLiteral("$") : QStringLiteral("T")}});
    RunFormats::setCurrencySymbol(dollar ? QStringLiteral("$") : QStringLiteral("TL"));
}

} // namespace kv
