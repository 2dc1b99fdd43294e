/*
 * Drives the cheque book window and its entry dialog as a user would, then compares the list, the
 * totals and the rows in the data file. Each test builds its own book over a fresh folder, puts in
 * the cheques it needs, and only then opens the window. Dialog handlers and expected messages are
 * set before the click or key that brings them up, because they are used while that call is still
 * running. Dates rest on the fixture's fixed clock, and row numbers on the list's order by due
 * date.
 */
#include "PaperBook.h"
#include "ReadBack.h"
#include "cheques/papers/Cheque.h"
#include "cheques/report/PaperReports.h"
#include "cheques/windows/Tfrmcekdefteri.h"
#include "cheques/windows/Tfrmcekekle.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/PaperPick.h"
#include "support/Driver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>

using namespace kv;
using kv::test::Driver;

namespace {

using Picks = kv::test::RecordedPicks;

struct Book : kv::test::PaperBook<Tfrmcekdefteri> {
    QString box(const char* name) const { return d.find<QLineEdit>(QLatin1String(name))->text(); }
    // Received cheques come first, issued ones second; tests index into this pair.
    QStringList totals() const { return {box("edt_alinantoplam"), box("edt_verilentoplam")}; }
    // The column is of no matter to these tests, only which row is current.
    void select(int row) const { pick(row, 1); }
};

// Adds the lira sign as the list and the total boxes show it. The entry dialog's amount box has no
// sign, so its text is compared without this.
QString money(const char* text)
{
    return QString::fromUtf8(text) + QStringLiteral(" ₺");
}

// Reads a box of the window the driver was made for, here the entry dialog; Book::box reads the
// book window's own.
QString text(Driver& w, const char* name)
{
    return w.find<QLineEdit>(QLatin1String(name))->text();
}

} // namespace

class ChequeBookTest : public QObject {
    Q_OBJECT
private slots:
    void listsWithTotalsUnderTheFilters();
    void menuFollowsTheKind();
    void newChequeWithItsCashRow();
    void entryChecksAndKinds();
    void correctionThenCancelLeavesAnEmptyEntry();
    void failingCashRowKeepsTheEntry();
    void picksOnlyInAMode();
    void deletesOneOrAll();
    void exportsAndPrintsTheList();
};

void ChequeBookTest::listsWithTotalsUnderTheFilters()
{
    Book b;
    b.cheque(QStringLiteral("Alınan"), QStringLiteral("2026-12-20"), 500, QStringLiteral("AHMET YILMAZ"));
    b.cheque(QStringLiteral("Verilen"), QStringLiteral("2026-12-18"), 300, QStringLiteral("OTO KARVOLA"));
    b.open();
    // The range opens three months to either side of the clock's 16.12.2026. The pickers stay
    // disabled until the date filter is ticked.
    QCOMPARE(b.d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->text(), QStringLiteral("16.09.2026"));
    QCOMPARE(b.d.find<QDateEdit>(QStringLiteral("dtpsontarih"))->text(), QStringLiteral("16.03.2027"));
    QVERIFY(!b.d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->isEnabled());
    // The issued cheque was put in second but is due on the 18th, two days before the other, so it
    // takes row 0.
    QCOMPARE(b.column(3), (QStringList {"OTO KARVOLA", "AHMET YILMAZ"}));
    QCOMPARE(b.cell(0, 4), QStringLiteral("18.12.2026"));
    QCOMPARE(b.cell(1, 5), money("500,00"));
    QCOMPARE(b.totals(), (QStringList {money("500,00"), money("300,00")}));

    b.d.find<QComboBox>(QStringLiteral("cmbox_tur"))->setCurrentText(QStringLiteral("Alınan Çekler"));
    // The totals follow the filtered list: with the issued cheque filtered out, its total falls to
    // zero and doesn't keep the old 300,00.
    QCOMPARE(b.totals(), (QStringList {money("500,00"), money("0,00")}));
    b.d.type(QStringLiteral("edt_arama"), QStringLiteral("zz"));
    QCOMPARE(b.grid()->model()->rowCount(), 0);
    QCOMPARE(b.totals(), (QStringList {money("0,00"), money("0,00")}));
    // The search is emptied first, or "zz" would go on hiding both rows in the date checks below.
    b.d.find<QLineEdit>(QStringLiteral("edt_arama"))->clear();
    // The date filter on: the pickers come alive and the range applies.
    b.d.find<QComboBox>(QStringLiteral("cmbox_tur"))->setCurrentText(QStringLiteral("Tümü"));
    b.d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->setDate(QDate(2026, 12, 19));
    // The new start date would shut out the cheque of the 18th, but with the filter unticked both
    // rows stay.
    QCOMPARE(b.grid()->model()->rowCount(), 2);
    b.d.find<QCheckBox>(QStringLiteral("chkbox_tarih"))->setChecked(true);
    QVERIFY(b.d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->isEnabled());
    // From 19.12.2026 on, only the cheque due on the 20th is left.
    QCOMPARE(b.column(3), QStringList {"AHMET YILMAZ"});
    // The filters outlast the closing; the dates come back on the next opening.
    b.book.hide();
    b.open();
    QCOMPARE(b.d.find<QDateEdit>(QStringLiteral("dtpilktarih"))->date(), QDate(2026, 9, 16));
    QVERIFY(b.d.find<QCheckBox>(QStringLiteral("chkbox_tarih"))->isChecked());
    // The date filter is still ticked, yet both cheques show, since the range starts at 16.09.2026
    // again.
    QCOMPARE(b.grid()->model()->rowCount(), 2);
    b.check();
}

