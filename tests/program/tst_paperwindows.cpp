// The ways to and from the cheque and note books: the main window's buttons, the
// collection window's picks, the cash book's cheque use and the note's debtor finder.
#include "ProgramFixture.h"
#include "cheques/windows/Tfrmcekdefteri.h"
#include "cheques/windows/Tfrmsenetdefteri.h"
#include "cheques/windows/Tfrmsenetekle.h"
#include "core/windows/Tfrmmain.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "customers/windows/Tfrmtahsilat.h"
#include "program/AppWindows.h"
#include "program/CustomerWindows.h"
#include "program/PaperWindows.h"
#include "support/Driver.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace kv;
using kv::test::Driver;

namespace {

// The rows every test in this file works on. Amounts are stored in ten-thousandths: the first
// cheque's 5000000 is expected on screen as "500,00" and the note's 1230000 as "123,00". Dates,
// names and row order matter, because the expected texts below are built from the first row of
// each book.
struct Fixture : kv::test::ProgramFixture {
    Fixture()
    {
        db->exec(QStringLiteral(
                "UPDATE tblfirma SET Adi='OTO KARVOLA';"
                "INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Adres, Cep) VALUES (7, 'ALİ', 'KAYA', 'ÇARŞI', '(532)111-2233');"
                "INSERT INTO tblcek (CekTuru, KesideTarihi, Tutar, Alacakli, HesapSahibi, Durumu) VALUES "
                "('Alınan', '2026-12-20', 5000000, 'OTO KARVOLA', 'AHMET', 'Tahsil Edilmedi'),"
                "('Verilen', '2026-12-22', 3000000, 'LASTİKÇİ', 'OTO KARVOLA', 'Ödenmedi');"
                "INSERT INTO tblsenet (SenetTuru, OdemeTarihi, Tutar, Alacakli, BorcluAdi, Durumu) VALUES "
                "('Alınan', '2027-01-05', 1230000, 'OTO KARVOLA', 'ZEKİ', 'Ödenmedi')"));
    }
    // The name has to exist in the main window, as the found button is used at once. A modal
    // window opened by the press runs its handler before click() returns, so a test can compare
    // what the handler gathered right after this call.
    void click(const char* button) { windows.main().findChild<QToolButton*>(QString::fromLatin1(button))->click(); }
    // Runs a modal window: shown, handled, closed when the handler left it open.
    void onModal(const char* name, std::function<void(QDialog&)> handle)
    {
        // The handler is copied because it runs later, when the program opens that window.
        // Handlers fill locals of the test by reference and assert nothing themselves: a QCOMPARE
        // inside a lambda would leave just the lambda, and the test would run on.
        fake.modal.on(QString::fromLatin1(name), [handle](QDialog& dialog) {
            dialog.show();
            handle(dialog);
            // A pick may have closed the dialog already. Rejecting it then would overwrite the
            // result that the pick set, and that result is what goes back to the opener.
            if (dialog.isVisible()) dialog.reject();
            return dialog.result();
        });
    }
};

// Emits the view's signal directly, so the row's place on screen does not matter. The current
// index is set first, and the grid needs at least one row, since index(0, 1) of an empty model is
// invalid.
void doubleClickFirst(QDialog& book)
{
    auto* grid = book.findChild<QTableView*>(QStringLiteral("DBGrid1"));
    grid->setCurrentIndex(grid->model()->index(0, 1));
    emit grid->doubleClicked(grid->currentIndex());
}

} // namespace

// Each test builds its own Fixture and registers its own handlers, so none relies on a window or a
// pick left by another.
class PaperWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void mainButtonsOpenTheBooksWithoutAMode();
    void collectionTakesAPickedChequeOrNote();
    void chequeUseGoesToTheCashBook();
    void debtorFromTheCustomerFinder();
    void creditorFromTheSupplierFinder();
};

