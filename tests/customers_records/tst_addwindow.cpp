/*
 * Drives the window that adds customers through its widgets and compares the result with the rows
 * of tblmusteri. Each test builds its own AddWindow, which puts a finder, the window under test
 * and a driver on top of a fresh program folder. A test types into named boxes, saves with F5 or
 * Button1, then reads the newest row back as text. Messages are announced to the fake before the
 * action that raises them, and time passes only when a test advances the fake clock. The last two
 * tests follow a saved customer on into the finder, whose list is refreshed by a delayed step.
 */
#include "CustomersFixture.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "customers/windows/Tfrmmusteriekle.h"
#include "support/Driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

using namespace kv;
using kv::test::CustomersFixture;
using kv::test::Driver;
using kv::test::Picks;

namespace {

const QString emptyName = QStringLiteral("Müşteri Adı Boş Geçilemez. Lütfen Doldurunuz...!");
// Used both to announce the question and to look up its default answer, so the two uses must share
// one text.
const QString sameName = QStringLiteral("Müşteriler listesinde aynı Adı ve Soyadı taşıyan müşteri var. "
                                        "Yinede kayıt etmek istiyor musunuz ?");

// Members are built in the order they stand here: the window takes the finder by reference and the
// driver takes the window, so neither may move up. Destruction runs the other way, which keeps the
// finder alive until the window is gone.
struct AddWindow : CustomersFixture {
    Tfrmmusteribul finder {app};
    Tfrmmusteriekle window {app, finder};
    Driver d {window};

    // The window is shown while the customer table is still empty. A test that needs something
    // read on showing must add its customers, then hide and show the window again.
    AddWindow() { window.show(); }
    QString text(const char* name) const { return kv::test::boxText(d, name); }
    QCheckBox* box(const char* name) const { return d.find<QCheckBox>(QLatin1String(name)); }
    // Reads the lines the finder holds in memory rather than the table, so a test can tell a stale
    // list from a refreshed one.
    QStringList finderNames()
    {
        QStringList out;
        for (int i = 0; i < finder.search().count(); ++i) out << finder.search().line(i).adi;
        return out;
    }
};

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data, so such a pair must be renamed together.
class AddWindowTest : public QObject {
    Q_OBJECT
private slots:
    void savesEveryFieldInItsColumn();
    void untouchedFieldsAndSpacesAreStoredAsGiven();
    void emptyNameIsRefused();
    void sameNameAsksOnce_data();
    void sameNameAsksOnce();
    void maintenanceBoxShowsTheDateAYearOn();
    void keysMoveSaveAndClose();
    void finderListRefreshesOneSecondLater();
    void openAccountHandsTheNewestCustomerOver();
};

void AddWindowTest::savesEveryFieldInItsColumn()
{
    AddWindow f;
    // Four customers cover the cases of the group list: two real groups, an empty text and a null.
    // FİLO goes in before ESNAF, so the order expected below cannot come from the order of
    // insertion.
    f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("ESKİ")}, {QStringLiteral("Grubu"), QStringLiteral("FİLO")}});
    f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("BOŞ")}, {QStringLiteral("Grubu"), QStringLiteral("")}});
    f.addCustomer(
            {{QStringLiteral("Adi"), QStringLiteral("ESNAF")}, {QStringLiteral("Grubu"), QStringLiteral("ESNAF")}});
    f.addCustomer(QStringLiteral("GRUPSUZ"));
    f.window.hide();
    f.window.show(); // the group list is read on showing: the groups in use, empty ones left out
    auto* groups = f.d.find<QComboBox>(QStringLiteral("Edit6"));
    QCOMPARE(groups->count(), 2);
    QCOMPARE(groups->itemText(0), QStringLiteral("ESNAF"));
    QCOMPARE(groups->itemText(1), QStringLiteral("FİLO"));
    QCOMPARE(groups->currentText(), QString());

    // Values are typed in lower case to show the Turkish capitals: "işçi" must become "İŞÇİ" and
    // "ığdır" "IĞDIR", so i and ı stay apart. Box names do not tell the column: Edit3 ends up in
    // Email and MaskEdit1 in Telefon.
    const QList<std::pair<const char*, const char*>> typed {
            {"Edit1", "işçi"},      {"Edit2", "ığdır"},          {"Memo3", "öz oto"},     {"Edit4", "fiat"},
            {"MaskEdit1", "doblo"}, {"MaskEdit2", "5321234567"}, {"MaskEdit3", "125000"}, {"Maskedit4", "34 abc 12"},
            {"Edit6", "filo"},      {"Edit3", "mtr-9"},          {"Edit5", "şsi1"},       {"Edit7", "123"},
            {"Edit8", "kadıköy"},   {"Memo1", "moda cad."},      {"Memo2", "not"}};
    for (const auto& [name, value] : typed) f.d.type(QLatin1String(name), QString::fromUtf8(value));
    // The date is left as the window proposes it, one year after the fake clock's 16.12.2026,
    // hence the 2027-12-16 expected below.
    f.d.click(QStringLiteral("chkbox_bakim"));
    f.d.press(Qt::Key_F5);

    const qint64 id = f.newest();
    // Cep shows the mask's work: the ten digits 5321234567 are stored as (532)123-4567.
    // YuruyenBakiyeHesapla has no typed value above, yet a new row must hold 0.
    const QList<std::pair<const char*, const char*>> stored {{"Adi", "İŞÇİ"},
                                                             {"Soyadi", "IĞDIR"},
                                                             {"Firma", "ÖZ OTO"},
                                                             {"Lakabi", "FİAT"},
                                                             {"Telefon", "DOBLO"},
                                                             {"Cep", "(532)123-4567"},
                                                             {"Fax", "125000"},
                                                             {"TcNo", "34 ABC 12"},
                                                             {"Grubu", "FİLO"},
                                                             {"Email", "MTR-9"},
                                                             {"SasiNo", "ŞSİ1"},
                                                             {"VergiNo", "123"},
                                                             {"VergiDairesi", "KADIKÖY"},
                                                             {"Adres", "MODA CAD."},
                                                             {"Aciklama", "NOT"},
                                                             {"BakimTarihi", "2027-12-16"},
                                                             {"YuruyenBakiyeHesapla", "0"}};
    for (const auto& [column, value] : stored) QCOMPARE(f.column(id, QLatin1String(column)), QString::fromUtf8(value));

    // Emptied for the next customer; the two boxes keep their state, and nothing is said.
    for (const auto& [name, value] : typed)
        if (QByteArrayView(name) != "MaskEdit2") QCOMPARE(f.text(name), QString());
    // The mobile box is left out of the loop because text() of a masked line edit still returns
    // the brackets and the dash when no digit is typed. displayText() shows the open places as
    // underscores.
    QCOMPARE(f.d.find<QLineEdit>(QStringLiteral("MaskEdit2"))->displayText(), QStringLiteral("(___)___-____"));
    QVERIFY(f.box("chkbox_bakim")->isChecked());
    QVERIFY(!f.d.find(QStringLiteral("dt_bakimtarihi"))->isHidden());
    QCOMPARE(f.d.focusedName(), QStringLiteral("Edit1"));
    // Four customers added directly and one saved through the window.
    QCOMPARE(f.customers(), 5);
    // The QVERIFY2 inside check() records a failure but returns only from check() itself, so it
    // stands last, where it covers the whole test.
    f.check();
}