void ChequeBookTest::menuFollowsTheKind()
{
    Book b;
    b.cheque(QStringLiteral("Alınan"), QStringLiteral("2026-12-20"), 500, QStringLiteral("A"));
    b.cheque(QStringLiteral("Verilen"), QStringLiteral("2026-12-21"), 300, QStringLiteral("B"));
    b.open();
    // Takes the texts in menu order, so an item added, moved or renamed fails the comparison.
    const QStringList order = [&] {
        QStringList out;
        for (QAction* a : b.d.find<QMenu>(QStringLiteral("PopupMenu1"))->actions()) out << a->text();
        return out;
    }();
    QCOMPARE(order, (QStringList {"Düzelt", "Seçili Çeki Sil", "Tüm Çekleri Sil", "Ödendi Olarak Güncelle",
                                  "Ödenmedi Olarak Güncelle", "Tahsil Edildi Olarak Güncelle",
                                  "Tahsil Edilmedi Olarak Güncelle", "Ciro Edildi Olarak Güncelle", "Çeki Kullan",
                                  "Excel'e Aktar"}));
    // One row of the list and which pair of state items it should allow. Row 0 is the received
    // cheque, which can be collected; row 1 is the issued one, which can be paid.
    struct Case {
        int row;
        bool paidItems;
        bool collectedItems;
    };
    for (const Case& c : {Case {0, false, true}, Case {1, true, false}}) {
        b.select(c.row);
        // Choosing a row in code opens no menu, so the step that enables the items for the current
        // cheque is called by hand.
        b.book.prepareMenu();
        QCOMPARE(b.item("mn_odendi")->isEnabled(), c.paidItems);
        QCOMPARE(b.item("mn_odenmedi")->isEnabled(), c.paidItems);
        QCOMPARE(b.item("mn_tahsiledildi")->isEnabled(), c.collectedItems);
        QCOMPARE(b.item("mn_tahsiledilmedi")->isEnabled(), c.collectedItems);
        // Endorsing is open to both kinds.
        QVERIFY(b.item("mn_ciroedildi")->isEnabled());
    }
    // The state updates ask nothing and change the current row only.
    b.select(1);
    // Row 1 goes from "Ödenmedi" to "Ciro Edildi" while row 0 keeps its state, which shows that
    // the update is bound to the current cheque.
    b.item("mn_ciroedildi")->trigger();
    QCOMPARE(b.column(6), (QStringList {"Tahsil Edilmedi", "Ciro Edildi"}));
    b.select(0);
    // The menu was last prepared for the issued cheque, which left the collection items disabled;
    // it has to be prepared again for row 0 before one of them is used.
    b.book.prepareMenu();
    b.item("mn_tahsiledildi")->trigger();
    QCOMPARE(b.column(6), (QStringList {"Tahsil Edildi", "Ciro Edildi"}));
    // "Çeki Kullan" hands the current cheque to the cash book's way.
    QList<Cheque> used;
    b.book.setChequeUse([&](const Cheque& c) { used << c; });
    b.select(1);
    b.item("mn_kullan")->trigger();
    QCOMPARE(used.size(), 1);
    QCOMPARE(used[0].hesapSahibi, QStringLiteral("B"));
    QCOMPARE(used[0].kesideTarihi, QDate(2026, 12, 21));
    // On an empty list nothing happens.
    b.d.type(QStringLiteral("edt_arama"), QStringLiteral("YOK"));
    // The search has emptied the list, so no cheque is current. The three items must cope with
    // that, and the count below shows that no second cheque was handed on.
    b.item("mn_kullan")->trigger();
    b.item("mn_ciroedildi")->trigger();
    b.item("mn_duzelt")->trigger();
    QCOMPARE(used.size(), 1);
    b.check();
}

