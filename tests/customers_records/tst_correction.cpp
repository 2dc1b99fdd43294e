#include "CustomersFixture.h"
#include "customers/windows/Tfrmduzelt.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "support/Driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace kv;
using kv::test::CustomersFixture;
using kv::test::Driver;
using kv::test::Picks;

namespace {

// One text for two refusals: saving and deleting both show it, each under its own title.
const QString chooseFirst = QStringLiteral("Müşteri Bul butonu ile önce müşteri seçiniz.");
const QString saveQuestion = QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?");
const QString deleteQuestion = QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?");

// The window keeps to the finder it is given, so the finder is declared first and outlives it. The
// finder is the same object that the modal handler reads and the tests inspect.
struct Correction : CustomersFixture {
    Tfrmmusteribul finder {app};
    Tfrmduzelt window {app, finder};
    Driver d {window};
    qint64 ahmet = 0;
    // Noted while the dialog is open, because the finder's display may have changed by the time a
    // test looks.
    QString shownMode;

    Correction()
    {
        // Each field gets a distinct value, so a field filled from the wrong column is noticed.
        // Firma holds a line break and the flag at the end is 1, both of which a save has to leave
        // alone.
        ahmet = addCustomer({{QStringLiteral("Adi"), QStringLiteral("AHMET")},
                             {QStringLiteral("Soyadi"), QStringLiteral("YILMAZ")},
                             {QStringLiteral("Firma"), QStringLiteral("YILMAZ OTO\nKADIKÖY")},
                             {QStringLiteral("Lakabi"), QStringLiteral("FİAT")},
                             {QStringLiteral("Telefon"), QStringLiteral("DOBLO")},
                             {QStringLiteral("Cep"), QStringLiteral("(532)111-2233")},
                             {QStringLiteral("Fax"), QStringLiteral("125000")},
                             {QStringLiteral("TcNo"), QStringLiteral("34 ABC 12")},
                             {QStringLiteral("Grubu"), QStringLiteral("FİLO")},
                             {QStringLiteral("Email"), QStringLiteral("MTR-9")},
                             {QStringLiteral("SasiNo"), QStringLiteral("ŞSİ-1")},
                             {QStringLiteral("VergiNo"), QStringLiteral("1234567890")},
                             {QStringLiteral("VergiDairesi"), QStringLiteral("KADIKÖY")},
                             {QStringLiteral("Adres"), QStringLiteral("MODA CAD.")},
                             {QStringLiteral("Aciklama"), QStringLiteral("ESKİ NOT")},
                             {QStringLiteral("BakimTarihi"), QStringLiteral("2027-03-01")},
                             {QStringLiteral("YuruyenBakiyeHesapla"), 1}});
        // The counterpart with no maintenance date, group or mobile. Sorted by name, this customer
        // comes after AHMET.
        addCustomer(QStringLiteral("ZEYNEP"), QStringLiteral("KAYA"));
        // "F1-Müşteri Bul": the user types part of the name and presses Enter.
        fake.modal.on(QStringLiteral("Tfrmmusteribul"), [this](QDialog& dialog) {
            // The dialog has to be shown here, since this handler takes the place of running it.
            dialog.show();
            shownMode = finder.display();
            // pick is read when the dialog runs, not when the handler is registered, so a test can
            // change it between two searches.
            Driver(dialog).type(QStringLiteral("edt_adi"), pick);
            Driver(dialog).press(Qt::Key_Return);
            // Enter has closed the dialog by now, and its result tells the window whether a
            // customer was chosen.
            return dialog.result();
        });
        window.show();
    }
    // Initialised before the constructor's body runs, although it is declared after it. "ahm" fits
    // AHMET alone among the fixture's customers, so a test that adds a similar name needs a longer
    // text.
    QString pick = QStringLiteral("ahm");

    QString text(const char* name) const { return kv::test::boxText(d, name); }
    bool maintenanceShown() const { return !d.find(QStringLiteral("dt_bakimtarihi"))->isHidden(); }
};

} // namespace

