/*
 * Works the settings window as a user would and checks what it shows and what it leaves in the
 * database. A test builds a Window, which joins a fresh program folder, the settings window and a
 * driver that finds controls by object name. Stored values are prepared first, then the window or
 * page is shown again so that it loads them. Expected messages are queued in the fake before the
 * click or key that raises them, and results are read back from tbluser and tblayar. The currency
 * symbol outlives a single test, so it is put back after each one.
 */
#include "SettingsFixture.h"
#include "base/format/Money.h"
#include "base/format/RunFormats.h"
#include "base/install/InstallSettings.h"
#include "base/settings/AppSettings.h"
#include "base/settings/UserSettings.h"
#include "core/report/PreviewWindow.h"
#include "core/windows/RecoveryCodeMessage.h"
#include "core/windows/Tfrmayarlar.h"
#include "support/Driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

using namespace kv;
using kv::test::Driver;
using kv::test::SettingsFixture;

namespace {
const QString passwordTitle = QStringLiteral("Parola Tanımlama İşlemi");
const QString defined = QStringLiteral("Parolanız Başarıyla Tanımlandı");
const QString removeQuestion = QStringLiteral("Programa giriş şifresi iptal edilecek. Onaylıyor musunuz ?");
const QString removeTitle = QStringLiteral("Parola Kaldırma İşlemi");
const QString folderMessage = QStringLiteral("Lütfen günlük yedek alınacak klasör yolunu belirleyiniz.");

const QString codeLetter = QStringLiteral("[2-9A-HJ-NP-Z]");
// Four groups of four joined by hyphens, 19 characters in all. arg() fills both places marked %1,
// so the repeated group and the last group accept the same characters.
const QString codeShape = QStringLiteral("(%1{4}-){3}%1{4}").arg(codeLetter);

// The message that shows a new recovery code, whatever the code.
QString codeMessage()
{
    // Escaping has to come before the replacement, or the brackets and braces of codeShape would
    // be taken literally. The marker is letters only, so escaping leaves it whole and replace()
    // still finds it.
    return QRegularExpression::escape(recoveryCodeText(QStringLiteral("KODYERI")))
            .replace(QStringLiteral("KODYERI"), codeShape);
}

// The code in the last message shown.
QString lastCode(const kv::test::ScriptedMessages& messages)
{
    // back() needs at least one message shown. Group 1 holds just the last repeated part, so the
    // whole match, captured(0), is returned; text without a code gives an empty string, which
    // callers can test for.
    const auto match = QRegularExpression(codeShape).match(messages.shown().back().text);
    return match.hasMatch() ? match.captured(0) : QString();
}

// The settings window of a fresh program folder, shown as the main window shows it.
struct Window : SettingsFixture {
    // Order matters here: the base class is built first and provides app, then the window uses
    // app, then the driver uses the window.
    Tfrmayarlar w {app};
    Driver d {w};
    Window() { reopen(); }

    QTabWidget* pages() const { return d.find<QTabWidget>(QStringLiteral("pgc_ayarlar")); }
    void turnTo(const char* page) const { pages()->setCurrentWidget(d.find(QLatin1String(page))); }
    QCheckBox* box(const char* name) const { return d.find<QCheckBox>(QLatin1String(name)); }
    // A NULL column becomes an empty string here. A test that must tell NULL from empty asks
    // stored() directly.
    QString password() const { return stored(QStringLiteral("tbluser"), QStringLiteral("Password")).toString(); }
    QString user() const { return stored(QStringLiteral("tbluser"), QStringLiteral("User")).toString(); }
    bool layoutFlag(const char* column) const
    {
        return stored(QStringLiteral("tblayar"), QLatin1String(column)).toBool();
    }
    void reopen()
    {
        // show() does nothing on a widget that is already visible, so the window is hidden first.
        // Tests call this after changing the database, to make the window load the new values.
        w.hide();
        w.show();
    }
    // The window's own focus, whether or not the test's window system made it active.
    QString focused() const { return w.focusWidget() ? w.focusWidget()->objectName() : QString(); }
    QString problems() const { return fake.problems().join(QLatin1Char('\n')); }
};
} // namespace

