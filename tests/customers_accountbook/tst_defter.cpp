/*
 * Drives the account book window, Tfrmdefter, through its real widgets, keys and menu actions, and
 * compares what it shows with what the test database holds. Each test builds its own Window, which
 * joins the database fixture, the window and a Driver that finds widgets by object name and types
 * into them. Rows are written through the fixture, a customer is picked, and the results are read
 * back from boxes, grid model or tables. Message boxes and prompts are answered by a fake whose
 * expectations must be registered before the step that raises them. Most tests end with check(),
 * which fails if the fake has noted a problem.
 */
#include "AccountFixture.h"
#include "base/install/AppContext.h"
#include "customers/accountbook/AccountRowsModel.h"
#include "customers/windows/TfrmProgresBar.h"
#include "customers/windows/Tfrmdefter.h"
#include "support/Driver.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QColor>
#include <QDateEdit>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace kv;
using kv::test::AccountFixture;
using kv::test::Driver;

namespace {

// Member order matters: the fixture base is built first because book needs app, and d is built
// last because it drives book. Destruction runs the other way round.
struct Window : AccountFixture {
    Tfrmdefter book {app};
    Driver d {book};

    // Reads memos and one-line boxes alike. The memo lookup yields null when no QPlainTextEdit has
    // that name, and only then is the name looked up as a QLineEdit.
    QString text(const char* name) const
    {
        const QString n = QLatin1String(name);
        if (auto* memo = book.findChild<QPlainTextEdit*>(n)) return memo->toPlainText();
        return d.find<QLineEdit>(n)->text();
    }
    QTableView* grid() const { return d.find<QTableView>(QStringLiteral("DBGrid1")); }
    QAbstractItemModel* model() const { return grid()->model(); }
    // Gives the displayed text, formatted as the user sees it. Null data turns into an empty
    // string, so an empty cell and a missing value look the same here.
    QString cell(int row, int column) const { return model()->index(row, column).data().toString(); }
    QAction* action(const char* name) const { return d.find<QAction>(QLatin1String(name)); }
    // The window must be shown before the customer is picked. Showing it empties the panel and the
    // grid, so the other order would leave the tests looking at a blank book.
    void open(qint64 customer)
    {
        book.show();
        book.customerPicked(customer);
    }
    // QVERIFY2 returns only from this helper, not from the test that called it, so the failure is
    // recorded while the caller runs on. That is why it stands as the last statement of a test.
    void check() const { QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n')))); }
};

// Fills every box of the panel with a different value, so that a swapped pair shows up. Several
// columns feed boxes with other names: Lakabi goes to edt_marka, Telefon to edt_model, Fax to
// edt_ilkkm, TcNo to edt_plaka and Email to edt_motorno.
qint64 fullCustomer(AccountFixture& f)
{
    f.db->exec(QStringLiteral(
            "INSERT INTO tblmusteri (Adi, Soyadi, Lakabi, Telefon, Cep, Fax, TcNo, Email, SasiNo, VergiNo, "
            "VergiDairesi, Firma, Adres, Aciklama, BakimTarihi, YuruyenBakiyeHesapla) VALUES ('AHMET', 'YILMAZ', "
            "'FİAT', 'DOBLO', '(532)111-2233', '125000', '34 ABC 12', 'MTR-9', 'ŞSI-1', '1234567890', 'KADIKÖY', "
            "'YILMAZ OTO', 'MODA CAD.', 'ESKİ NOT', '2027-03-01', 0)"));
    // Must follow the insert directly, as another insert on the same connection would replace the
    // id.
    return f.db->lastInsertId();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A new test needs its declaration
// here, or it is not run.
class DefterTest : public QObject {
    Q_OBJECT
private slots:
    void pickedCustomerFillsThePanel();
    void gridShowsTheRowsInTheirFormats();
    void titleClickSortsOnlyWithACustomer();
    void deleteKeyDeletesTheGridsRow();
    void menuDeletesEveryRow();
    void noteMemoCountsAndSaves();
    void windowMenuSetsAMargin();
    void showingEmptiesExceptForANewAccount();
    void buttonsWaitForTheirWindows();
    void backDatedEntryShowsTheProgressWindow();
    void disabledButtonsDoNotLookWorking();
    void captionsStandLevelWithTheirBoxes();
};

// Checks a customer with all fields and two rows, then switches to one with almost nothing. The
// second half proves that values of the previous customer do not linger in the boxes.
void DefterTest::pickedCustomerFillsThePanel()
{
    Window w;
    const qint64 c = fullCustomer(w);
    w.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 1500);
    w.collection(c, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"), 250);
    w.open(c);
    // The totals follow from the two rows above: 1500 of debt less 250 collected leaves 1250,
    // shown both as the total balance and as the current balance.
    const QList<std::pair<const char*, const char*>> boxes {{"edt_adi", "AHMET"},
                                                            {"edt_soyadi", "YILMAZ"},
                                                            {"edt_model", "DOBLO"},
                                                            {"edt_cep", "(532)111-2233"},
                                                            {"edt_ilkkm", "125000"},
                                                            {"edt_motorno", "MTR-9"},
                                                            {"edt_vergino", "1234567890"},
                                                            {"edt_vergidairesi", "KADIKÖY"},
                                                            {"mm_firma", "YILMAZ OTO"},
                                                            {"mm_adres", "MODA CAD."},
                                                            {"mm_aciklama", "ESKİ NOT"},
                                                            {"edt_plaka", "34 ABC 12"},
                                                            {"edt_marka", "FİAT"},
                                                            {"edt_sasino", "ŞSI-1"},
                                                            {"edt_toplamborc", "1.500,00 ₺"},
                                                            {"edt_toplamtahsilat", "250,00 ₺"},
                                                            {"edt_toplambakiye", "1.250,00 ₺"},
                                                            {"edt_bakiye", "1.250,00 ₺"}};
    for (const auto& [name, value] : boxes) QCOMPARE(w.text(name), QString::fromUtf8(value));
    QVERIFY(w.d.find<QLineEdit>(QStringLiteral("edt_adi"))->isReadOnly());
    // The note is the exception among the customer's fields: it can be edited in place and is
    // saved from the menu, while a box such as edt_adi is read-only.
    QVERIFY(!w.d.find<QPlainTextEdit>(QStringLiteral("mm_aciklama"))->isReadOnly());
    QVERIFY(w.d.find<QLabel>(QStringLiteral("lbl_sonrakibakim"))->isVisible());
    QCOMPARE(w.d.find<QDateEdit>(QStringLiteral("dtp_bakimtarihi"))->text(), QStringLiteral("01.03.2027"));
    QCOMPARE(w.grid()->currentIndex().row(), 1); // the last row

    // A customer without rows or maintenance date.
    const qint64 bare = w.addCustomer(QStringLiteral("BORÇSUZ"));
    w.book.customerPicked(bare);
    QCOMPARE(w.text("edt_adi"), QStringLiteral("BORÇSUZ"));
    QCOMPARE(w.text("edt_plaka"), QString());
    // With a customer open but no rows, the sums read as zero amounts and not as empty text. Empty
    // text is what the window shows when no customer is open.
    for (const char* name : {"edt_toplamborc", "edt_toplamtahsilat", "edt_toplambakiye", "edt_bakiye"})
        QCOMPARE(w.text(name), QStringLiteral("0,00 ₺"));
    // Without a maintenance date the label and the date box disappear together, so no leftover
    // date from the first customer can be read.
    QVERIFY(!w.d.find<QLabel>(QStringLiteral("lbl_sonrakibakim"))->isVisible());
    QVERIFY(!w.d.find<QDateEdit>(QStringLiteral("dtp_bakimtarihi"))->isVisible());
    QCOMPARE(w.model()->rowCount(), 0);
    w.check();
}

// Compares raw stored values with their display text, for a debt, a collection and a row whose
// collected amount is null.
void DefterTest::gridShowsTheRowsInTheirFormats()
{
    Window w;
    const qint64 c = w.addCustomer(QStringLiteral("BURAK"));
    // Written as plain SQL so that each column has a known raw value. Money is stored in
    // ten-thousandths: 12345000 shows as 1.234,50, and times 2.5 it gives 30862500, shown as
    // 3.086,25.
    w.db->exec(
            QStringLiteral(
                    "INSERT INTO tblislem (Islemid, Tarih, Saat, Sikayet, Yapilan, Km, Fiyat, Adet, Borc, Tahsilat, "
                    "OdemeSozuTarihi, Aciklama) VALUES (:c, '2026-12-10', '14:05:09', 'FREN SESİ', 'BALATA', '120500', "
                    "12345000, 2.5, 30862500, 0, '2027-01-15', 'ÖN TAKIM')"),
            {{QStringLiteral("c"), c}});
    w.collection(c, QStringLiteral("2026-12-11"), QStringLiteral("09:00:00"), 1000);
    // The missing last amount is stored as null, not as zero. The two differ on screen: null gives
    // an empty cell, zero gives 0,00 ₺.
    w.addRow(c, QStringLiteral("2026-12-12"), QStringLiteral("09:00:00"), Money::fromUnits(5), std::nullopt);
    // Attached before the customer is loaded, so that the model's change signals during loading,
    // sorting and reloading are checked too. In this mode a broken model rule counts as a test
    // failure.
    QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.open(c);
    // Sorts by debt and then picks the same customer again, which must bring back date order. Were
    // the ascending sort kept, the 3.086,25 debt would not be in row 0 and the comparisons below
    // would fail.
    w.grid()->horizontalHeader()->sectionClicked(AccountRowsModel::Borc);
    w.book.customerPicked(c);

    QStringList titles;
    for (int i = 0; i < w.model()->columnCount(); ++i) titles << w.model()->headerData(i, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList {"Müşteri İsteği/Şikayeti", "Satılan Ürün / Yapılan İş", "Km", "Fiyat", "Miktar",
                                   "Tarih", "Saat", "Borç", "Tahsilat", "Bakiye", "Vade Tarihi", "Açıklama"}));
    // Row 0 is read across all columns, so the order of the values must match the order of the
    // titles above.
    QStringList first;
    for (int i = 0; i < w.model()->columnCount(); ++i) first << w.cell(0, i);
    QCOMPARE(first, (QStringList {"FREN SESİ", "BALATA", "120500", "1.234,50 ₺", "2,5", "10.12.2026", "14:05:09",
                                  "3.086,25 ₺", "0,00 ₺", "3.086,25 ₺", "15.01.2027", "ÖN TAKIM"}));
    // The running balance goes down with the collection: 3.086,25 less 1.000,00 is 2.086,25.
    QCOMPARE(w.cell(1, AccountRowsModel::Bakiye), QStringLiteral("2.086,25 ₺"));
    QCOMPARE(w.cell(2, AccountRowsModel::Tahsilat), QString());

    const QColor green(192, 220, 192);
    const auto background = [&](int row) { return w.model()->index(row, 0).data(Qt::BackgroundRole); };
    QVERIFY(!background(0).isValid()); // a debt
    QCOMPARE(background(1).value<QColor>(), green); // a collection
    // The colour depends on null as well as on the amount. This row holds a debt of 5 and is still
    // green because its collected amount is null, whereas row 0 has a written zero and keeps the
    // default background.
    QCOMPARE(background(2).value<QColor>(), green); // nothing written as collected
    // Sorting uses the raw number and not the formatted text, in which 1.234,50 would be compared
    // character by character.
    QCOMPARE(w.model()->index(0, AccountRowsModel::Fiyat).data(AccountRowsModel::SortRole).toLongLong(), 12345000);
    w.check();
}

// Sends real mouse clicks to the header, first with no customer and then with three rows whose
// order differs by date, by amount and by text.
void DefterTest::titleClickSortsOnlyWithACustomer()
{
    Window w;
    const qint64 c = w.addCustomer(QStringLiteral("CEM"));
    w.addRow(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), Money::fromUnits(300), Money(), std::nullopt,
             QStringLiteral("ZİNCİR"));
    w.addRow(c, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"), Money::fromUnits(20), Money(), std::nullopt,
             QStringLiteral("ÇAMURLUK"));
    // The newest row has the middle amount, so sorting by debt moves it from the last place to the
    // second. That makes the check on the current row meaningful.
    const qint64 last = w.addRow(c, QStringLiteral("2026-12-03"), QStringLiteral("10:00:00"), Money::fromUnits(100),
                                 Money(), std::nullopt, QStringLiteral("AYNA"));
    QHeaderView* header = w.grid()->horizontalHeader();
    // The section position is relative to the header's viewport, which is also the widget being
    // clicked. Five pixels further right lands inside the section and not on its border.
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // The window has to be visible before the clicks so that the header sections have their real
    // positions.
    w.book.show();
    clickTitle(AccountRowsModel::Borc); // nothing loaded: nothing to sort, nothing breaks