void ChequeBookTest::newChequeWithItsCashRow()
{
    Book b;
    b.open();
    QStringList onShow;
    // One handler enters two cheques in one opening of the dialog. It runs inside the click
    // further down, so what it gathers in onShow can be compared only after that click.
    b.onModal(QStringLiteral("Tfrmcekekle"), [&](QDialog& dialog) {
        Driver w(dialog);
        // Read before anything is typed, to catch the defaults of a new received cheque: the
        // company as payee, no account holder, a zero amount and the clock's date.
        onShow = {text(w, "edt_alacakli"), text(w, "edt_hesapsahibi"), text(w, "mnyedt_tutar"),
                  w.find<QDateEdit>(QStringLiteral("dtpvadetarihi"))->text(),
                  w.find<QComboBox>(QStringLiteral("cmbox_durumu"))->currentText()};
        w.type(QStringLiteral("edt_hesapsahibi"), QStringLiteral("ahmet yılmaz"));
        w.type(QStringLiteral("edt_bankaadi"), QStringLiteral("ziraat"));
        // The box opens with "0,00", and typing would add to that text, so it is emptied first.
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->clear();
        w.type(QStringLiteral("mnyedt_tutar"), QStringLiteral("1250,5"));
        w.find<QDateEdit>(QStringLiteral("dtpvadetarihi"))->setDate(QDate(2027, 1, 31));
        w.type(QStringLiteral("edt_cekno"), QStringLiteral("a-12"));
        w.find<QCheckBox>(QStringLiteral("chkbox_kasa"))->setChecked(true);
        // F5 stores. For a new cheque the dialog then stays open for the next one.
        w.press(Qt::Key_F5);
        // Stored, then cleared for the next cheque, still open.
        QVERIFY(dialog.isVisible());
        QCOMPARE(text(w, "edt_hesapsahibi"), QString());
        QCOMPARE(text(w, "mnyedt_tutar"), QStringLiteral("0,00"));
        // The cash tick outlasts the clearing, so the second cheque has to untick it or it would
        // get a cash row as well.
        QVERIFY(w.find<QCheckBox>(QStringLiteral("chkbox_kasa"))->isChecked());
        // A second one without the cash row.
        w.find<QCheckBox>(QStringLiteral("chkbox_kasa"))->setChecked(false);
        w.type(QStringLiteral("edt_hesapsahibi"), QStringLiteral("veli"));
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->clear();
        w.type(QStringLiteral("mnyedt_tutar"), QStringLiteral("10"));
        w.press(Qt::Key_F5);
        w.press(Qt::Key_Escape);
    });
    b.d.click(QStringLiteral("btn_cekekle"));
    QCOMPARE(onShow, (QStringList {"OTO KARVOLA", "", "0,00", "16.12.2026", "Tahsil Edilmedi"}));
    // Both F5 presses stored a cheque, and the Escape after them took nothing back.
    QCOMPARE(b.count(QStringLiteral("tblcek")), 2);
    // Typed small letters are stored as Turkish capitals, "ziraat" as "ZİRAAT" with its dotted İ.
    // The amount 1250,5 is stored raw as 12505000. No IBAN was typed, yet that column holds 32
    // characters, so only its length is compared.
    QCOMPARE(b.stored(QStringLiteral("tblcek"),
                      QStringLiteral("CekTuru, Alacakli, HesapSahibi, BankaAdi, Tutar, KesideTarihi, CekNo, Durumu, "
                                     "length(IbanNo)"),
                      1),
             QStringLiteral("Alınan|OTO KARVOLA|AHMET YILMAZ|ZİRAAT|12505000|2027-01-31|A-12|Tahsil Edilmedi|32"));
    QCOMPARE(b.count(QStringLiteral("tblkasa")), 1);
    // The cash row carries the day of entry, 2026-12-16, and not the due date, which appears only
    // in its description. Its amount is the same raw number as the cheque's.
    QCOMPARE(b.db->scalar(QStringLiteral("SELECT Aciklama || '|' || Giren || '|' || Tip || '|' || Tarih FROM tblkasa"))
                     .toString(),
             QStringLiteral("AHMET YILMAZ AİT 31.01.2027 TARİHLİ ÇEK|12505000|Çek|2026-12-16"));
    // The book's list shows both.
    QCOMPARE(b.column(3), (QStringList {"VELİ", "AHMET YILMAZ"}));
    b.check();
}

