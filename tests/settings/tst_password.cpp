/*
 * Tests the password, recovery code and currency settings directly, without a window. Tests that
 * need a data file make a SettingsFixture, act through UserSettings and read the raw columns of
 * tbluser back, so return values and stored data are checked separately. A password may be stored
 * as a hash or as an older plain value, and several tests follow the change from the second to the
 * first. Hashing cost and currency symbol are shared by the whole process, so a test that changes
 * them has to put them back.
 */
#include "SettingsFixture.h"
#include "base/db/DbError.h"
#include "base/format/Money.h"
#include "base/format/RunFormats.h"
#include "base/settings/PasswordHash.h"
#include "base/settings/UserSettings.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace kv;
using kv::test::SettingsFixture;

namespace {
const QString user = QStringLiteral("tbluser");
}

class PasswordTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and data row. currencyChoice() changes the symbol
    // that Money::format() prints, and without the reset it would carry over into the tests that
    // follow.
    void cleanup() { RunFormats::setCurrencySymbol(RunFormats::regionalCurrencySymbol()); }
    void loginCheck_data();
    void loginCheck();
    void hashIsSaltedAndHidesThePassword();
    void theProgramHashesAtInteractiveCost();
    void blankPasswordsAreRefused();
    void switchingOffKeepsThePassword();
    void keepingThePasswordHashesAnOlderPlainValue();
    void damagedHashNeverMatches();
    void recoveryCodeComesWithThePassword();
    void codesUseOnlyLettersThatCannotBeMisread();
    void currencyChoice();
    void missingRowIsAnErrorNotASuccess();
};

void PasswordTest::loginCheck_data()
{
    QTest::addColumn<bool>("hashed"); // stored through the settings, or an older plain value
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    // Turns UTF-8 literals into a QVariant holding a QString, so Turkish letters arrive intact and
    // the null row can share the column.
    const auto text = [](const char* s) { return QVariant(QString::fromUtf8(s)); };
    QTest::newRow("hash: same text") << true << text("1234") << "1234" << true;
    QTest::newRow("hash: blanks of the stored password do not count") << true << text("  1234 ") << "1234" << true;
    // The stored password was trimmed to \"1234\" before hashing, so typing the very text that was
    // given, blanks included, does not match.
    QTest::newRow("hash: typed blanks count") << true << text("  1234 ") << "  1234 " << false;
    QTest::newRow("hash: typed trailing blank") << true << text("1234") << "1234 " << false;
    // No change of case takes place at this level. The login window accepts \"şifre\" only because
    // its box has turned it into capitals before the check.
    QTest::newRow("hash: letters as typed") << true << text("ŞİFRE") << QString::fromUtf8("şifre") << false;
    QTest::newRow("hash: Turkish capitals") << true << text("ŞİFRE") << QString::fromUtf8("ŞİFRE") << true;
    QTest::newRow("hash: empty typed") << true << text("1234") << "" << false;
    QTest::newRow("plain: same text") << false << text("1234") << "1234" << true;
    QTest::newRow("plain: stored blanks do not count") << false << text("  1234 ") << "1234" << true;
    QTest::newRow("plain: typed blanks count") << false << text("1234") << " 1234" << false;
    QTest::newRow("plain: other text") << false << text("1234") << "1235" << false;
    QTest::newRow("plain: empty against empty") << false << text("") << "" << true;
    // A column that was never filled counts as an empty password, just like an empty string.
    QTest::newRow("plain: empty against null") << false << QVariant() << "" << true;
    QTest::newRow("plain: typed against empty") << false << text("") << "1" << false;
}

