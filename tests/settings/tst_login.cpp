#include "SettingsFixture.h"
#include "settings/UserSettings.h"
#include "startup/Startup.h"
#include "support/Driver.h"
#include "windows/Tfrmlogin.h"

#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

using namespace kv;
using kv::test::Driver;
using kv::test::SettingsFixture;

namespace {
const QString wrongText = QStringLiteral("Üzgünüm Parola bu değil. Tekrar Denemelisin");
const QString wrongTitle = QStringLiteral("Hatalı Giriş");
const QString resetTitle = QStringLiteral("Parola Sıfırlama");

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
    explicit MaskRecorder(MessageService& inner) : inner_(inner) {}
    QList<bool> masked;
    QStringList values;
    using MessageService::show;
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
    MessageService& inner_;
};

// The login window over a data file whose password is asked at start.
struct Login : SettingsFixture {
    RecordingHandover next;
    Tfrmlogin w{app, next};
    Driver d{w};
    Login()
    {
        store(QStringLiteral("tbluser"), QStringLiteral("User"), UserSettings::securityOn());
        store(QStringLiteral("tbluser"), QStringLiteral("Kullanim"), QStringLiteral("True"));
        w.show();
    }
    void hashed(const QString& password) { QVERIFY(UserSettings(*db).replacePassword(password)); }
    QString password() const { return stored(QStringLiteral("tbluser"), QStringLiteral("Password")).toString(); }
    QString box() const { return d.find<QLineEdit>(QStringLiteral("edt_parola"))->text(); }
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
    void f12NeedsTheDatabasePassword_data();
    void f12NeedsTheDatabasePassword();
    void f12SetsANewPassword();
    void f12InputsHideWhatIsTyped();
};