    w.book.customerPicked(c);
    clickTitle(AccountRowsModel::Borc);
    // As text, 100,00 would come before 20,00. Finding 20,00 first shows that amounts are compared
    // as numbers.
    QCOMPARE(w.cell(0, AccountRowsModel::Borc), QStringLiteral("20,00 ₺"));
    QCOMPARE(w.cell(2, AccountRowsModel::Borc), QStringLiteral("300,00 ₺"));
    QCOMPARE(w.book.currentSirano(), last); // the same row stays current
    clickTitle(AccountRowsModel::Yapilan);
    QCOMPARE(w.cell(0, AccountRowsModel::Yapilan), QStringLiteral("AYNA"));
    // Comparing by character code would put Ç after Z and make this the last row.
    QCOMPARE(w.cell(1, AccountRowsModel::Yapilan), QStringLiteral("ÇAMURLUK")); // Turkish order: C Ç ... Z
    QCOMPARE(w.cell(2, AccountRowsModel::Yapilan), QStringLiteral("ZİNCİR"));
    w.check();
}

// The same key has two meanings depending on focus: in the note it removes text, in the grid it
// removes a row after a question.
void DefterTest::deleteKeyDeletesTheGridsRow()
{
    Window w;
    const qint64 c = w.addCustomer(QStringLiteral("DERYA"));
    const qint64 first = w.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 100);
    const qint64 second = w.debt(c, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"), 40);
    w.addLineItem(first);
    w.open(c);

    // Delete in the note memo edits the note only.
    w.d.type(QStringLiteral("mm_aciklama"), QStringLiteral("ab"));
    w.d.press(Qt::Key_Backspace);
    w.d.press(Qt::Key_Delete);
    // Both rows are still there, so Delete acts on a row only when the grid has the focus, not
    // from anywhere in the window.
    QCOMPARE(w.rowCount(c), 2);

    // Loading leaves the last row current, so row 0 has to be chosen here or the second debt would
    // be deleted instead.
    w.grid()->selectRow(0);
    // The question opens while the key press is being handled, so its answer has to be waiting
    // before the key is sent.
    w.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    w.d.press(Qt::Key_Delete, QStringLiteral("DBGrid1"));
    QCOMPARE(w.rowCount(c), 1);
    // The row's line items go with it; none may stay behind pointing to a deleted row.
    QCOMPARE(w.lineItems(first), 0);
    // The later balance is recalculated in the database as well as on screen: it was 100 + 40 =
    // 140 and is 40 once the first debt is gone.
    QCOMPARE(w.balance(second), QStringLiteral("40,0000"));
    QCOMPARE(w.model()->rowCount(), 1);
    QCOMPARE(w.cell(0, AccountRowsModel::Bakiye), QStringLiteral("40,00 ₺"));
    QCOMPARE(w.text("edt_toplambakiye"), QStringLiteral("40,00 ₺"));
    w.check();
}

// Clearing the account asks two questions in a row, and both must be answered Yes before anything
// is deleted.
void DefterTest::menuDeletesEveryRow()
{
    Window w;
    const qint64 c = w.addCustomer(QStringLiteral("ECE"));
    for (int i = 1; i <= 3; ++i) w.debt(c, QStringLiteral("2026-12-0%1").arg(i), QStringLiteral("10:00:00"), i);
    w.open(c);
    w.fake.messages.expect(QStringLiteral("Bütün İşlemleri Silmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    w.fake.messages.expect(QStringLiteral("Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    w.action("mn_tumunusil")->trigger();
    QCOMPARE(w.rowCount(c), 0);
    QCOMPARE(w.model()->rowCount(), 0);
    QCOMPARE(w.text("edt_toplamborc"), QStringLiteral("0,00 ₺"));
    QCOMPARE(w.text("edt_adi"), QStringLiteral("ECE")); // the customer stays open

    // With no rows left, deleting a single row gives a notice instead of a question, so no answer
    // is registered for it.
    w.fake.messages.expect(QStringLiteral("Silinecek Kayıt Yok !"), QStringLiteral("Uyarı"), MsgIcon::Information);
    w.action("mn_sil")->trigger();
    w.check();
}

// Typing in the note turns the text to capitals, shows the count of characters left and, through
// the menu, writes the note column alone.
void DefterTest::noteMemoCountsAndSaves()
{
    Window w;
    const qint64 c = w.addCustomer(QStringLiteral("FUNDA"));
    w.open(c);
    auto* remaining = w.d.find<QLabel>(QStringLiteral("lbl_kalankarakter"));
    QVERIFY(!remaining->isVisible());
    w.d.type(QStringLiteral("mm_aciklama"), QStringLiteral("iyi müşteri"));
    QVERIFY(remaining->isVisible());
    // Capitals follow Turkish rules: the small dotted i becomes İ and not I.
    QCOMPARE(w.text("mm_aciklama"), QStringLiteral("İYİ MÜŞTERİ"));
    // The text has 11 characters, and 244 + 11 makes a limit of 255.
    QCOMPARE(remaining->text(), QStringLiteral("Kalan Karakter : 244"));
    w.d.type(QStringLiteral("mm_firma"), QStringLiteral("x")); // the firm memo is typed, never saved
    QCOMPARE(remaining->text(), QStringLiteral("Kalan Karakter : 244"));

    w.action("mn_aciklamakaydet")->trigger();
    // The column name is put into the SQL text because a bound parameter can stand for a value but
    // not for a name. The customer's id is bound as usual.
    const auto stored = [&](const char* column) {
        return w.db->scalar(QStringLiteral("SELECT %1 FROM tblmusteri WHERE Sirano = :s").arg(QLatin1String(column)),
                            {{QStringLiteral("s"), c}});
    };
    QCOMPARE(stored("Aciklama").toString(), QStringLiteral("İYİ MÜŞTERİ"));
    // Still null although an x was typed into the firm memo, so saving the note does not carry the
    // other boxes along.
    QVERIFY(stored("Firma").isNull());
    w.check();
}

// The prompt's answer arrives as text and must be stored as a number in the settings table. No
// customer is needed for this menu entry.
void DefterTest::windowMenuSetsAMargin()
{
    Window w;
    w.book.show();
    w.fake.messages.expectInput(QStringLiteral("İşlem Detay Alt Boşluk Mesafe Değeri"), QStringLiteral("15"));
    w.action("mn_detayaltbosluk")->trigger();
    QCOMPARE(w.db->scalar(QStringLiteral("SELECT DetayAltBosluk FROM tblayar")).toDouble(), 15.0);
    w.check();
}

// Follows the window through three showings: opened and left with Escape, picked while hidden and
// then shown, and run as a dialog that keeps its customer. Each closing must call the callback
// once.
void DefterTest::showingEmptiesExceptForANewAccount()
{
    Window w;
    const qint64 c = w.addCustomer(QStringLiteral("GİZEM"));
    w.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 10);
    int closed = 0;
    w.book.setOnClosed([&] { ++closed; });

    w.open(c);
    QCOMPARE(w.text("edt_adi"), QStringLiteral("GİZEM"));
    w.d.press(Qt::Key_Escape);
    QVERIFY(!w.book.isVisible());
    QCOMPARE(closed, 1);
    // Closing forgets the customer, so whatever has to be read from the window must be read before
    // it closes.
    QVERIFY(!w.book.book().hasCustomer());

    // Picked while hidden, then shown by the main window: starts empty.
    w.book.customerPicked(c);
    w.book.show();
    QCOMPARE(w.text("edt_adi"), QString());
    QCOMPARE(w.model()->rowCount(), 0);
    // Empty, not 0,00 ₺: with no customer there is no sum to show.
    QCOMPARE(w.text("edt_toplambakiye"), QString());
    w.book.close();

    // The add window's hand-over keeps the customer it has just loaded.
    w.book.customerPicked(c);
    QString shownName;
    // Starts at -1 so that a handler that never ran cannot be mistaken for an empty grid.
    int shownRows = -1;
    // Takes the place of the dialog's blocking loop. The name and row count are copied while the
    // window is visible, because closing it drops the customer.
    w.fake.modal.on(QStringLiteral("Tfrmdefter"), [&](QDialog& dialog) {
        dialog.show();
        shownName = w.text("edt_adi");
        shownRows = w.model()->rowCount();
        dialog.close();
        return int(QDialog::Rejected);
    });
    w.book.execKeepingCustomer();
    QCOMPARE(shownName, QStringLiteral("GİZEM"));
    QCOMPARE(shownRows, 1);
    // One from Escape, one from close() after the second showing and one from the dialog run.
    QCOMPARE(closed, 3);
    w.check();
}

// Buttons and menu entries stay disabled until the window they open has been handed over. Once it
// has, the keys and menu entries reach the right one, with a notice when no customer is open.
void DefterTest::buttonsWaitForTheirWindows()
{
    Window w;
    const qint64 c = w.addCustomer(QStringLiteral("HALİL"));
    const qint64 row = w.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 10);
    w.book.show();
    for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton5", "SpeedButton6"})
        QVERIFY2(!w.d.find<QPushButton>(QLatin1String(name))->isEnabled(), name);
    QVERIFY(w.d.find<QPushButton>(QStringLiteral("SpeedButton4"))->isEnabled());
    for (const char* name : {"mn_borcekle", "mn_tahsilatekle", "mn_duzelt", "mn_islemdetay"})
        QVERIFY2(!w.action(name)->isEnabled(), name);
    w.d.press(Qt::Key_F2); // a disabled button's key does nothing
    w.d.press(Qt::Key_F8);

    QStringList opened;
    // Only these four callbacks are set. The others stay empty, and so SpeedButton3 is still
    // disabled after setWindows.
    AccountBookWindows windows;
    windows.finder = [&] { opened << QStringLiteral("finder"); };
    windows.debtEntry = [&] { opened << QStringLiteral("debt"); };
    // The state is read at the moment of the call, which proves that the book is already in Edit
    // when the correction window opens.
    windows.debtCorrection = [&](const AccountRow& r) {
        opened << QStringLiteral("debt correction %1 %2").arg(r.sirano).arg(w.book.book().durum());
    };
    windows.collectionCorrection = [&](const AccountRow&) { opened << QStringLiteral("collection correction"); };
    w.book.setWindows(windows);
    QVERIFY(w.d.find<QPushButton>(QStringLiteral("SpeedButton1"))->isEnabled());
    QVERIFY(!w.d.find<QPushButton>(QStringLiteral("SpeedButton3"))->isEnabled());
    w.d.press(Qt::Key_F1);
    // F2 without a customer must end in this notice and not in the debt window. The list compared
    // at the end shows that it added no entry.
    w.fake.messages.expect(QStringLiteral("Önce \"Müşteri Bul\" butonuna tıklayarak bir müşteri seçiniz."),
                           QStringLiteral("Müşteri Seç"), MsgIcon::Information);
    w.d.press(Qt::Key_F2);
    w.action("mn_borcekle")->trigger(); // the menu entry leaves the check to the entry window
    w.book.customerPicked(c);
    w.d.press(Qt::Key_F2);
    w.action("mn_duzelt")->trigger();
    // F1 gives the finder, the first F2 gives nothing, the menu entry gives the first debt and F2
    // with a customer the second. Correction picks the debt window because the current row is a
    // debt.
    QCOMPARE(opened, (QStringList {"finder", "debt", "debt", QStringLiteral("debt correction %1 Edit").arg(row)}));
    w.check();
}

// A row dated before an existing one changes each balance after it, so the book recalculates and
// reports its steps through the progress window.
void DefterTest::backDatedEntryShowsTheProgressWindow()
{
    Window w;
    const qint64 c = w.addCustomer(QStringLiteral("IRMAK"), true);
    w.debt(c, QStringLiteral("2026-12-10"), QStringLiteral("10:00:00"), 100, Money::fromUnits(100));
    w.open(c);
    // Added to the database after the book was loaded, so the window learns of it only through
    // rowWritten below.
    const qint64 early = w.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 5);
    // The progress window is a child of the book and exists before any recalculation, so it can be
    // inspected after the run although it is hidden again.
    auto* progress = w.book.findChild<TfrmProgresBar*>();
    QVERIFY(progress);
    QVERIFY(progress->windowFlags() & Qt::FramelessWindowHint);