void ChequeBookTest::entryChecksAndKinds()
{
    Book b;
    b.open();
    // The checks run in a fixed order and stop at the first one that fails. Each step therefore
    // mends one box, and the next F5 has to bring up the message for the following one.
    b.onModal(QStringLiteral("Tfrmcekekle"), [&](QDialog& dialog) {
        Driver w(dialog);
        const QString title = QStringLiteral("Uyarı");
        w.find<QLineEdit>(QStringLiteral("edt_alacakli"))->clear();
        // The message is announced before the key is pressed, since it comes up and is answered
        // while the press is being handled.
        b.fake.messages.expect(QStringLiteral("Alacaklı adı boş geçilemez. Lütfen doldurunuz."), title,
                               MsgIcon::Information);
        w.press(Qt::Key_F5, QStringLiteral("edt_alacakli"));
        // After a refusal the focus is on the box that has to be filled.
        QCOMPARE(w.focusedName(), QStringLiteral("edt_alacakli"));
        w.type(QStringLiteral("edt_alacakli"), QStringLiteral("x"));
        b.fake.messages.expect(QStringLiteral("Hesap Sahibi boş geçilemez. Lütfen doldurunuz."), title,
                               MsgIcon::Information);
        w.press(Qt::Key_F5);
        QCOMPARE(w.focusedName(), QStringLiteral("edt_hesapsahibi"));
        w.type(QStringLiteral("edt_hesapsahibi"), QStringLiteral("y"));
        b.fake.messages.expect(QStringLiteral("Tutar bölümü boş geçilemez. Lütfen doldurunuz."), title,
                               MsgIcon::Information);
        w.press(Qt::Key_F5);
        // More than the money type holds: refused, not stored wrapped round.
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->setText(QStringLiteral("99999999999999999"));
        // At 10000 raw units to the lira, this amount needs about 10 to the 21st, while 64 bits
        // hold about 9.2 times 10 to the 18th.
        b.fake.messages.expect(QStringLiteral("Tutar çok büyük. En fazla 999.999.999.999,99 olabilir."), title,
                               MsgIcon::Information);
        w.press(Qt::Key_F5);
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->setText(QStringLiteral("5"));
        w.find<QComboBox>(QStringLiteral("cmbox_durumu"))->setEditText(QString());
        b.fake.messages.expect(QStringLiteral("Çekin Durumu bölümü boş geçilemez. Lütfen doldurunuz."), title,
                               MsgIcon::Information);
        w.press(Qt::Key_F5);
        // None of the five refusals left a row behind.
        QCOMPARE(b.count(QStringLiteral("tblcek")), 0);

        // Issued: the workshop holds the account; its states.
        w.find<QRadioButton>(QStringLiteral("rdbtn_verilen"))->setChecked(true);
        // Changing the kind swaps the two parties: the typed "x" and "y" are gone, the payee is
        // empty and the company is now the account holder.
        QCOMPARE(text(w, "edt_alacakli"), QString());
        QCOMPARE(text(w, "edt_hesapsahibi"), QStringLiteral("OTO KARVOLA"));
        auto* states = w.find<QComboBox>(QStringLiteral("cmbox_durumu"));
        // The state list is filled anew for the kind and its first entry is chosen, so the state
        // emptied above is valid again.
        QCOMPARE(states->count(), 3);
        QCOMPARE(states->itemText(0), QStringLiteral("Ödenmedi"));
        QCOMPARE(states->currentText(), QStringLiteral("Ödenmedi"));
        w.type(QStringLiteral("edt_alacakli"), QStringLiteral("lastikçi"));
        // Any text typed in the state box is stored.
        states->setEditText(QStringLiteral("Bankada"));
        // The amount of 5 was set before the kind changed and isn't typed again, so it has to
        // outlast the change for this store to succeed.
        w.press(Qt::Key_F5);
    });
    b.d.click(QStringLiteral("btn_cekekle"));
    // The payee is turned into capitals, but the state is stored just as typed. The row has id 1,
    // as the refused tries used none.
    QCOMPARE(b.stored(QStringLiteral("tblcek"), QStringLiteral("CekTuru, Alacakli, HesapSahibi, Durumu"), 1),
             QStringLiteral("Verilen|LASTİKÇİ|OTO KARVOLA|Bankada"));
    QCOMPARE(b.count(QStringLiteral("tblkasa")), 0);
    b.check();
}