// QTest runs the private slots, and a slot ending in _data supplies the rows for the test of the
// same name. The tests share no window or database, since each one builds its own Window.
class SettingsWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The symbol belongs to the run and not to a Window. Without this reset, a test that saves the
    // dollar would change how amounts are formatted in the tests after it.
    void cleanup() { RunFormats::setCurrencySymbol(RunFormats::regionalCurrencySymbol()); }
    void opensOnSecurityPageWithThePasswordBoxEmpty_data();
    void opensOnSecurityPageWithThePasswordBoxEmpty();
    void newPasswordIsStoredAsAHash();
    void emptyBoxKeepsOnlyThePasswordInUse_data();
    void emptyBoxKeepsOnlyThePasswordInUse();
    void everyNewPasswordGetsItsOwnRecoveryCode();
    void recoverySheetShowsTheKeyForPaperOnly_data();
    void recoverySheetShowsTheKeyForPaperOnly();
    void passwordIsRequiredWhenNoneIsStored_data();
    void passwordIsRequiredWhenNoneIsStored();
    void switchingOffKeepsThePasswordAndOnAgainReplacesIt();
    void f5RunsThePasswordPageFromAnyPage();
    void currencyChoiceChangesTheRunAtOnce();
    void reminderPageSavesOnTamamOnly();
    void cashPageSavesTheIncomeSwitchAtOnce();
    void backupPageNeedsAFolderForDailyBackups();
    void keysAndTyping();
    void failedSaveKeepsTheWindowOpen();
};

// One row stores the password through definePassword, the other writes it into the column as plain
// text, so the window is checked against both forms a database may hold.
void SettingsWindowTest::opensOnSecurityPageWithThePasswordBoxEmpty_data()
{
    QTest::addColumn<bool>("hashed");
    QTest::newRow("hash") << true;
    QTest::newRow("older plain value") << false;
}