void LoginTest::windowShape()
{
    Login t;
    QCOMPARE(t.w.size(), QSize(426, 291));
    QVERIFY(t.w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(t.w.windowTitle(), QStringLiteral("Giriş"));
    const QRegion outline = t.w.mask();
    QVERIFY(outline.contains(QPoint(213, 145)));
    QVERIFY(outline.contains(QPoint(3, 145)));         // the sides, 2 pixels in
    QVERIFY(!outline.contains(QPoint(1, 145)));
    QVERIFY(outline.contains(QPoint(422, 145)));
    QVERIFY(!outline.contains(QPoint(424, 145)));
    QVERIFY(!outline.contains(QPoint(213, 289)));
    QVERIFY(!outline.contains(QPoint(4, 4)));          // rounded corners
    QVERIFY(!outline.contains(QPoint(421, 286)));
    QVERIFY(outline.contains(QPoint(20, 20)));
    QCOMPARE(t.d.find<QLabel>(QStringLiteral("lbl_parola"))->text(), QStringLiteral("Parolanızı Giriniz"));
    QCOMPARE(t.d.find<QLineEdit>(QStringLiteral("edt_parola"))->echoMode(), QLineEdit::Password);
    QCOMPARE(t.d.find<QAbstractButton>(QStringLiteral("btn_tamam"))->text(), QStringLiteral("Tamam"));
    QCOMPARE(t.d.find<QAbstractButton>(QStringLiteral("btn_iptal"))->text(), QStringLiteral("İptal"));
}

void LoginTest::login_data()
{
    QTest::addColumn<bool>("hashed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("right");
    const QVariant plain1234 = QStringLiteral("1234");
    QTest::newRow("hash") << true << plain1234 << "1234" << true;
    QTest::newRow("hash, stored with blanks") << true << QVariant(QStringLiteral(" 1234  ")) << "1234" << true;
    QTest::newRow("hash, typed blanks count") << true << plain1234 << " 1234" << false;
    QTest::newRow("hash, typed letters become capitals") << true << QVariant(QStringLiteral("ŞİFRE"))
                                                         << QStringLiteral("şifre") << true;
    QTest::newRow("hash, wrong") << true << plain1234 << "1235" << false;
    QTest::newRow("older plain value") << false << plain1234 << "1234" << true;
    QTest::newRow("older plain value with blanks") << false << QVariant(QStringLiteral("  1234 ")) << "1234" << true;
    QTest::newRow("older plain value, wrong") << false << plain1234 << "4321" << false;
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
    if (hashed) t.hashed(stored.toString());
    else t.store(QStringLiteral("tbluser"), QStringLiteral("Password"), stored);
    const QString before = t.password();
    if (!right) t.fake.messages.expect(wrongText, wrongTitle, MsgIcon::Error);
    t.enter(typed);

    QCOMPARE(t.box(), QString());
    if (right) {
        QVERIFY(!t.w.isVisible());
        QCOMPARE(t.next.calls, QStringList{QStringLiteral("main")});
    } else {
        QVERIFY(t.w.isVisible());
        QVERIFY(t.next.calls.isEmpty());
        QCOMPARE(t.w.focusWidget()->objectName(), QStringLiteral("edt_parola"));
    }
    const QString after = t.password();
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
    for (int i = 0; i < 4; ++i) {
        t.fake.messages.expect(wrongText, wrongTitle, MsgIcon::Error);
        t.enter(QStringLiteral("999%1").arg(i));
        QVERIFY(t.w.isVisible());
    }
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("1234"));
    t.d.click(QStringLiteral("btn_tamam"));
    QVERIFY(!t.w.isVisible());
    QCOMPARE(t.next.calls, QStringList{QStringLiteral("main")});
    QCOMPARE(t.programEnds, 0);
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void LoginTest::firstUseFollowsTheMainWindow()
{
    Login t;
    t.store(QStringLiteral("tbluser"), QStringLiteral("Kullanim"), QStringLiteral("false"));
    t.enter(QString());
    QCOMPARE(t.next.calls, (QStringList{QStringLiteral("main"), QStringLiteral("first-use")}));
}

void LoginTest::cancelAndEscEndTheProgram()
{
    Login t;
    t.d.click(QStringLiteral("btn_iptal"));
    QCOMPARE(t.programEnds, 1);
    QVERIFY(!t.w.isVisible());
    t.w.show();
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("12"));
    t.d.press(Qt::Key_Escape, QStringLiteral("edt_parola"));
    QCOMPARE(t.programEnds, 2);
    QVERIFY(t.next.calls.isEmpty());
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void LoginTest::f12NeedsTheDatabasePassword_data()
{
    QTest::addColumn<QVariant>("databaseAnswer");     // null: the input box is cancelled
    QTest::addColumn<bool>("wrong");
    QTest::newRow("cancelled") << QVariant() << false;
    QTest::newRow("wrong") << QVariant(QStringLiteral("1234")) << true;
    QTest::newRow("the default, not this installation's") << QVariant(QStringLiteral("3917260")) << true;
    QTest::newRow("with a blank") << QVariant(QStringLiteral("kurulum-parolasi ")) << true;
    QTest::newRow("empty") << QVariant(QString()) << true;
}

void LoginTest::f12NeedsTheDatabasePassword()
{
    QFETCH(QVariant, databaseAnswer);
    QFETCH(bool, wrong);
    Login t;
    {
        // The connection is already open; only the F12 check reads the file again.
        QSettings ini(t.folder.file(QStringLiteral("karvola.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Veritabani/Parola"), QStringLiteral("kurulum-parolasi"));
    }
    t.store(QStringLiteral("tbluser"), QStringLiteral("Password"), QStringLiteral("1234"));
    t.fake.messages.expectInput(resetTitle, databaseAnswer.isNull() ? std::nullopt
                                                                    : std::optional<QString>(databaseAnswer.toString()));
    if (wrong)
        t.fake.messages.expect(QStringLiteral("Veritabanı parolası yanlış. Program parolası değiştirilmedi."),
                               resetTitle, MsgIcon::Error);
    t.d.press(Qt::Key_F12, QStringLiteral("edt_parola"));
    QCOMPARE(t.password(), QStringLiteral("1234"));
    QVERIFY(t.w.isVisible());
    // Nothing shown anywhere reveals the stored password.
    for (const auto& shown : t.fake.messages.shown()) QVERIFY(!shown.text.contains(QStringLiteral("1234")));
    QVERIFY(!t.box().contains(QStringLiteral("1234")));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void LoginTest::f12SetsANewPassword()
{
    Login t;
    t.hashed(QStringLiteral("ESKİ"));
    const QString old = t.password();
    // The right database password, then no new one: nothing changes.
    t.fake.messages.expectInput(resetTitle, kv::test::TestFolder::password());
    t.fake.messages.expectInput(resetTitle, QStringLiteral("   "));
    t.d.press(Qt::Key_F12, QStringLiteral("edt_parola"));
    QCOMPARE(t.password(), old);
    t.fake.messages.expectInput(resetTitle, kv::test::TestFolder::password());
    t.fake.messages.expectInput(resetTitle, std::nullopt);
    t.d.press(Qt::Key_F12);
    QCOMPARE(t.password(), old);

    // A new password, typed in small letters, works as the login box types it.
    t.fake.messages.expectInput(resetTitle, kv::test::TestFolder::password());
    t.fake.messages.expectInput(resetTitle, QStringLiteral("yeni şifre"));
    t.fake.messages.expect(QStringLiteral("Yeni program parolanız kaydedildi."), resetTitle, MsgIcon::Information);
    t.d.press(Qt::Key_F12);
    QVERIFY(t.password() != old);
    QVERIFY(t.password().startsWith(QStringLiteral("$argon2")));
    QCOMPARE(t.stored(QStringLiteral("tbluser"), QStringLiteral("User")).toString(), UserSettings::securityOn());
    QVERIFY(t.w.isVisible());
    QVERIFY(t.next.calls.isEmpty());

    t.fake.messages.expect(wrongText, wrongTitle, MsgIcon::Error);
    t.enter(QStringLiteral("ESKİ"));
    t.enter(QStringLiteral("yeni şifre"));
    QVERIFY(!t.w.isVisible());
    QCOMPARE(t.next.calls, QStringList{QStringLiteral("main")});
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void LoginTest::f12InputsHideWhatIsTyped()
{
    SettingsFixture f;
    MaskRecorder recorder(f.fake.messages);
    Platform platform{recorder,        f.fake.dialogs,  f.fake.printers,  f.fake.clock,
                      f.fake.launcher, f.fake.sound,    f.fake.clipboard, f.fake.modal};
    AppContext app(f.folder.path(), *f.db, platform);
    RecordingHandover next;
    Tfrmlogin w(app, next);
    Driver d(w);
    w.show();
    f.fake.messages.expectInput(resetTitle, kv::test::TestFolder::password());
    f.fake.messages.expectInput(resetTitle, QStringLiteral("1"));
    f.fake.messages.expect(QStringLiteral("Yeni program parolanız kaydedildi."), resetTitle, MsgIcon::Information);
    d.press(Qt::Key_F12, QStringLiteral("edt_parola"));
    QCOMPARE(recorder.masked, (QList<bool>{true, true}));
    QCOMPARE(recorder.values, (QStringList{QString(), QString()}));   // nothing offered in the boxes
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