void PasswordTest::loginCheck()
{
    QFETCH(bool, hashed);
    QFETCH(QVariant, stored);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    SettingsFixture f;
    UserSettings settings(*f.db);
    if (hashed)
        QVERIFY(settings.definePassword(stored.toString()));
    else
        f.store(user, QStringLiteral("Password"), stored);
    // Read before checkLogin(), which is not a pure check: it can replace a plain value with its
    // hash.
    const QVariant before = f.stored(user, QStringLiteral("Password"));

    QCOMPARE(settings.checkLogin(typed), right);

    const QString after = f.stored(user, QStringLiteral("Password")).toString();
    // Three conditions lead to a rewrite: the login succeeded, the value was plain, and it was not
    // blank. \"plain: empty against empty\" succeeds, yet leaves the column as it was.
    const bool upgraded = right && !hashed && !stored.toString().trimmed().isEmpty();
    if (upgraded) {
        // Accepted once as plain text, then only its hash is kept.
        QVERIFY(after.startsWith(QStringLiteral("$argon2")));
        QVERIFY(!after.contains(stored.toString().trimmed()));
        QVERIFY(settings.checkLogin(typed));
        // Proves that the new hash still tells passwords apart and does not simply accept what is
        // typed.
        QVERIFY(!settings.checkLogin(typed + QLatin1Char('X')));
    } else {
        // after went through toString(), which turns a database null into an empty string, so a
        // null before is mapped the same way for the comparison.
        QCOMPARE(QVariant(after), before.isNull() ? QVariant(QString()) : before);
    }
}

void PasswordTest::hashIsSaltedAndHidesThePassword()
{
    SettingsFixture f;
    UserSettings settings(*f.db);
    QVERIFY(settings.definePassword(QStringLiteral("GİZLİ42")));
    const QString first = f.stored(user, QStringLiteral("Password")).toString();
    QVERIFY(settings.definePassword(QStringLiteral("GİZLİ42")));
    const QString second = f.stored(user, QStringLiteral("Password")).toString();
    QVERIFY(first.startsWith(QStringLiteral("$argon2id$")));
    // Equal passwords must give different hashes because each gets its own random salt. So stored
    // values cannot be compared with each other; only matches() can tell whether a password fits.
    QVERIFY(first != second);
    QVERIFY(!first.contains(QStringLiteral("GİZLİ42")));
    // definePassword() also turns the password question on, unlike replacePassword(), which leaves
    // that switch alone.
    QCOMPARE(f.stored(user, QStringLiteral("User")).toString(), UserSettings::securityOn());
    QVERIFY(settings.passwordAsked());
    QVERIFY(settings.hasPassword());
    QVERIFY(password::matches(first, QStringLiteral("GİZLİ42")));
    QVERIFY(password::matches(second, QStringLiteral("GİZLİ42")));
}

void PasswordTest::theProgramHashesAtInteractiveCost()
{
    // Test folders lower the cost; the program never does. A hash records its limits
    // (libsodium's interactive ones: 64 MiB, two passes) and either kind still matches.
    password::setCost(password::Cost::Interactive);
    const QString program = password::hash(QStringLiteral("GİZLİ42"));
    // The cost is shared by the whole process, so it is lowered again before the checks. This also
    // leaves the cheap setting in place for the tests that run later.
    password::setCost(password::Cost::Least);
    const QString least = password::hash(QStringLiteral("GİZLİ42"));
    // The m value counts KiB: 65536 / 1024 = 64 MiB, and t is the number of passes.
    QVERIFY2(program.contains(QStringLiteral("$m=65536,t=2,")), qPrintable(program));
    QVERIFY2(!least.contains(QStringLiteral("$m=65536,t=2,")), qPrintable(least));
    // The cost is now at Least, yet the expensive hash still matches, because the limits are read
    // from the hash and not from the current setting.
    QVERIFY(password::matches(program, QStringLiteral("GİZLİ42")));
    QVERIFY(password::matches(least, QStringLiteral("GİZLİ42")));
    QVERIFY(!password::matches(program, QStringLiteral("GİZLİ43")));
}

// Text that is empty once trimmed is refused with false by both methods. The refusal must come
// before anything is written: the column stays null and the switch stays off, otherwise the
// program could ask for a password that does not exist.
void PasswordTest::blankPasswordsAreRefused()
{
    SettingsFixture f;
    UserSettings settings(*f.db);
    QVERIFY(!settings.definePassword(QStringLiteral("   ")));
    QVERIFY(!settings.replacePassword(QString()));
    QVERIFY(f.stored(user, QStringLiteral("Password")).isNull());
    QCOMPARE(f.stored(user, QStringLiteral("User")).toString(), UserSettings::securityOff());
    QVERIFY(!settings.hasPassword());
}

