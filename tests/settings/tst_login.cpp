/*
 * Drives the login window with typed text, clicks and key presses, and checks the stored password,
 * the message boxes and the handover to the next window. Most tests build a Login, which joins a
 * temporary data file, the window, a driver and a recording handover. Boxes the window will open
 * are queued in fake.messages before the key press that opens them, because the answer is needed
 * while that press is still being handled. Tests then compare the database, the window's
 * visibility and next.calls with what should have happened. F12 starts the reset by recovery code,
 * which must leave the stored password alone unless both inputs are accepted.
 */
#include "SettingsFixture.h"
#include "base/install/InstallSettings.h"
#include "base/settings/UserSettings.h"
#include "core/startup/Startup.h"
#include "core/windows/RecoveryCodeMessage.h"
#include "core/windows/Tfrmlogin.h"
#include "support/Driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace kv;
using kv::test::Driver;
using kv::test::SettingsFixture;

namespace {
const QString wrongText = QStringLiteral("Üzgünüm Parola bu değil. Tekrar Denemelisin");
const QString wrongTitle = QStringLiteral("Hatalı Giriş");
const QString resetTitle = QStringLiteral("Parola Sıfırlama");
const QString wrongCodeText =
        QStringLiteral("Kurtarma kodu yanlış. Program parolası değiştirilmedi.\n\n"
                       "Kodu unuttuysanız, Ayarlar penceresinin Güvenlik sayfasından yazdırılan kurtarma sayfasındaki "
                       "veritabanı anahtarını kod yerine girebilirsiniz.");
const QString codeShape = QStringLiteral("([2-9A-HJ-NP-Z]{4}-){3}[2-9A-HJ-NP-Z]{4}");

// Turns the real message text into a pattern that accepts any code in the place of the
// placeholder. The text is escaped first and the shape put in afterwards; the other way round the
// brackets and braces of the shape would be escaped too and match only themselves. The placeholder
// is made of plain letters, so escaping leaves it findable.
QString codeMessage()
{
    return QRegularExpression::escape(recoveryCodeText(QStringLiteral("KODYERI")))
            .replace(QStringLiteral("KODYERI"), codeShape);
}

// Reads the code out of the newest box, so call it before another box is shown. At least one box
// must have been shown, since back() on an empty list is undefined; a newest box without a code
// gives an empty string.
QString lastCode(const kv::test::ScriptedMessages& messages)
{
    const auto match = QRegularExpression(codeShape).match(messages.shown().back().text);
    return match.hasMatch() ? match.captured(0) : QString();
}

// Stands in for the real start-up and opens nothing. The calls go into one list, so a test can
// check their order as well as which were made.
class RecordingHandover : public StartupHandover {
public:
    QStringList calls;
    void showLogin() override { calls << QStringLiteral("login"); }
    void showMain() override { calls << QStringLiteral("main"); }
    void showFirstUse() override { calls << QStringLiteral("first-use"); }
};

// Passes every box on to the script and notes whether input boxes hide what is typed.
class MaskRecorder : public MessageService {
public:
    explicit MaskRecorder(MessageService& inner) : inner_(inner) { }
    // Both lists grow by one entry per input box, so the same index in masked and values belongs
    // to the same box.
    QList<bool> masked;
    QStringList values;
    using MessageService::show;
    // An override of one show() hides the other overloads of that name in the base class; the
    // using line above keeps them callable on this type.
    MsgAnswer show(const QString& text, const QString& title, MsgIcon icon, MsgButtons buttons,
                   MsgAnswer defaultButton) override
    {
        return inner_.show(text, title, icon, buttons, defaultButton);
    }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& value,
                                 bool hidden) override
    {
        masked << hidden;
        values << value;
        return inner_.input(title, prompt, value, hidden);
    }

private:
    // Only a reference is held, so the wrapped service has to outlive the recorder.
    MessageService& inner_;
};