    w.book.book().rowWritten(AccountBook::Change::DebtAdded, early);
    // The maximum is the two rows of the account. The value is back at 0 and the window hidden
    // once rowWritten returns, so the work is finished within that call.
    QCOMPARE(progress->bar()->maximum(), 2);
    QCOMPARE(progress->bar()->value(), 0);
    QVERIFY(!progress->isVisible());
    // By date the new debt of 5 comes first, and the old row's balance goes from 100 to 5 + 100 =
    // 105.
    QCOMPARE(w.cell(1, AccountRowsModel::Bakiye), QStringLiteral("105,00 ₺"));
    QCOMPARE(w.text("edt_bakiye"), QStringLiteral("105,00 ₺"));
    w.check();
}

// Pixels clearly red: the colour of the working buttons' captions.
static int redPixels(QWidget* w)
{
    // grab() paints the widget into a pixmap of its own, so what covers the window on the screen
    // has no influence on the count.
    const QImage image = w->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Red must be strong and both other channels weak. A colour of (200, 40, 40) counts; a
            // light grey of (200, 200, 200) does not, since its green and blue are too high.
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++count;
        }
    return count;
}

// Compares painted pixels, since an isEnabled() check cannot tell whether a disabled button still
// has the red caption of a working one.
void DefterTest::disabledButtonsDoNotLookWorking()
{
    Window w;
    AccountBookWindows windows;
    windows.finder = [] {};
    w.book.setWindows(windows);
    w.book.show();
    auto* print = w.d.find<QPushButton>(QStringLiteral("SpeedButton5"));
    QVERIFY(!print->isEnabled());
    QCOMPARE(redPixels(print), 0);
    // The limit of 20 asks for a real caption and not a few stray pixels, while leaving room for
    // differences in fonts.
    QVERIFY(redPixels(w.d.find<QPushButton>(QStringLiteral("SpeedButton1"))) > 20);
    QVERIFY(redPixels(w.d.find<QPushButton>(QStringLiteral("SpeedButton4"))) > 20);
}