// A fresh Correction in each test keeps edits, deletions and replaced modal handlers from reaching
// the next one.
class CorrectionTest : public QObject {
    Q_OBJECT
private slots:
    void finderFillsEveryField();
    void savingWritesTheFieldsAndEmptiesTheWindow();
    void emptyGroupAndUntickedMaintenanceAreWritten();
    void declinedQuestionsChangeNothing();
    void deletingLeavesTheAccountRows();
    void nothingChosenRefuses_data();
    void nothingChosenRefuses();
    void partlyTypedMobileSurvivesASave();
    void keysOfTheWindow();
};

void CorrectionTest::finderFillsEveryField()
{
    Correction f;
    f.d.click(QStringLiteral("spdbtn_musteribul"));
    // The window must switch the finder to its own display name before opening it, since that name
    // decides who receives the choice.
    QCOMPARE(f.shownMode, QStringLiteral("duzelt"));
    QCOMPARE(f.window.chosen(), f.ahmet);
    // The mobile box is not in this list: it has an input mask and is compared through
    // displayText() below.
    const QList<std::pair<const char*, const char*>> shown {
            {"edt_adi", "AHMET"},         {"edt_soyadi", "YILMAZ"},      {"mm_firma", "YILMAZ OTO\nKADIKÖY"},
            {"edt_lakabi", "FİAT"},       {"mskedt_tel", "DOBLO"},       {"mskedt_fax", "125000"},
            {"mskedt_tcno", "34 ABC 12"}, {"cmb_grubu", "FİLO"},         {"edt_email", "MTR-9"},
            {"edt_sasino", "ŞSİ-1"},      {"edt_vergino", "1234567890"}, {"edt_vergidairesi", "KADIKÖY"},
            {"mm_adres", "MODA CAD."},    {"mm_aciklama", "ESKİ NOT"}};
    for (const auto& [name, value] : shown) QCOMPARE(f.text(name), QString::fromUtf8(value));
    QCOMPARE(f.d.find<QLineEdit>(QStringLiteral("mskedt_cep"))->displayText(), QStringLiteral("(532)111-2233"));
    QVERIFY(f.d.find<QCheckBox>(QStringLiteral("chkbox_bakim"))->isChecked());
    QVERIFY(f.maintenanceShown());
    QCOMPARE(f.d.find<QDateEdit>(QStringLiteral("dt_bakimtarihi"))->date(), QDate(2027, 3, 1));
    // The finder's own list stays on the chosen customer.
    QCOMPARE(f.finder.currentSirano(), f.ahmet);

    // A customer without a maintenance date unticks the box.
    f.pick = QStringLiteral("zey");
    // F1 does the same as the button, even from within a field. The second choice comes while
    // AHMET's ticked box and date are still in the window, so it also shows that old values are
    // cleared.
    f.d.press(Qt::Key_F1, QStringLiteral("edt_vergino"));
    QCOMPARE(f.text("edt_adi"), QStringLiteral("ZEYNEP"));
    QVERIFY(!f.d.find<QCheckBox>(QStringLiteral("chkbox_bakim"))->isChecked());
    QVERIFY(!f.maintenanceShown());
    f.check();
}