void SettingsWindowTest::opensOnSecurityPageWithThePasswordBoxEmpty()
{
    QFETCH(bool, hashed);
    Window t;
    if (hashed)
        QVERIFY(UserSettings(*t.db).definePassword(QStringLiteral("GİZLİ 1234")));
    else
        t.store(QStringLiteral("tbluser"), QStringLiteral("Password"), QStringLiteral("GİZLİ 1234"));
    // Writing the Password column directly does not touch User, and a fresh database has the login
    // switched off. Setting it here gives both rows the same starting state.
    t.store(QStringLiteral("tbluser"), QStringLiteral("User"), UserSettings::securityOn());
    t.store(QStringLiteral("tbluser"), QStringLiteral("Hatirla"), QStringLiteral("$"));
    // Leaves another page in front before reopening, so finding tab_guvenlik current afterwards
    // proves that the window goes back to its first page each time it is shown.
    t.turnTo("tab_yedek");
    t.reopen();

    QCOMPARE(t.pages()->currentWidget()->objectName(), QStringLiteral("tab_guvenlik"));
    QCOMPARE(t.pages()->tabText(0), QStringLiteral("Güvenlik"));
    QVERIFY(t.box("chkbox_sifreligiris")->isChecked());
    QVERIFY(t.d.find(QStringLiteral("grp_guvenlik"))->isVisible());
    QCOMPARE(t.d.find<QComboBox>(QStringLiteral("cmbox_parabirimi"))->currentText(), QStringLiteral("Dolar-$"));
    // No box anywhere in the window holds the stored password or its hash.
    for (QLineEdit* box : t.w.findChildren<QLineEdit*>()) {
        // The digits are enough to find the plain password in either letter case, and "argon"
        // would appear in a hash, whose text starts with "$argon2".
        QVERIFY2(!box->text().contains(QStringLiteral("1234")), qPrintable(box->objectName()));
        QVERIFY2(!box->text().contains(QStringLiteral("argon")), qPrintable(box->objectName()));
    }
    QCOMPARE(t.d.find<QLineEdit>(QStringLiteral("edt_parola"))->echoMode(), QLineEdit::Password);
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::newPasswordIsStoredAsAHash()
{
    Window t;
    QVERIFY(UserSettings(*t.db).definePassword(QStringLiteral("ESKİ")));
    // Switching off leaves the old hash in the table. The window therefore starts with the box
    // unticked although a password exists, and the new one has to replace it.
    UserSettings(*t.db).switchOff();
    t.reopen();
    QVERIFY(!t.box("chkbox_sifreligiris")->isChecked());
    QVERIFY(!t.d.find(QStringLiteral("grp_guvenlik"))->isVisible());
    t.d.click(QStringLiteral("chkbox_sifreligiris"));
    QVERIFY(t.d.find(QStringLiteral("grp_guvenlik"))->isVisible());
    // Ticking the box both reveals the group and moves the focus, so the user can type at once.
    QCOMPARE(t.focused(), QStringLiteral("edt_parola"));
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("yeni şifre"));
    // A new password raises two messages, the confirmation and then the recovery code. The code is
    // different every time, so the second is matched by pattern and not by exact text.
    t.fake.messages.expect(defined, passwordTitle, MsgIcon::Information);
    t.fake.messages.expectMatching(codeMessage(), recoveryCodeTitle(), MsgIcon::Information);
    t.d.click(QStringLiteral("btn_guvenliktamam"));

    QVERIFY(!t.w.isVisible());
    QCOMPARE(t.user(), UserSettings::securityOn());
    QVERIFY(t.password().startsWith(QStringLiteral("$argon2")));
    UserSettings check(*t.db);
    // Typed in small letters but checked in capitals with a dotted İ, so the Turkish pair i and İ
    // has to hold between the box and the login check.
    QVERIFY(check.checkLogin(QStringLiteral("YENİ ŞİFRE")));
    QVERIFY(!check.checkLogin(QStringLiteral("ESKİ")));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// An empty box means "keep the password" only while the login is on. Once it has been switched
// off, the old password must not come back without being typed, even though its hash is still
// stored.
void SettingsWindowTest::emptyBoxKeepsOnlyThePasswordInUse_data()
{
    QTest::addColumn<bool>("inUse");
    QTest::newRow("asked right now: kept") << true;
    QTest::newRow("switched off: not brought back") << false;
}

void SettingsWindowTest::emptyBoxKeepsOnlyThePasswordInUse()
{
    QFETCH(bool, inUse);
    Window t;
    QVERIFY(UserSettings(*t.db).definePassword(QStringLiteral("1234")));
    if (!inUse) UserSettings(*t.db).switchOff();
    const QString hash = t.password();
    t.reopen();
    // With the password in use the box is already ticked after reopening, and a click would untick
    // it. Only the switched-off row needs the click to reach the same state.
    if (!inUse) t.d.click(QStringLiteral("chkbox_sifreligiris"));
    QVERIFY(t.box("chkbox_sifreligiris")->isChecked());
    if (inUse) {
        // Only the confirmation is expected here, with no recovery code, because no new password
        // was made.
        t.fake.messages.expect(defined, passwordTitle, MsgIcon::Information);
    } else {
        t.fake.messages.expect(QStringLiteral("Güvenlik için Parola girmelisiniz"), passwordTitle, MsgIcon::Error);
    }
    t.d.click(QStringLiteral("btn_guvenliktamam"));
    QCOMPARE(t.w.isVisible(), !inUse);
    // The stored text must be exactly the same in both rows: keeping the password does not hash it
    // again, and a refused save does not clear it.
    QCOMPARE(t.password(), hash);
    QCOMPARE(t.user(), inUse ? UserSettings::securityOn() : UserSettings::securityOff());
    if (!inUse) QCOMPARE(t.focused(), QStringLiteral("edt_parola"));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::everyNewPasswordGetsItsOwnRecoveryCode()
{
    Window t;
    t.d.click(QStringLiteral("chkbox_sifreligiris"));
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("1234"));
    t.fake.messages.expect(defined, passwordTitle, MsgIcon::Information);
    t.fake.messages.expectMatching(codeMessage(), recoveryCodeTitle(), MsgIcon::Information);
    // F5 does the same as the "Tamam" button of the password page, so the code message appears
    // during this call and can be read right after it.
    t.d.press(Qt::Key_F5);
    const QString first = lastCode(t.fake.messages);
    QVERIFY(!first.isEmpty());
    // Only its hash is stored, and it opens the reset the way it was shown (or typed loosely).
    const QString stored = t.stored(QStringLiteral("tbluser"), QStringLiteral("KurtarmaKodu")).toString();
    QVERIFY(stored.startsWith(QStringLiteral("$argon2")));
    // remove() changes the string it is called on, so it works on a copy; first is needed
    // unchanged below. The hyphens go because the code might have been stored without them.
    QVERIFY(!stored.contains(QString(first).remove(QLatin1Char('-'))));
    UserSettings user(*t.db);
    QVERIFY(user.checkRecoveryCode(first));
    // A code such as ABCD-EFGH-JKLM-NPQR is tried as " abcd efgh jklm npqr": a leading space,
    // small letters and spaces for hyphens must all be forgiven.
    QVERIFY(user.checkRecoveryCode(QStringLiteral(" ") + first.toLower().replace(QLatin1Char('-'), QLatin1Char(' '))));
    // Neither the login password nor an empty entry may pass as a recovery code.
    QVERIFY(!user.checkRecoveryCode(QStringLiteral("1234")));
    QVERIFY(!user.checkRecoveryCode(QString()));

    // Keeping the password in use makes no new code; a new password replaces the old code.
    t.w.show();
    t.fake.messages.expect(defined, passwordTitle, MsgIcon::Information);
    t.d.click(QStringLiteral("btn_guvenliktamam"));
    QVERIFY(user.checkRecoveryCode(first));
    t.w.show();
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("5678"));
    t.fake.messages.expect(defined, passwordTitle, MsgIcon::Information);
    t.fake.messages.expectMatching(codeMessage(), recoveryCodeTitle(), MsgIcon::Information);
    t.d.click(QStringLiteral("btn_guvenliktamam"));
    const QString second = lastCode(t.fake.messages);
    QVERIFY(second != first);
    QVERIFY(user.checkRecoveryCode(second));
    // The user object was made before the second password was saved and still refuses the first
    // code, so the check follows the database and not a value remembered from earlier.
    QVERIFY(!user.checkRecoveryCode(first));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::recoverySheetShowsTheKeyForPaperOnly_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("own key") << QStringLiteral("ABCD-EFGH-JKLM-NPQR-STUV-WXYZ-2345-6789");
    QTest::newRow("still the default") << QString::fromLatin1(InstallSettings::DefaultPassword);
}