void AddWindowTest::untouchedFieldsAndSpacesAreStoredAsGiven()
{
    AddWindow f;
    // A name of spaces passes, and text is not trimmed.
    f.d.type(QStringLiteral("Edit1"), QStringLiteral("  "));
    f.d.type(QStringLiteral("Edit2"), QStringLiteral(" kaya "));
    // Only three of ten digits are typed. The stored text keeps the full width of the mask, with
    // three and four spaces for the missing digits.
    f.d.type(QStringLiteral("MaskEdit2"), QStringLiteral("532"));
    f.d.click(QStringLiteral("Button1"));
    const qint64 id = f.newest();
    QCOMPARE(f.column(id, QStringLiteral("Adi")), QStringLiteral("  "));
    QCOMPARE(f.column(id, QStringLiteral("Soyadi")), QStringLiteral(" KAYA "));
    QCOMPARE(f.column(id, QStringLiteral("Cep")), QStringLiteral("(532)   -    "));
    // An untouched group is stored as null while the untouched Lakabi below is stored as an empty
    // text. column() returns the word "null" for the first, so the two cannot be confused.
    QCOMPARE(f.column(id, QStringLiteral("Grubu")), QStringLiteral("null"));
    QCOMPARE(f.column(id, QStringLiteral("BakimTarihi")), QStringLiteral("null"));
    QCOMPARE(f.column(id, QStringLiteral("Lakabi")), QString());

    // The first save emptied the fields, so this second customer has no mobile at all: the column
    // then holds just the mask's brackets, dash and spaces, not null.
    f.d.type(QStringLiteral("Edit1"), QStringLiteral("b"));
    f.d.click(QStringLiteral("Button1"));
    QCOMPARE(f.column(f.newest(), QStringLiteral("Cep")), QStringLiteral("(   )   -    "));
    f.check();
}