void ChequeBookTest::correctionThenCancelLeavesAnEmptyEntry()
{
    Book b;
    b.cheque(QStringLiteral("Verilen"), QStringLiteral("2026-12-20"), 500, QStringLiteral("OTO KARVOLA"),
             QStringLiteral("Ödenmedi"), QStringLiteral("LASTİKÇİ"));
    b.open();
    QStringList seen;
    // This handler serves both openings below, the correction and then the new entry, and seen
    // holds what the latest one showed.
    b.onModal(QStringLiteral("Tfrmcekekle"), [&](QDialog& dialog) {
        Driver w(dialog);
        // The radio button's state is kept as "1" or "0" so that it fits in the list of texts.
        seen = {QString::number(w.find<QRadioButton>(QStringLiteral("rdbtn_verilen"))->isChecked()),
                text(w, "edt_alacakli"),
                text(w, "edt_hesapsahibi"),
                text(w, "mnyedt_tutar"),
                w.find<QDateEdit>(QStringLiteral("dtpvadetarihi"))->text(),
                w.find<QComboBox>(QStringLiteral("cmbox_durumu"))->currentText()};
        w.press(Qt::Key_Escape);
    });
    b.select(0);
    b.item("mn_duzelt")->trigger();
    QCOMPARE(seen, (QStringList {"1", "LASTİKÇİ", "OTO KARVOLA", "500,00", "20.12.2026", "Ödenmedi"}));
    b.book.prepareMenu();
    b.d.click(QStringLiteral("btn_cekekle"));
    // The cancelled correction leaves nothing behind: the new entry starts as a received cheque
    // with the defaults, not with the issued cheque's values.
    QCOMPARE(seen, (QStringList {"0", "OTO KARVOLA", "", "0,00", "16.12.2026", "Tahsil Edilmedi"}));
    QCOMPARE(b.count(QStringLiteral("tblcek")), 1);

    // A saved correction rewrites the row, closes, and writes no cash row.
    b.onModal(QStringLiteral("Tfrmcekekle"), [&](QDialog& dialog) {
        Driver w(dialog);
        // Ticked on purpose: a correction ignores it, which the empty cash table below shows.
        // Otherwise each correction would book the cheque in the cash table again.
        w.find<QCheckBox>(QStringLiteral("chkbox_kasa"))->setChecked(true);
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->setText(QStringLiteral("750"));
        w.press(Qt::Key_F5);
        // Read straight after F5, before the wrapper round this handler could close the dialog
        // itself. A "0" thus means that the store closed it, unlike for a new cheque.
        seen = {QString::number(dialog.isVisible())};
    });
    b.item("mn_duzelt")->trigger();
    QCOMPARE(seen, QStringList {"0"});
    QCOMPARE(b.count(QStringLiteral("tblcek")), 1);
    // The row keeps its id and kind, and only the amount moves from 500 to 750 lira, 7500000 raw.
    QCOMPARE(b.stored(QStringLiteral("tblcek"), QStringLiteral("Tutar, CekTuru"), 1),
             QStringLiteral("7500000|Verilen"));
    QCOMPARE(b.count(QStringLiteral("tblkasa")), 0);
    // The issued total follows at once, without the book being opened again.
    QCOMPARE(b.totals()[1], money("750,00"));
    b.check();
}