void SettingsWindowTest::recoverySheetShowsTheKeyForPaperOnly()
{
    QFETCH(QString, key);
    Window t;
    // The key is written to the settings file of the test's own folder before the click, because
    // the sheet is built when the button is pressed.
    QVERIFY(InstallSettings::storeKeys(t.folder.file(QStringLiteral("karvola.ini")), key, QString()));
    t.d.click(QStringLiteral("btn_kurtarmasayfasi"));
    auto* preview = t.w.findChild<report::PreviewWindow*>(QStringLiteral("frmKurtarmaSayfasi"));
    QVERIFY(preview);
    // The preview is a child object of the settings window, which is how findChild reaches it, yet
    // it has to open as a window of its own.
    QVERIFY(preview->isWindow());
    QVERIFY(preview->isVisible());
    const QStringList texts = preview->document().texts(0);
    QVERIFY2(texts.contains(key), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY(texts.contains(QStringLiteral("Karvola Kurtarma Sayfası")));
    QVERIFY(texts.contains(QStringLiteral("Yedekler için neden gerekli?")));
    // The warning heading depends on the key alone: it must be there for the default key and must
    // be absent for a key of the user's own.
    QCOMPARE(texts.contains(QStringLiteral("UYARI")), key == QLatin1String(InstallSettings::DefaultPassword));
    // One sheet of paper, and no text runs into another.
    const report::Document& doc = preview->document();
    QCOMPARE(doc.pageCount(), 1);
    QList<QRectF> boxes;
    for (const report::PageItem& item : doc.pages.first())
        if (item.kind == report::PageItem::Kind::Text) boxes << item.rect;
    for (int i = 0; i < boxes.size(); ++i) {
        // The page measures 210 by 297, an A4 sheet in millimetres. contains() wants the whole box
        // inside, so text that runs over an edge fails.
        QVERIFY(QRectF(0, 0, 210, 297).contains(boxes[i]));
        // Starting at i + 1 compares each pair once and never a box with itself.
        for (int j = i + 1; j < boxes.size(); ++j) {
            const QRectF both = boxes[i].intersected(boxes[j]);
            // Boxes may touch, so an overlap counts only when it is at least 0.01 both ways. Two
            // lines stacked edge to edge share their full width but no height, and pass.
            QVERIFY2(both.width() < 0.01 || both.height() < 0.01, qPrintable(texts.join(QLatin1Char('|'))));
        }
    }
    // Printing is offered; saving the key into a file is not.
    QVERIFY(preview->findChild<QPushButton*>(QStringLiteral("btn_yazdir"))->isVisibleTo(preview));
    QVERIFY(!preview->findChild<QPushButton*>(QStringLiteral("btn_kaydet"))->isVisibleTo(preview));
    // Without a printer the message does not send the user to the hidden "Kaydet".
    t.fake.printers.names.clear();
    t.fake.messages.expect(
            QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\nBu sayfayı yazdırabilmek "
                           "için masaüstünün Ayarlar > Yazıcılar ekranından ya da CUPS yönetim sayfasından "
                           "(http://localhost:631) bir yazıcı ekleyiniz.\nYazıcı yoksa anahtarı ekrandaki "
                           "sayfadan elle bir kâğıda yazıp güvenli bir yerde saklayınız."),
            QStringLiteral("Yazıcı Uyarısı"), MsgIcon::Information);
    preview->findChild<QPushButton*>(QStringLiteral("btn_yazdir"))->click();
    // The last message shown is the one raised by the click just above.
    QVERIFY(!t.fake.messages.shown().back().text.contains(QStringLiteral("Kaydet")));
    preview->close();
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// Blanks never count as a password, whether they are stored or typed. In the last row a real
// password is stored but the login is off, and blanks typed over it are refused as well.
void SettingsWindowTest::passwordIsRequiredWhenNoneIsStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::newRow("nothing stored, nothing typed") << QString() << QString();
    QTest::newRow("blanks stored, nothing typed") << QStringLiteral("   ") << QString();
    QTest::newRow("blanks typed") << QString() << QStringLiteral("   ");
    QTest::newRow("blanks typed over a stored password") << QStringLiteral("1234") << QStringLiteral("  ");
}