void CorrectionTest::savingWritesTheFieldsAndEmptiesTheWindow()
{
    Correction f;
    f.d.press(Qt::Key_F1);
    // The box still holds AHMET, so it is emptied first and the typed name stands alone.
    f.d.find<QLineEdit>(QStringLiteral("edt_adi"))->clear();
    f.d.type(QStringLiteral("edt_adi"), QStringLiteral("mehmet"));
    f.d.find<QLineEdit>(QStringLiteral("edt_lakabi"))->clear();
    f.d.type(QStringLiteral("edt_lakabi"), QStringLiteral("ford"));
    f.d.find<QComboBox>(QStringLiteral("cmb_grubu"))->setEditText(QString());
    // The group box alone takes its text as typed.
    f.d.type(QStringLiteral("cmb_grubu"), QStringLiteral("Filo-i"));
    // The maintenance box is already ticked, because AHMET was loaded with a date. Changing the
    // date is enough for it to be written.
    f.d.find<QDateEdit>(QStringLiteral("dt_bakimtarihi"))->setDate(QDate(2027, 6, 30));
    f.fake.messages.expect(saveQuestion, QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    f.d.press(Qt::Key_F5, QStringLiteral("mm_adres"));

    QCOMPARE(f.column(f.ahmet, QStringLiteral("Adi")), QStringLiteral("MEHMET"));
    QCOMPARE(f.column(f.ahmet, QStringLiteral("Lakabi")), QStringLiteral("FORD"));
    QCOMPARE(f.column(f.ahmet, QStringLiteral("Grubu")), QStringLiteral("Filo-i"));
    QCOMPARE(f.column(f.ahmet, QStringLiteral("BakimTarihi")), QStringLiteral("2027-06-30"));
    // Mobile and company were not edited. They went from the row into the boxes and back, and must
    // come out unchanged, line break included.
    QCOMPARE(f.column(f.ahmet, QStringLiteral("Cep")), QStringLiteral("(532)111-2233"));
    QCOMPARE(f.column(f.ahmet, QStringLiteral("Firma")), QStringLiteral("YILMAZ OTO\nKADIKÖY"));
    // The column was set to 1 by the fixture. A save that wrote a fixed 0 here would lose the
    // customer's setting.
    QCOMPARE(f.column(f.ahmet, QStringLiteral("YuruyenBakiyeHesapla")), QStringLiteral("1")); // not touched
    QCOMPARE(f.customers(), 2);

    // Emptied: the customer is forgotten, so a second save refuses.
    QCOMPARE(f.text("edt_adi"), QString());
    QCOMPARE(f.text("cmb_grubu"), QString());
    QVERIFY(!f.maintenanceShown());
    QCOMPARE(f.window.chosen(), 0);
    // The display name is the word "null" itself, not an empty or null string. After the save the
    // finder no longer carries the name "duzelt".
    QCOMPARE(f.finder.display(), QStringLiteral("null"));
    f.fake.messages.expect(chooseFirst, QStringLiteral("Müşteri bulma İşlemi"), MsgIcon::Information);
    f.d.click(QStringLiteral("btn_kaydet"));
    f.check();
}

void CorrectionTest::emptyGroupAndUntickedMaintenanceAreWritten()
{
    Correction f;
    // Added without a group, the customer's group is null…
    const qint64 id = f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("AHMETCAN")},
                                     {QStringLiteral("BakimTarihi"), QStringLiteral("2027-01-05")}});
    QCOMPARE(f.column(id, QStringLiteral("Grubu")), QStringLiteral("null"));
    // "ahm" would fit both AHMET and AHMETCAN, so the text is long enough to leave one.
    f.pick = QStringLiteral("ahmetc");
    f.d.press(Qt::Key_F1);
    QCOMPARE(f.window.chosen(), id);
    // …and saved here with the box still empty it becomes an empty text; the unticked
    // maintenance box clears the date.
    f.d.click(QStringLiteral("chkbox_bakim"));
    f.fake.messages.expect(saveQuestion, QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    f.d.click(QStringLiteral("btn_kaydet"));
    // column() would return the word "null" for a null value, so comparing with QString() proves
    // that an empty text was stored.
    QCOMPARE(f.column(id, QStringLiteral("Grubu")), QString());
    QCOMPARE(f.column(id, QStringLiteral("BakimTarihi")), QStringLiteral("null"));
    // The mobile was null before. Saving writes what the masked box holds, so the column now
    // contains the brackets, the dash and ten spaces.
    QCOMPARE(f.column(id, QStringLiteral("Cep")), QStringLiteral("(   )   -    "));
    f.check();
}