// The login window over a data file whose password is asked at start.
struct Login : SettingsFixture {
    // Members are built in this order and destroyed in reverse: the window needs the handover and
    // the driver needs the window, so keep them in this sequence.
    RecordingHandover next;
    Tfrmlogin w {app, next};
    Driver d {w};
    Login()
    {
        store(QStringLiteral("tbluser"), QStringLiteral("User"), UserSettings::securityOn());
        // Marks the program as already used, so that a login leads to the main window alone;
        // firstUseFollowsTheMainWindow() overrides it.
        store(QStringLiteral("tbluser"), QStringLiteral("Kullanim"), QStringLiteral("True"));
        w.show();
    }
    // A failing QVERIFY here leaves only this helper. The test is marked as failed but goes on
    // running with the password it had before.
    void hashed(const QString& password) { QVERIFY(UserSettings(*db).replacePassword(password)); }
    QString password() const { return stored(QStringLiteral("tbluser"), QStringLiteral("Password")).toString(); }
    QString box() const { return d.find<QLineEdit>(QStringLiteral("edt_parola"))->text(); }
    // Clears the box first, so text left from an earlier step cannot mix with the new entry. With
    // an empty string this amounts to pressing Return in an empty box.
    void enter(const QString& typed)
    {
        d.find<QLineEdit>(QStringLiteral("edt_parola"))->clear();
        d.type(QStringLiteral("edt_parola"), typed);
        d.press(Qt::Key_Return, QStringLiteral("edt_parola"));
    }
    QString problems() const { return fake.problems().join(QLatin1Char('\n')); }
};
} // namespace

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void windowShape();
    void login_data();
    void login();
    void retriesWithoutLimit();
    void firstUseFollowsTheMainWindow();
    void cancelAndEscEndTheProgram();
    void f12NeedsTheRecoveryCode_data();
    void f12NeedsTheRecoveryCode();
    void f12SetsANewPasswordAndANewCode();
    void f12TakesTheInstallationsOwnKeyForAForgottenCode();
    void f12InputsHideWhatIsTyped();
};

