/*
 * Reads and writes the one row behind the password question at start and the currency choice. A
 * new password goes through password::hash before it reaches the row, and a value still in plain
 * text is swapped for its hash when the question is switched on or a login succeeds. An empty hash
 * counts as a failure, so it never overwrites what is stored.
 */
#include "settings/UserSettings.h"

#include "format/RunFormats.h"
#include "settings/PasswordHash.h"

namespace kv {

namespace {
const QString userColumn = QStringLiteral("User");
const QString passwordColumn = QStringLiteral("Password");
const QString currencyColumn = QStringLiteral("Hatirla");
} // namespace

QString UserSettings::storedPassword() const
{
    return row_.value(passwordColumn).toString();
}

bool UserSettings::passwordAsked() const
{
    // Anything other than the off text counts as on, so an empty or unknown value still asks for
    // the password.
    return row_.value(userColumn).toString() != securityOff();
}

bool UserSettings::hasPassword() const
{
    return !storedPassword().trimmed().isEmpty();
}

bool UserSettings::definePassword(const QString& plain)
{
    if (plain.trimmed().isEmpty()) return false;
    const QString hashed = password::hash(plain);
    if (hashed.isEmpty()) return false;
    row_.write({{userColumn, securityOn()}, {passwordColumn, hashed}});
    return true;
}

void UserSettings::keepPassword()
{
    const QString stored = storedPassword();
    QVariantMap values{{userColumn, securityOn()}};
    // A value that is already a hash must not be hashed again, or the user's password would no
    // longer match it. If hashing fails, only the switch is written and the old value stays.
    if (!password::isHash(stored) && !stored.trimmed().isEmpty()) {
        const QString hashed = password::hash(stored);
        if (!hashed.isEmpty()) values[passwordColumn] = hashed;
    }
    row_.write(values);
}

void UserSettings::switchOff()
{
    row_.write({{userColumn, securityOff()}});
}

bool UserSettings::replacePassword(const QString& plain)
{
    if (plain.trimmed().isEmpty()) return false;
    const QString hashed = password::hash(plain);
    if (hashed.isEmpty()) return false;
    row_.write({{passwordColumn, hashed}});
    return true;
}

bool UserSettings::checkLogin(const QString& typed)
{
    const QString stored = storedPassword();
    if (!password::matches(stored, typed)) return false;
    // This comes after the match, so a wrong entry changes nothing; if hashing fails, the login
    // still succeeds.
    if (!password::isHash(stored) && !stored.trimmed().isEmpty()) {
        // An older file kept the password as plain text: from now on only its hash.
        const QString hashed = password::hash(stored);
        if (!hashed.isEmpty()) row_.write({{passwordColumn, hashed}});
    }
    return true;
}

UserSettings::Currency UserSettings::currency() const
{
    // "T", an empty value and anything else but "$" read as lira.
    return row_.value(currencyColumn).toString() == QLatin1String("$") ? Currency::Dollar : Currency::Lira;
}

void UserSettings::setCurrency(Currency currency)
{
    const bool dollar = currency == Currency::Dollar;
    row_.write({{currencyColumn, dollar ? QStringLiteral("$") : QStringLiteral("T")}});
    RunFormats::setCurrencySymbol(dollar ? QStringLiteral("$") : QStringLiteral("TL"));
}

} // namespace kv