void SettingsWindowTest::passwordIsRequiredWhenNoneIsStored()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    Window t;
    t.store(QStringLiteral("tbluser"), QStringLiteral("Password"), stored);
    t.reopen();
    t.d.click(QStringLiteral("chkbox_sifreligiris"));
    t.d.type(QStringLiteral("edt_parola"), typed);
    // Moves away from the password page on purpose: the refused save has to bring the user back to
    // that page and put the focus in the box that needs filling.
    t.turnTo("tab_kasa");
    t.fake.messages.expect(QStringLiteral("Güvenlik için Parola girmelisiniz"), passwordTitle, MsgIcon::Error);
    t.d.press(Qt::Key_F5);
    QVERIFY(t.w.isVisible());
    QCOMPARE(t.pages()->currentWidget()->objectName(), QStringLiteral("tab_guvenlik"));
    QCOMPARE(t.focused(), QStringLiteral("edt_parola"));
    // The first and third rows store a null string. password() may then return an empty one, and
    // Qt treats the two as equal, so one comparison serves every row.
    QCOMPARE(t.password(), stored);
    QCOMPARE(t.user(), UserSettings::securityOff());
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::switchingOffKeepsThePasswordAndOnAgainReplacesIt()
{
    Window t;
    QVERIFY(UserSettings(*t.db).definePassword(QStringLiteral("1234")));
    const QString hash = t.password();
    t.reopen();
    t.d.click(QStringLiteral("chkbox_sifreligiris")); // off
    // Answering No must leave everything as it was, window included. The box stays unticked, so
    // the next click on "Tamam" asks the same question again.
    t.fake.messages.expect(removeQuestion, removeTitle, MsgIcon::Warning, MsgAnswer::No);
    t.d.click(QStringLiteral("btn_guvenliktamam"));
    QVERIFY(t.w.isVisible());
    QCOMPARE(t.user(), UserSettings::securityOn());
    t.fake.messages.expect(removeQuestion, removeTitle, MsgIcon::Warning, MsgAnswer::Yes);
    t.d.click(QStringLiteral("btn_guvenliktamam"));
    QVERIFY(!t.w.isVisible());
    QCOMPARE(t.user(), UserSettings::securityOff());
    // Switching off changes the User column alone; the hash stays behind. That is why the next
    // part has to show that a new password really replaces it.
    QCOMPARE(t.password(), hash);

    t.w.show();
    t.d.click(QStringLiteral("chkbox_sifreligiris"));
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("5678"));
    t.fake.messages.expect(defined, passwordTitle, MsgIcon::Information);
    t.fake.messages.expectMatching(codeMessage(), recoveryCodeTitle(), MsgIcon::Information);
    t.d.press(Qt::Key_F5);
    QVERIFY(t.password() != hash);
    QVERIFY(UserSettings(*t.db).checkLogin(QStringLiteral("5678")));
    QVERIFY(!UserSettings(*t.db).checkLogin(QStringLiteral("1234")));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