void LoginTest::windowShape()
{
    Login t;
    QCOMPARE(t.w.size(), QSize(426, 291));
    QVERIFY(t.w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(t.w.windowTitle(), QStringLiteral("Giriş"));
    // The mask is sampled at single points. The window is 426 by 291, so the last column is 425
    // and the last row 290.
    const QRegion outline = t.w.mask();
    QVERIFY(outline.contains(QPoint(213, 145)));
    QVERIFY(outline.contains(QPoint(3, 145))); // the sides, 2 pixels in
    QVERIFY(!outline.contains(QPoint(1, 145)));
    // Mirror of the left side: 425 - 3 = 422 is inside and 425 - 1 = 424 is outside. The corner
    // point (421, 286) mirrors (4, 4) in the same way.
    QVERIFY(outline.contains(QPoint(422, 145)));
    QVERIFY(!outline.contains(QPoint(424, 145)));
    QVERIFY(!outline.contains(QPoint(213, 289)));
    QVERIFY(!outline.contains(QPoint(4, 4))); // rounded corners
    QVERIFY(!outline.contains(QPoint(421, 286)));
    QVERIFY(outline.contains(QPoint(20, 20)));
    QCOMPARE(t.d.find<QLabel>(QStringLiteral("lbl_parola"))->text(), QStringLiteral("Parolanızı Giriniz"));
    QCOMPARE(t.d.find<QLineEdit>(QStringLiteral("edt_parola"))->echoMode(), QLineEdit::Password);
    QCOMPARE(t.d.find<QAbstractButton>(QStringLiteral("btn_tamam"))->text(), QStringLiteral("Tamam"));
    QCOMPARE(t.d.find<QAbstractButton>(QStringLiteral("btn_iptal"))->text(), QStringLiteral("İptal"));
}

void LoginTest::login_data()
{
    // hashed chooses how the password gets into the file: through replacePassword(), or written
    // raw into the column as an older file would have it.
    QTest::addColumn<bool>("hashed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    const QVariant plain1234 = QStringLiteral("1234");
    QTest::newRow("hash") << true << plain1234 << "1234" << true;
    // Blanks around the password are dropped when it is stored, so \" 1234  \" is hashed as
    // \"1234\". The next row shows that blanks in the typed text are kept and make the login fail.
    QTest::newRow("hash, stored with blanks") << true << QVariant(QStringLiteral(" 1234  ")) << "1234" << true;
    QTest::newRow("hash, typed blanks count") << true << plain1234 << " 1234" << false;
    QTest::newRow("hash, typed letters become capitals")
            << true << QVariant(QStringLiteral("ŞİFRE")) << QStringLiteral("şifre") << true;
    QTest::newRow("hash, wrong") << true << plain1234 << "1235" << false;
    QTest::newRow("older plain value") << false << plain1234 << "1234" << true;
    QTest::newRow("older plain value with blanks") << false << QVariant(QStringLiteral("  1234 ")) << "1234" << true;
    QTest::newRow("older plain value, wrong") << false << plain1234 << "4321" << false;
    // With no password stored, an empty entry is accepted, while any typed text, such as \"1\" in
    // the next row, is refused.
    QTest::newRow("nothing stored, nothing typed") << false << QVariant() << "" << true;
    QTest::newRow("nothing stored, something typed") << false << QVariant() << "1" << false;
}

void LoginTest::login()
{
    QFETCH(bool, hashed);
    QFETCH(QVariant, stored);
    QFETCH(QString, typed);
    QFETCH(bool, right);
    Login t;
    if (hashed)
        t.hashed(stored.toString());
    else
        t.store(QStringLiteral("tbluser"), QStringLiteral("Password"), stored);
    // Taken after the password is stored and before the login, because a successful login may
    // itself rewrite the column.
    const QString before = t.password();
    if (!right) t.fake.messages.expect(wrongText, wrongTitle, MsgIcon::Error);
    t.enter(typed);

    // The box is emptied after a right password as well as after a wrong one.
    QCOMPARE(t.box(), QString());
    if (right) {
        QVERIFY(!t.w.isVisible());
        QCOMPARE(t.next.calls, QStringList {QStringLiteral("main")});
    } else {
        QVERIFY(t.w.isVisible());
        QVERIFY(t.next.calls.isEmpty());
        // After the error box the cursor has to be back in the password box, ready for another
        // try.
        QCOMPARE(t.w.focusWidget()->objectName(), QStringLiteral("edt_parola"));
    }
    const QString after = t.password();
    // Only a right, plain and non-blank password is rewritten. The row \"older plain value with
    // blanks\" comes here and its hash is made from \"1234\"; \"nothing stored, nothing typed\" is
    // right too, but has nothing to hash and takes the other branch.
    if (right && !hashed && !stored.toString().trimmed().isEmpty()) {
        // Accepted once as plain text and replaced by its hash.
        QVERIFY(after.startsWith(QStringLiteral("$argon2")));
        QVERIFY(UserSettings(*t.db).checkLogin(stored.toString().trimmed()));
    } else {
        QCOMPARE(after, before);
    }
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void LoginTest::retriesWithoutLimit()
{
    Login t;
    t.hashed(QStringLiteral("1234"));
    // Enters 9990 to 9993, four wrong passwords in a row, and expects a fresh error box and an
    // open window after each.
    for (int i = 0; i < 4; ++i) {
        t.fake.messages.expect(wrongText, wrongTitle, MsgIcon::Error);
        t.enter(QStringLiteral("999%1").arg(i));
        QVERIFY(t.w.isVisible());
    }
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("1234"));
    // The final entry is confirmed with the button instead of Return, so both ways of submitting
    // are covered.
    t.d.click(QStringLiteral("btn_tamam"));
    QVERIFY(!t.w.isVisible());
    QCOMPARE(t.next.calls, QStringList {QStringLiteral("main")});
    QCOMPARE(t.programEnds, 0);
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void LoginTest::firstUseFollowsTheMainWindow()
{
    Login t;
    // Written after the constructor has shown the window, so the test passes only if the flag is
    // read at login and not when the window opens. No password is stored, which is why the empty
    // entry below gets through.
    t.store(QStringLiteral("tbluser"), QStringLiteral("Kullanim"), QStringLiteral("false"));
    t.enter(QString());
    QCOMPARE(t.next.calls, (QStringList {QStringLiteral("main"), QStringLiteral("first-use")}));
}

void LoginTest::cancelAndEscEndTheProgram()
{
    Login t;
    t.d.click(QStringLiteral("btn_iptal"));
    QCOMPARE(t.programEnds, 1);
    QVERIFY(!t.w.isVisible());
    // The cancel button has hidden the window, so it is shown again for the second half. The
    // counter is not reset, hence 2 after Escape.
    t.w.show();
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("12"));
    t.d.press(Qt::Key_Escape, QStringLiteral("edt_parola"));
    QCOMPARE(t.programEnds, 2);
    QVERIFY(t.next.calls.isEmpty());
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void LoginTest::f12NeedsTheRecoveryCode_data()
{
    QTest::addColumn<QString>("iniKey"); // the installation's database key
    QTest::addColumn<QVariant>("answer"); // null: the input box is cancelled
    QTest::addColumn<bool>("wrong");
    const QString own = QStringLiteral("ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789");
    const QString publicKey = QString::fromLatin1(InstallSettings::DefaultPassword);
    QTest::newRow("cancelled") << own << QVariant() << false;
    QTest::newRow("wrong") << own << QVariant(QStringLiteral("AAAA-BBBB-CCCC-DDDD")) << true;
    // A QVariant holding an empty string does not count as null here, unlike the plain QVariant()
    // of the first row. So this row confirms the box with nothing typed, and gets the wrong-code
    // message, instead of cancelling it.
    QTest::newRow("empty") << own << QVariant(QString()) << true;
    QTest::newRow("the public key no longer opens it") << own << QVariant(publicKey) << true;
    // The typed key equals the one in the settings file and is still refused, so a bare comparison
    // with the stored key is not enough to pass this row.
    QTest::newRow("nor on an installation still using it") << publicKey << QVariant(publicKey) << true;
    QTest::newRow("the old password") << own << QVariant(QStringLiteral("1234")) << true;
}

void LoginTest::f12NeedsTheRecoveryCode()
{
    QFETCH(QString, iniKey);
    QFETCH(QVariant, answer);
    QFETCH(bool, wrong);
    Login t;
    // The connection is already open; only the F12 check reads the settings file.
    QVERIFY(InstallSettings::storeKeys(t.folder.file(QStringLiteral("karvola.ini")), iniKey, QString()));
    QString code;
    // The code is fetched here only to prove at the end that it still works after the failed
    // attempt.
    QVERIFY(UserSettings(*t.db).definePassword(QStringLiteral("1234"), &code));
    const QString before = t.password();
    t.fake.messages.expectInput(resetTitle, answer.isNull() ? std::nullopt : std::optional<QString>(answer.toString()));
    // Cancelling ends the reset silently; the other rows must bring the wrong-code box.
    if (wrong) t.fake.messages.expect(wrongCodeText, resetTitle, MsgIcon::Error);
    t.d.press(Qt::Key_F12, QStringLiteral("edt_parola"));
    QCOMPARE(t.password(), before);
    QVERIFY(UserSettings(*t.db).checkRecoveryCode(code));
    QVERIFY(t.w.isVisible());
    // Nothing shown anywhere reveals the stored password.
    for (const auto& shown : t.fake.messages.shown()) QVERIFY(!shown.text.contains(QStringLiteral("1234")));
    QVERIFY(!t.box().contains(QStringLiteral("1234")));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// Presses F12 three times on one window: a blank new password, a cancelled second box, then a
// complete reset. The first two must leave the code unspent, or the third could not use it.
void LoginTest::f12SetsANewPasswordAndANewCode()
{
    Login t;
    QString code;
    QVERIFY(UserSettings(*t.db).definePassword(QStringLiteral("ESKİ"), &code));
    const QString old = t.password();
    // The right code, then no new password: nothing changes and the code still works.
    t.fake.messages.expectInput(resetTitle, code);
    t.fake.messages.expectInput(resetTitle, QStringLiteral("   "));
    t.d.press(Qt::Key_F12, QStringLiteral("edt_parola"));
    QCOMPARE(t.password(), old);
    t.fake.messages.expectInput(resetTitle, code);
    t.fake.messages.expectInput(resetTitle, std::nullopt);
    t.d.press(Qt::Key_F12);
    QCOMPARE(t.password(), old);

    // The code typed loosely, a new password in small letters: it works as the login box
    // types it, and a new code is shown once in place of the spent one.
    t.fake.messages.expectInput(resetTitle, code.toLower().replace(QLatin1Char('-'), QLatin1Char(' ')));
    // The reset has to convert this to capitals just as the login box does. If it stored \"yeni
    // şifre\" as given, the later login would compare the hash with \"YENİ ŞİFRE\" and fail.
    t.fake.messages.expectInput(resetTitle, QStringLiteral("yeni şifre"));
    t.fake.messages.expect(QStringLiteral("Yeni program parolanız kaydedildi."), resetTitle, MsgIcon::Information);
    t.fake.messages.expectMatching(codeMessage(), recoveryCodeTitle(), MsgIcon::Information);
    t.d.press(Qt::Key_F12);
    // Read now, while the code message is still the newest box; the wrong password entered further
    // down adds another.
    const QString next = lastCode(t.fake.messages);
    QVERIFY(!next.isEmpty() && next != code);
    QVERIFY(t.password() != old);
    QVERIFY(t.password().startsWith(QStringLiteral("$argon2")));
    QCOMPARE(t.stored(QStringLiteral("tbluser"), QStringLiteral("User")).toString(), UserSettings::securityOn());
    QVERIFY(!UserSettings(*t.db).checkRecoveryCode(code));
    QVERIFY(UserSettings(*t.db).checkRecoveryCode(next));
    // A finished reset does not log the user in: the window stays and the new password must still
    // be entered.
    QVERIFY(t.w.isVisible());
    QVERIFY(t.next.calls.isEmpty());

    // One error box is queued for two entries: the old password must fail and the new one must
    // pass without a message.
    t.fake.messages.expect(wrongText, wrongTitle, MsgIcon::Error);
    t.enter(QStringLiteral("ESKİ"));
    t.enter(QStringLiteral("yeni şifre"));
    QVERIFY(!t.w.isVisible());
    QCOMPARE(t.next.calls, QStringList {QStringLiteral("main")});
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void LoginTest::f12TakesTheInstallationsOwnKeyForAForgottenCode()
{
    Login t;
    const QString key = InstallSettings::newKey();
    QVERIFY(InstallSettings::storeKeys(t.folder.file(QStringLiteral("karvola.ini")), key, QString()));
    // An older file: a password but never a code.
    t.store(QStringLiteral("tbluser"), QStringLiteral("Password"), QStringLiteral("1234"));
    // The installation's key is accepted where the code is asked for, even though this file has no
    // code to compare with. The reset then continues as usual and creates the first code.
    t.fake.messages.expectInput(resetTitle, key);
    t.fake.messages.expectInput(resetTitle, QStringLiteral("5678"));
    t.fake.messages.expect(QStringLiteral("Yeni program parolanız kaydedildi."), resetTitle, MsgIcon::Information);
    t.fake.messages.expectMatching(codeMessage(), recoveryCodeTitle(), MsgIcon::Information);
    t.d.press(Qt::Key_F12, QStringLiteral("edt_parola"));
    QVERIFY(UserSettings(*t.db).checkLogin(QStringLiteral("5678")));
    QVERIFY(UserSettings(*t.db).checkRecoveryCode(lastCode(t.fake.messages)));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// Builds the context by hand instead of using Login, because the recorder must be in the Platform
// before the AppContext and the window are made from it. The locals are destroyed in reverse, so
// the window goes before the services it uses.
void LoginTest::f12InputsHideWhatIsTyped()
{
    SettingsFixture f;
    MaskRecorder recorder(f.fake.messages);
    // The recorder takes the place of the message service; the other services are the fixture's
    // own fakes.
    Platform platform {recorder,        f.fake.dialogs, f.fake.printers,  f.fake.clock,
                       f.fake.launcher, f.fake.sound,   f.fake.clipboard, f.fake.modal};
    AppContext app(f.folder.path(), *f.db, platform);
    RecordingHandover next;
    Tfrmlogin w(app, next);
    Driver d(w);
    w.show();
    QString code;
    QVERIFY(UserSettings(*f.db).definePassword(QStringLiteral("1234"), &code));
    f.fake.messages.expectInput(resetTitle, code);
    f.fake.messages.expectInput(resetTitle, QStringLiteral("1"));
    f.fake.messages.expect(QStringLiteral("Yeni program parolanız kaydedildi."), resetTitle, MsgIcon::Information);
    f.fake.messages.expectMatching(codeMessage(), recoveryCodeTitle(), MsgIcon::Information);
    d.press(Qt::Key_F12, QStringLiteral("edt_parola"));
    // Two entries, one for the code and one for the new password: both boxes must hide their text.
    QCOMPARE(recorder.masked, (QList<bool> {true, true}));
    QCOMPARE(recorder.values, (QStringList {QString(), QString()})); // nothing offered in the boxes
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