void AddWindowTest::emptyNameIsRefused()
{
    AddWindow f;
    f.d.type(QStringLiteral("Edit2"), QStringLiteral("kaya"));
    // Announced before the key press, because the message comes up while the key is being handled.
    f.fake.messages.expect(emptyName, QStringLiteral("Uyarı"), MsgIcon::Error);
    // F5 is sent from Memo2, so the later check on Edit1 proves that the refusal moved the focus
    // there.
    f.d.press(Qt::Key_F5, QStringLiteral("Memo2"));
    QCOMPARE(f.customers(), 0);
    QCOMPARE(f.text("Edit2"), QStringLiteral("KAYA"));
    QCOMPARE(f.d.focusedName(), QStringLiteral("Edit1"));
    f.check();
}

void AddWindowTest::sameNameAsksOnce_data()
{
    // The rows column counts the customer added beforehand: 2 means the new one was saved, 1 that
    // it was declined. Where asked is false, the value of yes is not used.
    QTest::addColumn<QString>("soyadi");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("rows");
    QTest::newRow("same name, yes") << QStringLiteral("yılmaz") << true << true << 2;
    QTest::newRow("same name, no") << QStringLiteral("yılmaz") << true << false << 1;
    // "yılmazer" starts with the stored surname, so a comparison by prefix would wrongly ask here.
    QTest::newRow("other surname") << QStringLiteral("yılmazer") << false << false << 2;
    QTest::newRow("surname left empty") << QString() << false << false << 2;
}

void AddWindowTest::sameNameAsksOnce()
{
    QFETCH(QString, soyadi);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    QFETCH(int, rows);
    AddWindow f;
    f.addCustomer(QStringLiteral("AHMET"), QStringLiteral("YILMAZ"));
    f.d.type(QStringLiteral("Edit1"), QStringLiteral("ahmet"));
    f.d.type(QStringLiteral("Edit2"), soyadi);
    // Serves as a witness: it must still read FİAT after a No and be empty after a save.
    f.d.type(QStringLiteral("Edit4"), QStringLiteral("fiat"));
    if (asked)
        f.fake.messages.expect(sameName, QStringLiteral("Kayıt Onay"), MsgIcon::Question,
                               yes ? MsgAnswer::Yes : MsgAnswer::No);
    f.d.click(QStringLiteral("Button1"));
    QCOMPARE(f.customers(), rows);
    // A second customer of the same name needs a deliberate Yes.
    if (asked) QCOMPARE(f.fake.messages.defaultsOf(sameName), QList<MsgAnswer> {MsgAnswer::No});
    // Declined: the fields stay for another try.
    QCOMPARE(f.text("Edit4"), rows == 1 ? QStringLiteral("FİAT") : QString());
    f.check();
}

void AddWindowTest::maintenanceBoxShowsTheDateAYearOn()
{
    AddWindow f;
    QWidget* picker = f.d.find(QStringLiteral("dt_bakimtarihi"));
    QWidget* label = f.d.find(QStringLiteral("lbl_sonrakibakim"));
    // isHidden() tells whether the widget itself was hidden, whatever the state of its parents, so
    // it suits a check on single widgets.
    QVERIFY(picker->isHidden() && label->isHidden());
    f.d.click(QStringLiteral("chkbox_bakim"));
    QVERIFY(!picker->isHidden() && !label->isHidden());
    QCOMPARE(f.d.find<QDateEdit>(QStringLiteral("dt_bakimtarihi"))->date(), QDate(2027, 12, 16));
    // The picker has already been given a date by now. Unticking must still lead to a null in
    // BakimTarihi, so the box decides and not the picker's content.
    f.d.click(QStringLiteral("chkbox_bakim"));
    QVERIFY(picker->isHidden() && label->isHidden());
    f.d.type(QStringLiteral("Edit1"), QStringLiteral("a"));
    f.d.press(Qt::Key_F5);
    QCOMPARE(f.column(f.newest(), QStringLiteral("BakimTarihi")), QStringLiteral("null"));
    f.check();
}