void PaperWindowsTest::mainButtonsOpenTheBooksWithoutAMode()
{
    Fixture f;
    // Filled in opening order: the cheque book's mode, its two rows, "1" for still visible after
    // the double click, then the note book's mode and its single row.
    QStringList seen;
    f.onModal("kv::Tfrmcekdefteri", [&](QDialog& d) {
        auto& book = static_cast<Tfrmcekdefteri&>(d);
        seen << book.gelen() << QString::number(book.grid()->model()->rowCount());
        doubleClickFirst(d); // no mode: nothing happens
        seen << QString::number(d.isVisible());
    });
    f.onModal("kv::Tfrmsenetdefteri", [&](QDialog& d) {
        seen << static_cast<Tfrmsenetdefteri&>(d).gelen()
             << QString::number(static_cast<Tfrmsenetdefteri&>(d).grid()->model()->rowCount());
    });
    // click() on a disabled button does nothing, so without this check a disabled button would
    // show up merely as an empty list further down.
    QVERIFY(f.windows.main().findChild<QToolButton*>(QStringLiteral("btn_cekdefteri"))->isEnabled());
    f.click("btn_cekdefteri");
    f.click("btn_senetdefteri");
    QCOMPARE(seen, (QStringList {"", "2", "1", "", "1"}));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

void PaperWindowsTest::collectionTakesAPickedChequeOrNote()
{
    Fixture f;
    QStringList filled;
    QString kindFilter;
    QString mode;
    f.onModal("kv::Tfrmcekdefteri", [&](QDialog& d) {
        // The mode has to be read while the book is open, because the end of the test expects it
        // to be empty again.
        mode = static_cast<Tfrmcekdefteri&>(d).gelen();
        kindFilter = d.findChild<QComboBox*>(QStringLiteral("cmbox_tur"))->currentText();
        doubleClickFirst(d);
    });
    f.onModal("kv::Tfrmsenetdefteri", [&](QDialog& d) {
        kindFilter += QLatin1Char('|') + d.findChild<QComboBox*>(QStringLiteral("cmbox_tur"))->currentText();
        doubleClickFirst(d);
    });
    f.onModal("kv::Tfrmtahsilat", [&](QDialog& d) {
        Driver w(d);
        // The press opens the book, whose handler above picks row 0 before this call returns, so
        // the fields can be read at once. The second pick overwrites the same three fields:
        // "500,00" and "Çek" become "123,00" and "Senet".
        w.click(QStringLiteral("btn_cekekle"));
        filled << w.find<QLineEdit>(QStringLiteral("edt_aciklama"))->text()
               << w.find<QLineEdit>(QStringLiteral("Edit2"))->text()
               << w.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->currentText();
        w.click(QStringLiteral("btn_senetdefterindeekle"));
        filled << w.find<QLineEdit>(QStringLiteral("edt_aciklama"))->text()
               << w.find<QLineEdit>(QStringLiteral("Edit2"))->text()
               << w.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->currentText();
    });
    // Three windows nest from here: the collection window runs its handler, and each of its two
    // buttons opens a book inside it. All three handlers must be registered before this call.
    f.windows.customers().collectionWindow().openNew();
    QCOMPARE(mode, QStringLiteral("Tahsilat"));
    QCOMPARE(kindFilter, QStringLiteral("Alınan Çekler|Alınan Senetler"));
    QCOMPARE(filled, (QStringList {"20.12.2026 Vade Tarihli Çek", "500,00", "Çek", "05.01.2027 Ödeme Tarihli Senet",
                                   "123,00", "Senet"}));
    // The mode lasted for that opening only.
    QCOMPARE(f.windows.papers().chequeBook().gelen(), QString());
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

void PaperWindowsTest::chequeUseGoesToTheCashBook()
{
    Fixture f;
    QStringList expense;
    f.onModal("Tfrmcikan", [&](QDialog& d) {
        Driver w(d);
        expense << w.find<QLineEdit>(QStringLiteral("edt_aciklama"))->text()
                << w.find<QLineEdit>(QStringLiteral("edt_cikan"))->text()
                << w.find<QComboBox>(QStringLiteral("cmbox_paratipi"))->currentText();
    });
    f.onModal("kv::Tfrmcekdefteri", [&](QDialog& d) {
        auto* grid = d.findChild<QTableView*>(QStringLiteral("DBGrid1"));
        // Row 0 is AHMET's received cheque, and the menu action works on the current row, so the
        // row is set before the action is triggered.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        d.findChild<QAction*>(QStringLiteral("mn_kullan"))->trigger();
    });
    f.click("btn_cekdefteri");
    QCOMPARE(expense, (QStringList {"AHMET AİT 20.12.2026 TARİHLİ KULLANILAN ÇEK", "500,00", "Çek"}));
    // The cheque's state stays.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Durumu FROM tblcek WHERE Kimlik=1")).toString(),
             QStringLiteral("Tahsil Edilmedi"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

void PaperWindowsTest::debtorFromTheCustomerFinder()
{
    Fixture f;
    QString finderMode;
    QStringList debtor;
    f.onModal("kv::Tfrmmusteribul", [&](QDialog& d) {
        finderMode = static_cast<Tfrmmusteribul&>(d).display();
        // The fixture has one customer, so Return in the untouched name box can choose no other
        // than number 7.
        Driver(d).press(Qt::Key_Return, QStringLiteral("edt_adi"));
    });
    f.onModal("kv::Tfrmsenetekle", [&](QDialog& d) {
        Driver w(d);
        w.click(QStringLiteral("btn_listedenbul"));
        debtor << w.find<QLineEdit>(QStringLiteral("edt_borcluadi"))->text()
               << w.find<QLineEdit>(QStringLiteral("edt_adres"))->text()
               << w.find<QLineEdit>(QStringLiteral("edt_cep"))->text();
        // The finder leaves the focus in "Tutar": the amount typed next is the amount, not
        // keys refused after "0,00".
        d.activateWindow();
        // Activation and focus changes arrive as events. Without handling them here, the focused
        // widget might not yet be the one the finder chose.
        QApplication::processEvents();
        debtor << w.focusedName();
        // The characters go to whatever has the focus, not to the amount box by name, so a wrong
        // focus also shows as a wrong amount. The text is read before leaving the box and is
        // therefore the bare "1500".
        for (QChar c : QStringLiteral("1500")) Driver::typeChar(w.focused(), c);
        debtor << w.find<QLineEdit>(QStringLiteral("mnyedt_tutar"))->text();
    });
    f.onModal("kv::Tfrmsenetdefteri", [&](QDialog& d) { Driver(d).click(QStringLiteral("btn_senetekle")); });
    f.click("btn_senetdefteri");
    QCOMPARE(finderMode, QStringLiteral("senet"));
    QCOMPARE(debtor, (QStringList {"ALİ KAYA", "ÇARŞI", "(532)111-2233", "mnyedt_tutar", "1500"}));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

// An issued note is payable to a supplier: "Listeden Bul" opens the supplier finder in mode
// "senet" and the choice fills the creditor.
void PaperWindowsTest::creditorFromTheSupplierFinder()
{
    Fixture f;
    f.db->exec(QStringLiteral("INSERT INTO tbltedarikci (Kimlik, Adi) VALUES (5, 'BOYACI ÇELİK')"));
    QString creditor;
    bool finderShown = false;
    f.onModal("kv::Tfrmtedarikcibul", [&](QDialog& d) {
        finderShown = true;
        Driver w(d);
        // Lower-case "boy" has to find the upper-case "BOYACI ÇELİK", so the search must ignore
        // case.
        w.type(QStringLiteral("edt_adi"), QStringLiteral("boy"));
        w.click(QStringLiteral("btn_sec"));
    });
    f.onModal("kv::Tfrmsenetekle", [&](QDialog& d) {
        Driver w(d);
        // The kind is switched before the list button is pressed, because it decides which finder
        // opens: the supplier finder here, the customer finder in the test above.
        w.find<QRadioButton>(QStringLiteral("rdbtn_verilen"))->setChecked(true);
        w.click(QStringLiteral("btn_listedenbul"));
        creditor = w.find<QLineEdit>(QStringLiteral("edt_alacakli"))->text();
    });
    f.onModal("kv::Tfrmsenetdefteri", [&](QDialog& d) { Driver(d).click(QStringLiteral("btn_senetekle")); });
    f.click("btn_senetdefteri");
    // Checked before the name, so that a finder that never opened is told apart from one that
    // opened and filled in nothing.
    QVERIFY(finderShown);
    QCOMPARE(creditor, QStringLiteral("BOYACI ÇELİK"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join('\n')));
}

QTEST_MAIN(PaperWindowsTest)
#include "tst_paperwindows.moc"