// On a fresh database the login is off and its box unticked, so running the password page asks the
// removal question even though no password was ever set.
void SettingsWindowTest::f5RunsThePasswordPageFromAnyPage()
{
    Window t;
    t.turnTo("tab_yedek");
    t.fake.messages.expect(removeQuestion, removeTitle, MsgIcon::Warning, MsgAnswer::No);
    t.d.press(Qt::Key_F5, QStringLiteral("chkbox_yedeklemesor"));
    QVERIFY(t.w.isVisible());
    // Answering No does not change the page, unlike a missing password, which turns to
    // tab_guvenlik.
    QCOMPARE(t.pages()->currentWidget()->objectName(), QStringLiteral("tab_yedek"));
    // The backup page's own settings are not saved by F5.
    t.d.click(QStringLiteral("chkbox_yedeklemesor"));
    t.fake.messages.expect(removeQuestion, removeTitle, MsgIcon::Warning, MsgAnswer::Yes);
    t.d.press(Qt::Key_F5);
    QVERIFY(!t.w.isVisible());
    // The window closed with the backup box ticked, yet the column is still unset: F5 saves the
    // password page and nothing else.
    QVERIFY(!t.layoutFlag("YedeklemeSor"));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::currencyChoiceChangesTheRunAtOnce()
{
    Window t;
    auto* currency = t.d.find<QComboBox>(QStringLiteral("cmbox_parabirimi"));
    QCOMPARE(currency->currentText(), QStringLiteral("Türk Lirası-TL"));
    t.turnTo("tab_parabirimi");
    currency->setCurrentText(QStringLiteral("Dolar-$"));
    t.d.click(QStringLiteral("btn_paratamam"));
    QVERIFY(!t.w.isVisible());
    // The raw value counts ten-thousandths: 12345678 is 1234.5678, shown with two decimals as
    // 1.234,57. No restart or new window is needed for the symbol to change.
    QCOMPARE(Money::fromRaw(12345678).format(), QStringLiteral("1.234,57 $"));
    QCOMPARE(t.stored(QStringLiteral("tbluser"), QStringLiteral("Hatirla")).toString(), QStringLiteral("$"));

    t.w.show();
    QCOMPARE(currency->currentText(), QStringLiteral("Dolar-$"));
    currency->setCurrentText(QStringLiteral("Türk Lirası-TL"));
    // Choosing in the list has no effect by itself. After cancelling, amounts still show the
    // dollar, and showing the window again loads the stored choice.
    t.d.click(QStringLiteral("btn_paraiptal"));
    QCOMPARE(Money::fromRaw(12345678).format(), QStringLiteral("1.234,57 $"));
    t.w.show();
    currency->setCurrentText(QStringLiteral("Türk Lirası-TL"));
    t.d.click(QStringLiteral("btn_paratamam"));
    QCOMPARE(Money::fromUnits(5).format(), QStringLiteral("5,00 TL"));
    // The column keeps the short mark "T", while formatted amounts show "TL".
    QCOMPARE(t.stored(QStringLiteral("tbluser"), QStringLiteral("Hatirla")).toString(), QStringLiteral("T"));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::reminderPageSavesOnTamamOnly()
{
    Window t;
    // Saved after the window is already on screen and without reopening it, so the page has to
    // read its values when it is turned to.
    AppSettings(*t.db).saveReminders({true, false, false, true, false, true, 7});
    t.turnTo("tab_hatirlatma");
    auto* threshold = t.d.find<QSpinBox>(QStringLiteral("edt_gmiktar"));
    QVERIFY(t.box("chkbox_godeme")->isChecked());
    QVERIFY(t.box("chkbox_gcek")->isChecked());
    QVERIFY(!t.box("chkbox_tgodeme")->isChecked());
    QCOMPARE(threshold->value(), 7);
    QVERIFY(threshold->isVisible());
    // The threshold field is shown only while chkbox_gstok is ticked. The second click brings back
    // the ticked state, so the later steps start from the stored values.
    t.d.click(QStringLiteral("chkbox_gstok"));
    QVERIFY(!threshold->isVisible());
    t.d.click(QStringLiteral("chkbox_gstok"));
    QVERIFY(threshold->isVisible());

    threshold->setValue(3);
    t.d.click(QStringLiteral("chkbox_gbakim"));
    t.d.click(QStringLiteral("btn_hatirlatmaiptal"));
    // The extra parentheses keep the commas inside the braces from being read as separate
    // arguments of the macro.
    QCOMPARE(AppSettings(*t.db).reminders(), (ReminderSettings {true, false, false, true, false, true, 7}));

    t.w.show();
    t.turnTo("tab_hatirlatma");
    QVERIFY(!t.box("chkbox_gbakim")->isChecked()); // the cancelled change is gone
    t.d.click(QStringLiteral("chkbox_gbakim"));
    t.d.click(QStringLiteral("chkbox_tgodeme"));
    t.d.click(QStringLiteral("chkbox_gsenet"));
    t.d.click(QStringLiteral("chkbox_gstok"));
    threshold->setValue(9);
    // Starting from true, false, false, true, false, true, 7, the four clicks turn on the three
    // flags that were off and turn off the stock flag. The 9 is saved too, although its field is
    // hidden by then.
    t.d.click(QStringLiteral("btn_hatirlatmatamam"));
    QVERIFY(!t.w.isVisible());
    QCOMPARE(AppSettings(*t.db).reminders(), (ReminderSettings {true, true, true, true, true, false, 9}));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::cashPageSavesTheIncomeSwitchAtOnce()
{
    Window t;
    t.turnTo("tab_kasa");
    t.d.click(QStringLiteral("chkbox_otomatikgelir"));
    QVERIFY(t.layoutFlag("OtomatikGelir")); // at once
    t.d.click(QStringLiteral("chkbox_otomatikgider"));
    QVERIFY(!t.layoutFlag("OtomatikGider")); // waits for "Tamam"
    t.d.click(QStringLiteral("btn_kasaiptal"));
    // Cancelling does not take back the income switch, which was written when it was clicked. The
    // expense switch was only changed on screen and is lost.
    QCOMPARE(AppSettings(*t.db).cash(), (CashSettings {true, false}));

    // Either box writes the state of the first one.
    t.w.show();
    t.turnTo("tab_kasa");
    QVERIFY(t.box("chkbox_otomatikgelir")->isChecked());
    QVERIFY(!t.box("chkbox_otomatikgider")->isChecked());
    // Clears the column behind the window's back while the income box stays ticked. If the expense
    // click then sets it to true again, that click must have written the income box's state.
    t.store(QStringLiteral("tblayar"), QStringLiteral("OtomatikGelir"), 0);
    t.d.click(QStringLiteral("chkbox_otomatikgider"));
    QVERIFY(t.layoutFlag("OtomatikGelir"));
    QVERIFY(!t.layoutFlag("OtomatikGider"));
    t.d.click(QStringLiteral("chkbox_otomatikgelir"));
    QVERIFY(!t.layoutFlag("OtomatikGelir"));
    t.d.click(QStringLiteral("btn_kasatamam"));
    QVERIFY(!t.w.isVisible());
    // Income was unticked just before and expense was clicked once since the window came back, so
    // "Tamam" stores false and true.
    QCOMPARE(AppSettings(*t.db).cash(), (CashSettings {false, true}));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::backupPageNeedsAFolderForDailyBackups()
{
    Window t;
    t.turnTo("tab_yedek");
    auto* folder = t.d.find<QLineEdit>(QStringLiteral("edt_otoyedekyolu"));
    QVERIFY(!folder->isVisible());
    QVERIFY(!t.d.find(QStringLiteral("btn_gozat"))->isVisible());
    t.d.click(QStringLiteral("chkbox_otoyedek"));
    QVERIFY(folder->isVisible());
    QVERIFY(t.d.find(QStringLiteral("btn_gozat"))->isVisible());
    t.d.click(QStringLiteral("chkbox_yedeklemesor"));

    t.fake.messages.expect(folderMessage, QStringLiteral("Uyarı"), MsgIcon::Warning);
    t.d.click(QStringLiteral("btn_yedektamam"));
    QVERIFY(t.w.isVisible());
    // A refused save writes nothing at all: the other box was ticked as well, yet the stored group
    // still equals its default.
    QCOMPARE(AppSettings(*t.db).backup(), BackupSettings {});

    t.d.click(QStringLiteral("btn_gozat")); // cancelled: nothing changes
    QCOMPARE(folder->text(), QString());
    const QString chosen = t.folder.file(QStringLiteral("Yedekler"));
    t.fake.dialogs.folderAnswers.push_back(chosen);
    t.d.click(QStringLiteral("btn_gozat"));
    QCOMPARE(folder->text(), chosen);
    // Two questions were asked, the cancelled one and the answered one, so each click opened the
    // folder dialog exactly once.
    QCOMPARE(t.fake.dialogs.asked.size(), 2);
    t.d.click(QStringLiteral("btn_yedektamam"));
    QVERIFY(!t.w.isVisible());
    QCOMPARE(AppSettings(*t.db).backup(), (BackupSettings {true, chosen, true}));

    // The stored folder shows again, hidden while daily backups are off.
    t.w.show();
    t.turnTo("tab_yedek");
    QCOMPARE(folder->text(), chosen);
    t.d.click(QStringLiteral("chkbox_otoyedek"));
    QVERIFY(!folder->isVisible());
    t.d.click(QStringLiteral("btn_yedektamam"));
    // Turning daily backups off clears only the first flag. The folder stays stored, so it is
    // there again when they are switched back on.
    QCOMPARE(AppSettings(*t.db).backup(), (BackupSettings {false, chosen, true}));
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::keysAndTyping()
{
    Window t;
    t.d.click(QStringLiteral("chkbox_sifreligiris"));
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("çığ"));
    QCOMPARE(t.d.find<QLineEdit>(QStringLiteral("edt_parola"))->text(), QStringLiteral("ÇIĞ"));
    // Return on the tick box moves on to the password box and does not save the page.
    t.d.press(Qt::Key_Return, QStringLiteral("chkbox_sifreligiris"));
    QCOMPARE(t.focused(), QStringLiteral("edt_parola"));
    t.d.press(Qt::Key_Escape);
    QVERIFY(!t.w.isVisible());
    QCOMPARE(t.user(), UserSettings::securityOff());
    // Escape closes without saving, so the column is still NULL and not just an empty string.
    QVERIFY(t.stored(QStringLiteral("tbluser"), QStringLiteral("Password")).isNull());
    // What was typed is gone when the window comes back.
    t.w.show();
    QCOMPARE(t.d.find<QLineEdit>(QStringLiteral("edt_parola"))->text(), QString());
    QVERIFY2(t.fake.problems().isEmpty(), qPrintable(t.problems()));
}

void SettingsWindowTest::failedSaveKeepsTheWindowOpen()
{
    Window t;
    t.d.click(QStringLiteral("chkbox_sifreligiris"));
    t.d.type(QStringLiteral("edt_parola"), QStringLiteral("1234"));
    // The row goes after the window has loaded, so the page looks normal and the failure comes
    // only when "Tamam" has no row to write to.
    t.db->exec(QStringLiteral("Delete From tbluser"));
    t.fake.messages.expect(QStringLiteral("Ayarlar kaydedilemedi: tbluser tablosunda ayar satırı yok."),
                           QStringLiteral("Hata"), MsgIcon::Error);
    t.d.click(QStringLiteral("btn_guvenliktamam"));
    QVERIFY(t.w.isVisible());
    t.db->exec(QStringLiteral("Drop Table tblayar"));
    // The cash page reads tblayar when it is turned to. With the table gone, that read must end in
    // an error message, with the window still open.
    t.turnTo("tab_kasa");
    QCOMPARE(t.fake.messages.shown().back().icon, MsgIcon::Error);
    QVERIFY(t.w.isVisible());
}

// The test class is declared in this source file, so the moc output has to be included here, below
// the class it refers to.
QTEST_MAIN(SettingsWindowTest)
#include "tst_settingswindow.moc"