void AddWindowTest::keysMoveSaveAndClose()
{
    AddWindow f;
    f.d.type(QStringLiteral("Edit1"), QStringLiteral("a"));
    f.d.press(Qt::Key_Return);
    QCOMPARE(f.d.focusedName(), QStringLiteral("Edit2"));
    f.d.press(Qt::Key_Down);
    QCOMPARE(f.d.focusedName(), QStringLiteral("Memo3"));
    // A memo takes no line break from Enter: it moves on like every field.
    f.d.type(QStringLiteral("Memo3"), QStringLiteral("x"));
    f.d.press(Qt::Key_Return);
    QCOMPARE(f.text("Memo3"), QStringLiteral("X"));
    QCOMPARE(f.d.focusedName(), QStringLiteral("Edit4"));
    // Two steps up from Edit4 pass through Memo3, so the arrow has to leave a memo too instead of
    // moving its cursor.
    f.d.press(Qt::Key_Up);
    f.d.press(Qt::Key_Up);
    QCOMPARE(f.d.focusedName(), QStringLiteral("Edit2"));

    // The status bar names the keys and shows the date and a running clock.
    QStringList hints;
    // Both hints are labels with the same object name, so they are collected with findChildren.
    for (auto* l : f.window.findChildren<QLabel*>(QStringLiteral("lbl_ipucu"))) hints << l->text();
    QCOMPARE(hints, (QStringList {QStringLiteral("Kaydet-F5"), QStringLiteral("Kapat-ESC")}));
    QCOMPARE(f.d.find<QLabel>(QStringLiteral("lbl_tarih"))->text(), QStringLiteral("16.12.2026"));
    f.fake.clock.advance(3000);
    QCOMPARE(f.d.find<QLabel>(QStringLiteral("lbl_saat"))->text(), QStringLiteral("10:00:03"));

    f.d.press(Qt::Key_Escape, QStringLiteral("Memo1"));
    QVERIFY(!f.window.isVisible());
    // Edit1 held a name when Escape was pressed, and still nothing was saved.
    QCOMPARE(f.customers(), 0);
    // The running clock of the status bar must stop with the window, or its timer would go on
    // ticking after the close.
    QCOMPARE(f.fake.clock.activeTimers(), 0);
    f.check();
}

void AddWindowTest::finderListRefreshesOneSecondLater()
{
    AddWindow f;
    f.addCustomer(QStringLiteral("BEKİR"));
    // Showing the finder once fills its list with BEKİR. Without this there would be no old list
    // to compare with.
    f.finder.setDisplay(QStringLiteral("defter"));
    f.finder.show();
    f.finder.hide();
    QCOMPARE(f.finderNames(), QStringList {QStringLiteral("BEKİR")});

    f.d.type(QStringLiteral("Edit1"), QStringLiteral("ali"));
    f.d.press(Qt::Key_F5);
    QCOMPARE(f.customers(), 2);
    // 999 ms and then 1 ms more pin the delay to exactly 1000 ms: the list is still old just
    // before and new right at the limit.
    f.fake.clock.advance(999);
    QCOMPARE(f.finderNames(), QStringList {QStringLiteral("BEKİR")});
    f.fake.clock.advance(1);
    QCOMPARE(f.finderNames(), (QStringList {QStringLiteral("ALİ"), QStringLiteral("BEKİR")}));
    QVERIFY(f.window.isVisible()); // without "Hesabını Aç" the window stays for the next one
    f.check();
}

void AddWindowTest::openAccountHandsTheNewestCustomerOver()
{
    AddWindow f;
    Picks book, editor;
    // The finder's display name selects which target receives a choice. Two targets are registered
    // so that a delivery under the old name "defter" would show up in editor.
    f.finder.setTarget(QStringLiteral("Ekle"), &book);
    f.finder.setTarget(QStringLiteral("defter"), &editor);
    f.addCustomer(QStringLiteral("ZEKİ"));
    f.addCustomer(QStringLiteral("AHMET"));
    // The finder's last use left it sorted by name on another customer.
    f.finder.setDisplay(QStringLiteral("defter"));
    f.finder.show();
    f.finder.hide();

    // By name, MEHMET falls between AHMET and ZEKİ, so a finder that merely stood on its first or
    // last line would hand over the wrong customer.
    f.d.type(QStringLiteral("Edit1"), QStringLiteral("mehmet"));
    f.d.click(QStringLiteral("cbbox_hesap"));
    f.d.press(Qt::Key_F5);
    // Saving alone hands nothing over. The choice arrives with the delayed refresh, since the
    // finder's list does not know the new customer before that.
    QVERIFY(book.picked.isEmpty());
    f.fake.clock.advance(1000);
    QVERIFY(!f.window.isVisible());
    QCOMPARE(book.picked, QList<qint64> {f.newest()});
    QVERIFY(editor.picked.isEmpty());
    QCOMPARE(f.finder.display(), QStringLiteral("Ekle"));
    QCOMPARE(f.finder.currentSirano(), f.newest());
    f.check();
}

// The class with Q_OBJECT is defined in a source file, so the moc output has to be included below
// it.
QTEST_MAIN(AddWindowTest)
#include "tst_addwindow.moc"