void ChequeBookTest::failingCashRowKeepsTheEntry()
{
    Book b;
    // Only inserts into the cash table are refused, so storing the cheque alone would still work.
    // That is what makes the half-done case possible.
    b.breakTable(QStringLiteral("tblkasa"));
    b.open();
    b.onModal(QStringLiteral("Tfrmcekekle"), [&](QDialog& dialog) {
        Driver w(dialog);
        w.type(QStringLiteral("edt_hesapsahibi"), QStringLiteral("ali"));
        w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->setText(QStringLiteral("100"));
        w.find<QCheckBox>(QStringLiteral("chkbox_kasa"))->setChecked(true);
        w.press(Qt::Key_F5);
        // No message was announced here, so the list of shown ones is read instead. The error has
        // to carry the database's own words.
        QCOMPARE(b.fake.messages.shown().size(), size_t(1));
        QCOMPARE(b.fake.messages.shown()[0].icon, MsgIcon::Error);
        QVERIFY(b.fake.messages.shown()[0].text.contains(QStringLiteral("disk dolu")));
        // The boxes keep what was typed, for another try.
        QCOMPARE(text(w, "edt_hesapsahibi"), QStringLiteral("ALİ"));
    });
    b.d.click(QStringLiteral("btn_cekekle"));
    // The cheque and its cash row are stored together or not at all: with the cash row refused,
    // the cheque mustn't stay either.
    QCOMPARE(b.count(QStringLiteral("tblcek")), 0);
    QCOMPARE(b.count(QStringLiteral("tblkasa")), 0);
}

void ChequeBookTest::picksOnlyInAMode()
{
    Book b;
    b.cheque(QStringLiteral("Alınan"), QStringLiteral("2026-12-20"), 500, QStringLiteral("A"));
    Picks target;
    // The mode and the target are set before the window opens and hold for that opening only.
    b.book.setGelen(QStringLiteral("Tahsilat"), &target);
    b.open();
    b.select(0);
    // The signal is sent directly in place of a real double click, so the row has to be made
    // current first.
    emit b.grid()->doubleClicked(b.grid()->currentIndex());
    QCOMPARE(target.got.size(), 1);
    // The description is put together from the due date, while the amount and the id come over as
    // values.
    QCOMPARE(target.got[0].aciklama, QStringLiteral("20.12.2026 Vade Tarihli Çek"));
    QCOMPARE(target.got[0].tutar, Money::fromUnits(500));
    QCOMPARE(target.got[0].paraTipi, QStringLiteral("Çek"));
    QCOMPARE(target.got[0].kimlik, qint64(1));
    // A pick ends the mode and closes the window.
    QVERIFY(!b.book.isVisible());
    QCOMPARE(b.book.gelen(), QString());

    // Opened with a mode and closed without a pick, then without one: no pick.
    b.book.setGelen(QStringLiteral("Ödeme"), &target);
    b.open();
    // Closing without a pick has to drop the mode too. Otherwise the double click in the next
    // opening would still reach the old target.
    b.book.reject();
    b.open();
    b.select(0);
    emit b.grid()->doubleClicked(b.grid()->currentIndex());
    QCOMPARE(target.got.size(), 1);
    // Without a mode the double click hands on nothing and the window stays open.
    QVERIFY(b.book.isVisible());
    b.check();
}