void CorrectionTest::declinedQuestionsChangeNothing()
{
    Correction f;
    f.d.press(Qt::Key_F1);
    // With an empty name the save must stop before its question. Only the error is announced here,
    // and the question's turn comes after a name is typed.
    f.d.find<QLineEdit>(QStringLiteral("edt_adi"))->clear();
    f.fake.messages.expect(QStringLiteral("Müşteri Adı Boş Geçilemez. Lütfen Doldurunuz...!"), QStringLiteral("Uyarı"),
                           MsgIcon::Error);
    f.d.press(Qt::Key_F5, QStringLiteral("edt_soyadi"));
    QCOMPARE(f.d.focusedName(), QStringLiteral("edt_adi"));

    f.d.type(QStringLiteral("edt_adi"), QStringLiteral("veli"));
    f.fake.messages.expect(saveQuestion, QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information, MsgAnswer::No);
    f.d.click(QStringLiteral("btn_kaydet"));
    // The No to saving left AHMET chosen, so the deletion gets as far as its own question rather
    // than the refusal.
    f.fake.messages.expect(deleteQuestion, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No);
    f.d.click(QStringLiteral("btn_sil"));
    QCOMPARE(f.column(f.ahmet, QStringLiteral("Adi")), QStringLiteral("AHMET"));
    QCOMPARE(f.customers(), 2);
    // Both refusals must leave the typed name in the window and the old one in the table, so the
    // user can still decide to save.
    QCOMPARE(f.text("edt_adi"), QStringLiteral("VELİ"));
    QCOMPARE(f.window.chosen(), f.ahmet);
    f.check();
}

void CorrectionTest::deletingLeavesTheAccountRows()
{
    Correction f;
    // Islemid carries the customer's number, which ties this account row to AHMET.
    f.db->exec(QStringLiteral(
                       "INSERT INTO tblislem (Islemid, Tarih, Yapilan, Borc) VALUES (:c, '2026-12-01', 'İŞ', 10000)"),
               {{QStringLiteral("c"), f.ahmet}});
    f.d.press(Qt::Key_F1);
    f.fake.messages.expect(deleteQuestion, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    f.d.click(QStringLiteral("btn_sil"));
    // The answer given was Yes, but the preselected one must be No, so that a careless Enter does
    // not delete.
    QCOMPARE(f.fake.messages.defaultsOf(deleteQuestion).last(), MsgAnswer::No);
    QCOMPARE(f.customers(), 1);
    // With the row gone the query finds no value, which column() also reports as "null". The count
    // above shows that it is the row that is missing.
    QCOMPARE(f.column(f.ahmet, QStringLiteral("Adi")), QStringLiteral("null"));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM tblislem WHERE Islemid = :c"),
                          {{QStringLiteral("c"), f.ahmet}})
                     .toInt(),
             1);
    QCOMPARE(f.text("edt_adi"), QString());
    QCOMPARE(f.window.chosen(), 0);
    f.check();
}

void CorrectionTest::nothingChosenRefuses_data()
{
    // The value names what happened before the save and the deletion are tried. The empty one
    // matches no branch of the test and leaves the window as it was opened.
    QTest::addColumn<QString>("before");
    QTest::newRow("fresh window") << QString();
    QTest::newRow("account book chose a customer") << QStringLiteral("defter");
    QTest::newRow("chosen here, window shown again") << QStringLiteral("duzelt");
    QTest::newRow("finder cancelled") << QStringLiteral("cancel");
}