// The switch and the password are stored in separate columns. switchOff() changes only the first,
// so keepPassword() can turn the question on again with the identical hash and no new entry.
void PasswordTest::switchingOffKeepsThePassword()
{
    SettingsFixture f;
    UserSettings settings(*f.db);
    QVERIFY(settings.definePassword(QStringLiteral("1234")));
    const QVariant hash = f.stored(user, QStringLiteral("Password"));
    settings.switchOff();
    QVERIFY(!settings.passwordAsked());
    QCOMPARE(f.stored(user, QStringLiteral("Password")), hash);
    settings.keepPassword();
    QVERIFY(settings.passwordAsked());
    QCOMPARE(f.stored(user, QStringLiteral("Password")), hash);
    // The forgotten-password path replaces the password but leaves the switch alone.
    settings.switchOff();
    QVERIFY(settings.replacePassword(QStringLiteral("5678")));
    QVERIFY(!settings.passwordAsked());
    QVERIFY(settings.checkLogin(QStringLiteral("5678")));
    QVERIFY(!settings.checkLogin(QStringLiteral("1234")));
}

void PasswordTest::keepingThePasswordHashesAnOlderPlainValue()
{
    SettingsFixture f;
    f.store(user, QStringLiteral("Password"), QStringLiteral(" 1234 "));
    UserSettings settings(*f.db);
    QVERIFY(settings.hasPassword());
    // The plain value is trimmed before it is hashed, so \" 1234 \" is afterwards opened by
    // \"1234\".
    settings.keepPassword();
    const QString stored = f.stored(user, QStringLiteral("Password")).toString();
    QVERIFY(stored.startsWith(QStringLiteral("$argon2")));
    QVERIFY(settings.checkLogin(QStringLiteral("1234")));
}

void PasswordTest::damagedHashNeverMatches()
{
    // The damaged text is offered as its own password. It would match if an unreadable hash were
    // treated as an older plain value and compared letter by letter.
    QVERIFY(!password::matches(QStringLiteral("$argon2id$v=19$bozuk"), QStringLiteral("$argon2id$v=19$bozuk")));
    QVERIFY(!password::matches(QStringLiteral("$argon2id$v=19$bozuk"), QString()));
    QVERIFY(password::sameSecret(QStringLiteral("3917260"), QStringLiteral("3917260")));
    // A text that is merely the beginning of the other must not count as equal.
    QVERIFY(!password::sameSecret(QStringLiteral("3917260"), QStringLiteral("391726")));
    QVERIFY(!password::sameSecret(QStringLiteral("3917260"), QStringLiteral("3917261")));
}

void PasswordTest::currencyChoice()
{
    SettingsFixture f;
    UserSettings settings(*f.db);
    // One call has two effects: a short mark goes into the Hatirla column, and the symbol used by
    // Money::format() changes at once, without reloading the settings.
    settings.setCurrency(UserSettings::Currency::Dollar);
    QCOMPARE(f.stored(user, QStringLiteral("Hatirla")).toString(), QStringLiteral("$"));
    QCOMPARE(settings.currency(), UserSettings::Currency::Dollar);
    QCOMPARE(Money::fromUnits(1234).format(), QStringLiteral("1.234,00 $"));
    settings.setCurrency(UserSettings::Currency::Lira);
    QCOMPARE(f.stored(user, QStringLiteral("Hatirla")).toString(), QStringLiteral("T"));
    QCOMPARE(settings.currency(), UserSettings::Currency::Lira);
    QCOMPARE(Money::fromUnits(1234).format(), QStringLiteral("1.234,00 TL"));
}