// Checks the laid-out positions of captions and boxes, then that the count of remaining characters
// fits in without pushing other boxes.
void DefterTest::captionsStandLevelWithTheirBoxes()
{
    Window w;
    w.open(fullCustomer(w));
    // Positions are final only after the window has been laid out and exposed; measured earlier,
    // they could be defaults.
    QVERIFY(QTest::qWaitForWindowExposed(&w.book));
    int pairs = 0;
    for (const QLabel* label : w.book.findChild<QWidget*>(QStringLiteral("pnl_musteri"))->findChildren<QLabel*>()) {
        const QWidget* box = label->buddy();
        // Labels without a buddy have no box to line up with, and a hidden box has no meaningful
        // position.
        if (!box || !box->isVisible()) continue;
        ++pairs;
        // A one-line box: the caption's middle on the box's middle; a memo: on its first line.
        const bool memo = qobject_cast<const QPlainTextEdit*>(box) != nullptr;
        // Both heights are relative to the parent, so a label and its box must share one. A box at
        // y 40 with height 24 has its middle at 51; a memo at y 100 with a label 16 high is
        // compared at 108.
        const int boxMiddle = memo ? box->y() + label->height() / 2 : box->geometry().center().y();
        QVERIFY2(qAbs(label->geometry().center().y() - boxMiddle) <= 2,
                 qPrintable(QStringLiteral("%1: %2 / %3")
                                    .arg(label->text())
                                    .arg(label->geometry().center().y())
                                    .arg(boxMiddle)));
    }
    // Guards the loop above: if buddies were lost or boxes hidden, it would compare fewer pairs
    // and still pass. Adding or removing a captioned box means changing this number.
    QCOMPARE(pairs, 16);

    // The remaining count shows without narrowing the right column's boxes.
    auto* motor = w.d.find<QLineEdit>(QStringLiteral("edt_motorno"));
    auto* note = w.book.findChild<QPlainTextEdit*>(QStringLiteral("mm_aciklama"));
    // Measured before typing, because the first character makes the remaining count appear and
    // could squeeze the layout.
    const int before = motor->width();
    w.d.type(QStringLiteral("mm_aciklama"), QStringLiteral("x"));
    auto* remaining = w.d.find<QLabel>(QStringLiteral("lbl_kalankarakter"));
    QVERIFY(remaining->isVisible());
    QCOMPARE(motor->width(), before);
    QCOMPARE(note->width(), w.book.findChild<QPlainTextEdit*>(QStringLiteral("mm_adres"))->width());
    // At least as wide as its size hint, so the text is not cut off.
    QVERIFY(remaining->width() >= remaining->sizeHint().width());
}

// Supplies main() with a QApplication, which widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(DefterTest)
#include "tst_defter.moc"