void ChequeBookTest::deletesOneOrAll()
{
    Book b;
    b.cheque(QStringLiteral("Alınan"), QStringLiteral("2026-12-20"), 500, QStringLiteral("A"));
    b.cheque(QStringLiteral("Verilen"), QStringLiteral("2026-12-21"), 300, QStringLiteral("B"));
    b.cheque(QStringLiteral("Verilen"), QStringLiteral("2026-12-22"), 200, QStringLiteral("C"));
    b.open();
    const QString title = QStringLiteral("Silme Onay İşlemi");
    const QString one = QStringLiteral("Bu Çeki Silmek İstediğinize Emin misiniz ?");
    // Row 1 is B, the middle one by due date, so taking the wrong row would show in the names left
    // over.
    b.select(1);
    b.fake.messages.expect(one, title, MsgIcon::Information, MsgAnswer::No);
    b.d.click(QStringLiteral("btn_sil"));
    // Answering No leaves all three cheques in place.
    QCOMPARE(b.count(QStringLiteral("tblcek")), 3);
    b.fake.messages.expect(one, title, MsgIcon::Information, MsgAnswer::Yes);
    b.d.click(QStringLiteral("btn_sil"));
    QCOMPARE(b.column(3), (QStringList {"A", "C"}));

    const QString first = QStringLiteral("Dikkat Çek Defterindeki tüm kayıtlar silinecektir. Bu işlemin geri dönüşü "
                                         "yoktur. Onaylıyor musunuz ?");
    const QString second = QStringLiteral("Tekrar düşün tüm kayıtlar silinecektir. Bu işlemin geri dönüşü yoktur. "
                                          "Onaylıyor musunuz ?");
    b.fake.messages.expect(first, title, MsgIcon::Warning, MsgAnswer::Yes);
    // Deleting all asks twice, and a No to the second question is enough to stop it, so A and C
    // are still there.
    b.fake.messages.expect(second, title, MsgIcon::Warning, MsgAnswer::No);
    b.item("mn_tumunusil")->trigger();
    QCOMPARE(b.count(QStringLiteral("tblcek")), 2);
    // Filtered to one kind, all go all the same.
    b.d.find<QComboBox>(QStringLiteral("cmbox_tur"))->setCurrentText(QStringLiteral("Verilen Çekler"));
    b.fake.messages.expect(first, title, MsgIcon::Warning, MsgAnswer::Yes);
    b.fake.messages.expect(second, title, MsgIcon::Warning, MsgAnswer::Yes);
    b.item("mn_tumunusil")->trigger();
    // Only C was listed under the filter, yet A is gone as well: this item empties the table and
    // doesn't look at what is shown.
    QCOMPARE(b.count(QStringLiteral("tblcek")), 0);
    QCOMPARE(b.totals(), (QStringList {money("0,00"), money("0,00")}));
    b.check();
}

void ChequeBookTest::exportsAndPrintsTheList()
{
    Book b;
    b.cheque(QStringLiteral("Alınan"), QStringLiteral("2026-12-20"), 500, QStringLiteral("ŞÜKRÜ ÇAĞLAR"));
    b.cheque(QStringLiteral("Verilen"), QStringLiteral("2026-12-21"), 300, QStringLiteral("OTO KARVOLA"));
    b.open();
    // The path is given without an ending, and the export adds ".xlsx" itself.
    const QString path = b.folder.file(QStringLiteral("çekler"));
    b.fake.dialogs.saveAnswers.push_back(path);
    b.item("mn_excel")->trigger();
    const QMap<QString, kv::test::XlsxCell> cells = kv::test::xlsxCells(path + QStringLiteral(".xlsx"));
    QCOMPARE(cells.value(QStringLiteral("A1")).text, QStringLiteral("Çek Türü"));
    // Row 1 holds the headings, so the first cheque is in row 2. It has Turkish letters to show
    // that they come through the file unharmed.
    QCOMPARE(cells.value(QStringLiteral("C2")).text, QStringLiteral("ŞÜKRÜ ÇAĞLAR"));
    QCOMPARE(cells.value(QStringLiteral("E2")).text, QStringLiteral("500"));
    // The amount goes out as the number 500, without the lira sign, so a spreadsheet can add it
    // up.
    QVERIFY(cells.value(QStringLiteral("E2")).number);
    // Cancelled: nothing written.
    b.item("mn_excel")->trigger();

    // The list previews without a printer: only printing asks for one.
    b.fake.printers.names.clear();
    b.d.click(QStringLiteral("btn_listeyiyazdir"));
    report::PreviewWindow& preview = b.reports.preview();
    QVERIFY(preview.isVisible());
    // The page's separate texts are joined with line breaks, so each expected text has to stand
    // whole within one of them.
    const QString page = preview.document().texts(0).join(QLatin1Char('\n'));
    for (const QString& expected : {QStringLiteral("Çek Listesi"), QStringLiteral("ŞÜKRÜ ÇAĞLAR"),
                                    QStringLiteral("Alınan Çekler Toplamı : ") + money("500,00"),
                                    QStringLiteral("Verilen Çekler Toplamı : ") + money("300,00")})
        QVERIFY2(page.contains(expected), qPrintable(expected + QStringLiteral(" in ") + page));
    preview.close();
    b.check();
}

// The windows are widgets and need a full QApplication, which this macro sets up.
QTEST_MAIN(ChequeBookTest)
#include "tst_chequebook.moc"