void PasswordTest::missingRowIsAnErrorNotASuccess()
{
    SettingsFixture f;
    // With the row gone an update would change nothing and still raise no SQL error. The setters
    // have to notice this and throw, or the user would believe a password had been set.
    f.db->exec(QStringLiteral("Delete From tbluser"));
    UserSettings settings(*f.db);
    QVERIFY_THROWS_EXCEPTION(db::DbError, settings.definePassword(QStringLiteral("1234")));
    QVERIFY_THROWS_EXCEPTION(db::DbError, settings.switchOff());
    QVERIFY(!settings.checkLogin(QStringLiteral("1234")));
}

void PasswordTest::recoveryCodeComesWithThePassword()
{
    SettingsFixture f;
    // A file of the current layout has no column for the code until one is stored.
    QVERIFY(!f.db->columnExists(user, QStringLiteral("KurtarmaKodu")));
    f.store(user, QStringLiteral("Password"), QStringLiteral("1234"));
    f.store(user, QStringLiteral("User"), UserSettings::securityOn());
    UserSettings settings(*f.db);
    QVERIFY(!settings.hasRecoveryCode());
    // With no code stored, an empty entry must not pass as equal to the missing one.
    QVERIFY(!settings.checkRecoveryCode(QString()));
    QVERIFY(!settings.checkRecoveryCode(QStringLiteral("1234")));

    // Keeping an older password gives it a code once.
    QString code;
    settings.keepPassword(&code);
    QVERIFY(!code.isEmpty());
    QVERIFY(settings.hasRecoveryCode());
    QVERIFY(settings.checkRecoveryCode(code));
    // Starts out filled, so the empty result proves that keepPassword() clears the argument when
    // it makes no new code. A caller can therefore show the code message exactly when the string
    // is not empty.
    QString again = QStringLiteral("x");
    settings.keepPassword(&again);
    QVERIFY(again.isEmpty());
    QVERIFY(settings.checkRecoveryCode(code));

    // The forgotten-password path spends the code: the new password comes with a new one.
    QString next;
    QVERIFY(settings.replacePassword(QStringLiteral("5678"), &next));
    QVERIFY(next != code);
    QVERIFY(!settings.checkRecoveryCode(code));
    QVERIFY(settings.checkRecoveryCode(next));
    QVERIFY(settings.checkLogin(QStringLiteral("5678")));

    // A refused password leaves the code as it was.
    QString none;
    // The refusal must come before a new code is made; otherwise the printed code would stop
    // working although the password had not changed.
    QVERIFY(!settings.definePassword(QStringLiteral("  "), &none));
    QVERIFY(none.isEmpty());
    QVERIFY(settings.checkRecoveryCode(next));
}

void PasswordTest::codesUseOnlyLettersThatCannotBeMisread()
{
    QSet<QString> seen;
    QSet<QChar> letters;
    // 200 codes of 16 letters make 3200 draws from an alphabet of 32, about 100 for each letter.
    // That is enough for a missing letter to be practically impossible, so the count below is not
    // left to luck.
    for (int i = 0; i < 200; ++i) {
        const QString code = password::randomCode(UserSettings::CodeGroups, UserSettings::CodeGroupLength);
        QVERIFY2(
                QRegularExpression(QStringLiteral("^([2-9A-HJ-NP-Z]{4}-){3}[2-9A-HJ-NP-Z]{4}$")).match(code).hasMatch(),
                qPrintable(code));
        seen.insert(code);
        for (const QChar c : code) letters.insert(c);
    }
    // A set drops duplicates, so 200 entries mean that no code came up twice.
    QCOMPARE(seen.size(), 200);
    QCOMPARE(letters.size(), 33); // all 32 letters of the alphabet turn up, and the dash
    // Typed back loosely: small letters, blanks and dashes anywhere.
    QCOMPARE(password::codeLetters(QStringLiteral(" ab2c-d3 ef ")), QStringLiteral("AB2CD3EF"));
    // A Turkish small dotted i is not taken for the (absent) letter I.
    QCOMPARE(password::codeLetters(QStringLiteral("ış")), QStringLiteral("ış"));
}

QTEST_MAIN(PasswordTest)
#include "tst_password.moc"