void CorrectionTest::nothingChosenRefuses()
{
    QFETCH(QString, before);
    Correction f;
    Picks book;
    f.finder.setTarget(QStringLiteral("defter"), &book);
    if (before == QLatin1String("defter")) {
        // Another window used the finder: its list stands on a customer.
        f.finder.setDisplay(QStringLiteral("defter"));
        f.finder.show();
        // Enter takes the line the list stands on, which is AHMET as the first by name. The choice
        // goes to book under "defter", and the correction window must not take it for its own.
        Driver(f.finder).press(Qt::Key_Return);
        QCOMPARE(book.picked, QList<qint64> {f.ahmet});
    } else if (before == QLatin1String("duzelt")) {
        f.d.press(Qt::Key_F1);
        QCOMPARE(f.window.chosen(), f.ahmet);
        // Showing the window again has to forget the customer, otherwise a save could hit someone
        // chosen in an earlier session of the window.
        f.window.hide();
        f.window.show();
    } else if (before == QLatin1String("cancel")) {
        // Replaces the fixture's handler, which would choose a customer, by one that leaves the
        // finder with Escape.
        f.fake.modal.on(QStringLiteral("Tfrmmusteribul"), [](QDialog& dialog) {
            dialog.show();
            Driver(dialog).press(Qt::Key_Escape);
            return dialog.result();
        });
        f.d.press(Qt::Key_F1);
    }
    QCOMPARE(f.text("edt_adi"), QString());
    f.fake.messages.expect(chooseFirst, QStringLiteral("Müşteri bulma İşlemi"), MsgIcon::Information);
    f.d.click(QStringLiteral("btn_kaydet"));
    // The same text as for saving, but under the title of the deletion.
    f.fake.messages.expect(chooseFirst, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information);
    f.d.click(QStringLiteral("btn_sil"));
    QCOMPARE(f.customers(), 2);
    QCOMPARE(f.column(f.ahmet, QStringLiteral("Adi")), QStringLiteral("AHMET"));
    f.check();
}

void CorrectionTest::partlyTypedMobileSurvivesASave()
{
    Correction f;
    // Five digits are present: the area code and two of the next three. The spaces hold the places
    // of the missing ones.
    const qint64 id = f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("KISMİ")},
                                     {QStringLiteral("Cep"), QStringLiteral("(532)12 -    ")}});
    f.pick = QStringLiteral("kıs");
    f.d.press(Qt::Key_F1);
    QCOMPARE(f.window.chosen(), id);
    // Stored spaces appear as open places of the mask, and 12 stays in its own group. The save
    // must turn the underscores back into spaces, so the text survives the round trip unchanged.
    QCOMPARE(f.d.find<QLineEdit>(QStringLiteral("mskedt_cep"))->displayText(), QStringLiteral("(532)12_-____"));
    f.fake.messages.expect(saveQuestion, QStringLiteral("Kayıt Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    f.d.press(Qt::Key_F5);
    QCOMPARE(f.column(id, QStringLiteral("Cep")), QStringLiteral("(532)12 -    "));
    f.check();
}

void CorrectionTest::keysOfTheWindow()
{
    Correction f;
    QCOMPARE(f.window.windowTitle(), QStringLiteral("Müşteri Düzenle"));
    QCOMPARE(f.window.focusWidget()->objectName(), QStringLiteral("edt_adi"));
    f.d.press(Qt::Key_Return, QStringLiteral("edt_adi"));
    QCOMPARE(f.d.focusedName(), QStringLiteral("edt_soyadi"));
    // The first step lands in the memo mm_firma and the second leaves it, so the arrow keys walk
    // through memos as they do through line edits.
    f.d.press(Qt::Key_Down);
    f.d.press(Qt::Key_Down);
    QCOMPARE(f.d.focusedName(), QStringLiteral("edt_lakabi"));
    f.d.press(Qt::Key_Up);
    QCOMPARE(f.d.focusedName(), QStringLiteral("mm_firma"));
    // Memos are capitalised by the Turkish rule as well: both dotless ı in "ışık" become I.
    f.d.type(QStringLiteral("mm_firma"), QStringLiteral("ışık"));
    QCOMPARE(f.text("mm_firma"), QStringLiteral("IŞIK"));
    // Escape closes even with text typed in. No message is announced, as leaving is not meant to
    // ask anything.
    f.d.press(Qt::Key_Escape);
    QVERIFY(!f.window.isVisible());
    f.check();
}

QTEST_MAIN(CorrectionTest)
#include "tst_correction.moc"
