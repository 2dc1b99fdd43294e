// The work order windows driven as a user drives them, from the main window's button.
#include "WorkOrderFixture.h"
#include "base/install/AppContext.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/GridColumns.h"
#include "core/windows/Tfrmmain.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "program/AppWindows.h"
#include "program/WorkOrderWindows.h"
#include "support/Driver.h"
#include "workorders/windows/Tfrmisemirleri.h"
#include "workorders/windows/Tfrmisemirleridetay.h"
#include "workorders/windows/Tfrmisemriekle.h"

#include "core/ui/AmountBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace kv;
using namespace kv::test;

namespace {

// Adds the program's windows and one customer to the fixture. The base class is built first, so
// app exists when the windows take it; on the way out the windows go before app does.
struct Windows : WorkOrderFixture {
    AppWindows windows {app};
    qint64 ali = customer(QStringLiteral("ALİ"), QStringLiteral("(532)123-4567"), true, QStringLiteral("34 ABC 12"));

    Windows()
    {
        // An empty function takes the place of ending the program, so a window that asks for it
        // cannot stop the test run.
        app.setEndProgram([] {});
    }
    Tfrmisemirleri& list() { return windows.workOrders().list(); }
    // Returns the order numbers in the order the list shows them, after its filters, so one
    // comparison checks both selection and sorting.
    QStringList listed()
    {
        QStringList out;
        for (const WorkOrder& o : list().list().shown()) out << o.emirNo;
        return out;
    }
    // Reads a line edit by its object name, which makes these names part of what the tests depend
    // on.
    QString text(QWidget& w, const char* name) { return Driver(w).find<QLineEdit>(QLatin1String(name))->text(); }
};

} // namespace

// A dialog that would block in exec() is handed to a handler registered under its object name. The
// handler plays the user and returns the dialog's result, so it has to be registered before the
// click that opens the dialog. New orders are entered in a window that is not modal, and the tests
// drive that one directly after the click.
class WindowsTest : public QObject {
    Q_OBJECT
private slots:
    void mainButtonOpensTheList();
    void newOrderThroughTheFinder();
    void closingUnsavedGivesTheNumberBack();
    void listBoxesFilterAndDelete();
    void searchBoxesStandOverTheirColumns();
    void detailLinesWithLookUpsAndPosting();
    void printedFormAndList();
};

void WindowsTest::mainButtonOpensTheList()
{
    Windows f;
    QStringList opened;
    f.fake.modal.on(QStringLiteral("Tfrmisemirleri"), [&](QDialog& d) {
        opened << d.objectName();
        return 0;
    });
    for (const char* name : {"btn_hizli_isemirleri", "btn_isemirleri"}) {
        auto* b = f.windows.main().findChild<QToolButton*>(QLatin1String(name));
        // A click on a disabled button does nothing in Qt, so this check tells a disabled button
        // apart from one that opens the wrong window.
        QVERIFY(b && b->isEnabled());
        b->click();
    }
    QCOMPARE(opened, (QStringList {"Tfrmisemirleri", "Tfrmisemirleri"}));
    f.check();
}

void WindowsTest::newOrderThroughTheFinder()
{
    Windows f;
    Tfrmisemirleri& list = f.list();
    list.show();
    QString mode;
    // Stands in for the user in the customer finder: Return in the name box takes the only
    // customer, and 1 reports a choice. The mode is only noted here and compared after the click,
    // because QCOMPARE leaves the function with a plain return, which a lambda that returns a
    // value cannot contain.
    f.fake.modal.on(QStringLiteral("Tfrmmusteribul"), [&](QDialog& d) {
        mode = static_cast<Tfrmmusteribul&>(d).display();
        d.show();
        Driver(d).press(Qt::Key_Return, QStringLiteral("edt_adi"));
        return 1;
    });
    Driver(list).click(QStringLiteral("btn_isemriekle"));
    QCOMPARE(mode, QStringLiteral("isemirleri"));
    Tfrmisemriekle& entry = list.entryWindow();
    // The window is still open after click() has returned, so for a new order it is not modal.
    QVERIFY(entry.isVisible());
    QApplication::processEvents(); // the activation the finder's closing hands back
    Driver e(entry);
    QCOMPARE(f.text(entry, "edt_emirno"), QStringLiteral("EN-1"));
    QCOMPARE(f.text(entry, "edt_adi"), QStringLiteral("ALİ"));
    QCOMPARE(f.text(entry, "edt_plaka"), QStringLiteral("34 ABC 12"));
    QCOMPARE(e.focusedName(), QStringLiteral("edt_km"));
    // A new order cannot be made passive; the box is tried again in the edit step below.
    QVERIFY(!e.find<QCheckBox>(QStringLiteral("DBCheckBox1"))->isEnabled());

    // Nothing typed: refused, still open.
    f.fake.messages.expect(WorkOrderEntry::missingText(), QStringLiteral("Uyarı"), MsgIcon::Information);
    e.click(QStringLiteral("btn_kaydet"));
    QVERIFY(entry.isVisible());

    e.type(QStringLiteral("edt_km"), QStringLiteral("1234567"));
    // The km box puts in thousands separators while the user types, and the text is stored with
    // them.
    QCOMPARE(f.text(entry, "edt_km"), QStringLiteral("1.234.567"));
    e.type(QStringLiteral("mm_sikayet"), QStringLiteral("fren sesi"));
    e.type(QStringLiteral("cmbbox_personel"), QStringLiteral("ömer"));
    // F5 saves as the button does: the window closes and the order appears in the list. Lower case
    // input is stored in Turkish capitals, so the i of "sesi" becomes İ and not I.
    e.press(Qt::Key_F5);
    QVERIFY(!entry.isVisible());
    QCOMPARE(f.listed(), QStringList {"EN-1"});
    const WorkOrder o = list.list().at(0);
    QCOMPARE(o.sikayet, QStringLiteral("FREN SESİ"));
    QCOMPARE(o.km, QStringLiteral("1.234.567"));
    QCOMPARE(o.ilgiliPersonel, QStringLiteral("ÖMER"));
    // The order's time is taken from the fixture's clock, which allows an exact comparison.
    QCOMPARE(o.tarih, f.fake.clock.now());

    // Edit: the same window, modal, "Güncelle", the passive box reaches the order.
    f.fake.modal.on(QStringLiteral("Tfrmisemriekle"), [&](QDialog& d) {
        Driver drv(d);
        d.show();
        // The button's text shows whether the window opened for editing. If not, the handler
        // returns without saving, and the check of pasif after the click fails.
        if (drv.find<QPushButton>(QStringLiteral("btn_kaydet"))->text() != QStringLiteral("Güncelle")) return 0;
        drv.find<QCheckBox>(QStringLiteral("DBCheckBox1"))->setChecked(true);
        drv.click(QStringLiteral("btn_kaydet"));
        return 1;
    });
    Driver(list).click(QStringLiteral("btn_isemriduzenle"));
    // Read from the database and not from the list, which hides the order as soon as it is
    // passive.
    QVERIFY(WorkOrderStore(*f.db).read(o.kimlik)->pasif);
    QCOMPARE(f.listed(), QStringList {}); // passive orders hidden
    Driver(list).find<QCheckBox>(QStringLiteral("chkbox_pasifgizle"))->setChecked(false);
    QCOMPARE(f.listed(), QStringList {"EN-1"});
    f.check();
}

void WindowsTest::closingUnsavedGivesTheNumberBack()
{
    Windows f;
    f.order(f.ali, QStringLiteral("2026-12-01 10:00:00"));
    Tfrmisemirleri& list = f.list();
    list.show();
    // The finder closed without a choice: the entry stays open with no customer.
    f.fake.modal.on(QStringLiteral("Tfrmmusteribul"), [](QDialog&) { return 0; });
    Driver(list).click(QStringLiteral("btn_isemriekle"));
    Tfrmisemriekle& entry = list.entryWindow();
    QCOMPARE(f.text(entry, "edt_emirno"), QStringLiteral("EN-2"));
    Driver e(entry);
    // Km and complaint are filled in so that the missing customer is the only thing left to
    // refuse.
    e.type(QStringLiteral("edt_km"), QStringLiteral("10"));
    e.type(QStringLiteral("mm_sikayet"), QStringLiteral("x"));
    f.fake.messages.expect(WorkOrderEntry::noCustomerText(), QStringLiteral("Uyarı"), MsgIcon::Information);
    e.click(QStringLiteral("btn_kaydet"));
    // The row of the new order is already in the table while its window is open, although saving
    // was refused. Escape has to remove it again, which brings the count back to 1.
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 2);
    e.press(Qt::Key_Escape);
    QVERIFY(!entry.isVisible());
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 1);
    Driver(list).click(QStringLiteral("btn_isemriekle"));
    // The row of EN-2 is gone, but the next order is EN-3. The finder's handler is still
    // registered and again returns no choice. The same entry window is opened a second time, so
    // the reference from above still reads it.
    QCOMPARE(f.text(entry, "edt_emirno"), QStringLiteral("EN-3"));
    entry.close();
    f.check();
}

void WindowsTest::listBoxesFilterAndDelete()
{
    Windows f;
    const qint64 veli = f.customer(QStringLiteral("VELİ"), QStringLiteral("(542)111-2233"));
    f.order(f.ali, QStringLiteral("2026-12-01 10:00:00"), QStringLiteral("FREN"));
    // The last argument makes this order passive, so the list leaves it out when it opens.
    const qint64 second = f.order(veli, QStringLiteral("2026-12-02 10:00:00"), QStringLiteral("YAĞ"), true);
    f.line(second, QStringLiteral("YAĞ"), 4, 10);
    Tfrmisemirleri& list = f.list();
    list.show();
    Driver d(list);
    QCOMPARE(f.listed(), QStringList {"EN-1"});
    d.type(QStringLiteral("edt_cepara"), QStringLiteral("542"));
    QCOMPARE(f.listed(), QStringList {"EN-2"}); // passive, found by the mobile number
    d.find<QLineEdit>(QStringLiteral("edt_cepara"))->clear();
    // Emptying the search box does not bring back the opening state: the passive order stays in
    // the list, and the newer one comes first.
    QCOMPARE(f.listed(), (QStringList {"EN-2", "EN-1"}));
    d.type(QStringLiteral("edt_sikayetara"), QStringLiteral("yağ"));
    QCOMPARE(f.listed(), QStringList {"EN-2"});
    // The grid's model has to follow the filter as shown() does.
    QCOMPARE(d.find<QTableView>(QStringLiteral("DBAdvGrid1"))->model()->rowCount(), 1);

    f.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No);
    d.click(QStringLiteral("btn_isemrisil"));
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 2);
    f.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    d.click(QStringLiteral("btn_isemrisil"));
    // The order that goes is EN-2, the only one the search for "yağ" shows. Its line goes with it,
    // while EN-1 stays in the table and is merely filtered out.
    QCOMPARE(f.count(QStringLiteral("tblisemirleri")), 1);
    QCOMPARE(f.count(QStringLiteral("tblisemirleridetay")), 0);
    QCOMPARE(f.listed(), QStringList {});
    // An empty list: the buttons work on no order.
    d.click(QStringLiteral("btn_isemrisil"));
    // With no order to work on, the buttons return without a question and without a dialog;
    // neither a message nor a handler is registered for them.
    d.click(QStringLiteral("btn_isemridetay"));
    d.click(QStringLiteral("btn_isemriduzenle"));
    f.check();
}

// Each search box stands over the column it searches, follows it when a column is widened or
// the grid scrolled sideways, and names its column while empty: a plate typed over "Plaka"
// searches the plates, not the mobile numbers.
void WindowsTest::searchBoxesStandOverTheirColumns()
{
    // Widened columns are kept: in the test's own configuration folder, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    // Removes widths left by an earlier run, which would change the starting layout.
    QFile::remove(GridColumns::storePath());
    // Declared before the fixture and therefore run after the windows are destroyed, so a file
    // written while they close is removed too. It also runs when a check fails and leaves the test
    // early.
    const auto forget = qScopeGuard([] { QFile::remove(GridColumns::storePath()); });
    Windows f;
    f.order(f.ali, QStringLiteral("2026-12-01 10:00:00"), QStringLiteral("FREN"));
    Tfrmisemirleri& list = f.list();
    list.show();
    Driver d(list);
    auto* grid = d.find<QTableView>(QStringLiteral("DBAdvGrid1"));
    QHeaderView* header = grid->horizontalHeader();
    // Pairs each search box with the index of its column in the grid's header. Moving a column in
    // the grid means changing the number here.
    const std::pair<const char*, int> boxes[] = {{"edt_adiara", 0},    {"edt_soyadiara", 1}, {"edt_cepara", 2},
                                                 {"edt_plakaara", 3},  {"edt_emirnoara", 4}, {"edt_kmara", 5},
                                                 {"edt_sikayetara", 6}};
    // A failed check returns from this lambda only. The test is marked as failed but goes on with
    // the next step, so the text in what names the box and the step.
    const auto check = [&](const char* when) {
        QApplication::processEvents();
        for (const auto& [name, column] : boxes) {
            auto* box = d.find<QLineEdit>(QLatin1String(name));
            const QString what = QStringLiteral("%1 %2").arg(QLatin1String(name), QString::fromUtf8(when));
            QVERIFY2(box->isVisible(), qPrintable(what));
            // Box and header have different parents, so both are mapped to screen coordinates.
            // sectionViewportPosition() already includes the sideways scrolling. One pixel of
            // difference is allowed for position and width.
            const int left = header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(column), 0)).x();
            const int boxLeft = box->mapToGlobal(QPoint(0, 0)).x();
            QVERIFY2(qAbs(boxLeft - left) <= 1, qPrintable(what));
            QVERIFY2(qAbs(box->width() - header->sectionSize(column)) <= 1, qPrintable(what));
            // Right above the titles.
            const int gap = header->mapToGlobal(QPoint(0, 0)).y() - box->mapToGlobal(QPoint(0, box->height())).y();
            QVERIFY2(gap >= 0 && gap <= 12, qPrintable(what));
            QCOMPARE(box->placeholderText(), grid->model()->headerData(column, Qt::Horizontal).toString());
            QVERIFY2(hintFits(box), qPrintable(what));
        }
    };
    check("at first");
    // Widening the first column moves every column to its right by 80 pixels, so this step tests
    // the position of the other boxes as well as the width of the first.
    header->resizeSection(0, header->sectionSize(0) + 80);
    check("after widening Adı");
    header->resizeSection(1, header->sectionSize(1) + 1200); // now wider than the window: it scrolls
    QApplication::processEvents();
    grid->horizontalScrollBar()->setValue(60);
    QApplication::processEvents();
    // A scroll bar limits its value to its range. If the grid had nothing to scroll, the value
    // would stay 0 and the checks below would prove nothing.
    QVERIFY(grid->horizontalScrollBar()->value() > 0);
    for (const auto& [name, column] : boxes) {
        auto* box = d.find<QLineEdit>(QLatin1String(name));
        // Once scrolled, a column can be partly or wholly out of view. Its box may then be hidden
        // or narrower than the column, so only its staying within the column's edges is checked,
        // and not an exact fit.
        if (!box->isVisible()) continue;
        const int left = header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(column), 0)).x();
        const int right = left + header->sectionSize(column);
        const int boxLeft = box->mapToGlobal(QPoint(0, 0)).x();
        QVERIFY2(boxLeft >= left - 1 && boxLeft + box->width() <= right + 1, name);
    }
    // The plate typed over "Plaka" finds the order by its plate.
    d.type(QStringLiteral("edt_plakaara"), QStringLiteral("34 abc"));
    QCOMPARE(f.listed(), QStringList {"EN-1"});
    f.check();
}

void WindowsTest::detailLinesWithLookUpsAndPosting()
{
    Windows f;
    // Two on hand at a price of 150; the three used below make the stock too short.
    f.product(QStringLiteral("YAĞ FİLTRESİ"), 2, 150, QStringLiteral("8690001"), QStringLiteral("OEM-7"));
    const qint64 emir = f.order(f.ali, QStringLiteral("2026-12-10 14:00:00"));
    Tfrmisemirleri& list = f.list();
    list.show();
    bool ran = false;
    // QCOMPARE returns early on failure: the steps return nothing, the handler an answer.
    const auto steps = [&](QDialog& dlg) {
        // Without this mark a dialog that never opened would go unnoticed, since all the checks in
        // these steps would simply not run.
        ran = true;
        dlg.show();
        dlg.activateWindow();
        // Lets the activation take effect, so that the check of the focused box sees the final
        // state.
        QApplication::processEvents();
        Driver d(dlg);
        QCOMPARE(f.text(dlg, "edt_emirno"), QStringLiteral("EN-1"));
        QCOMPARE(f.text(dlg, "edt_musplaka"), QStringLiteral("34 ABC 12"));
        QCOMPARE(f.text(dlg, "edt_tutartoplam"), QStringLiteral("0,00 ₺"));
        QCOMPARE(d.focusedName(), QStringLiteral("edt_barkodu"));
        // A barcode that names no product leaves the other boxes empty.
        d.type(QStringLiteral("edt_barkodu"), QStringLiteral("869"));
        QCOMPARE(d.find<QComboBox>(QStringLiteral("cbbox_adi"))->currentText(), QString());
        // type() adds to what the box holds: "869" and "0001" make 8690001, and only the full
        // barcode finds the product and fills in name, OEM number and price.
        d.type(QStringLiteral("edt_barkodu"), QStringLiteral("0001"));
        QCOMPARE(d.find<QComboBox>(QStringLiteral("cbbox_adi"))->currentText(), QStringLiteral("YAĞ FİLTRESİ"));
        QCOMPARE(f.text(dlg, "edt_oemno"), QStringLiteral("OEM-7"));
        QCOMPARE(f.text(dlg, "moneyedt_fiyat"), QStringLiteral("150,00"));
        // setText() replaces the quantity, where type() would add to it. The amount follows at
        // once: 3 x 150 = 450.
        d.find<QLineEdit>(QStringLiteral("edt_adet"))->setText(QStringLiteral("3"));
        QCOMPARE(f.text(dlg, "moneyedt_tutar"), QStringLiteral("450,00"));
        d.click(QStringLiteral("btn_kaydet"));
        QCOMPARE(f.text(dlg, "edt_tutartoplam"), QStringLiteral("450,00 ₺"));
        // After saving, the boxes are ready for the next line, with the quantity at 1 and not
        // empty.
        QCOMPARE(f.text(dlg, "edt_barkodu"), QString());
        QCOMPARE(f.text(dlg, "edt_adet"), QStringLiteral("1"));

        // Labour: a free name, a price typed, the amount overwritten by hand.
        d.type(QStringLiteral("cbbox_adi"), QStringLiteral("işçilik"));
        QCOMPARE(d.find<QComboBox>(QStringLiteral("cbbox_adi"))->currentText(), QStringLiteral("İŞÇİLİK"));
        d.find<QLineEdit>(QStringLiteral("moneyedt_fiyat"))->setText(QStringLiteral("300,00"));
        QCOMPARE(f.text(dlg, "moneyedt_tutar"), QStringLiteral("300,00"));
        d.find<QLineEdit>(QStringLiteral("moneyedt_tutar"))->setText(QStringLiteral("250,00"));
        // A quantity that is no number stops the save and puts the focus in the quantity box.
        d.find<QLineEdit>(QStringLiteral("edt_adet"))->setText(QStringLiteral("bir"));
        f.fake.messages.expect(QStringLiteral("Miktar geçerli bir sayı değil. Lütfen düzeltiniz...!"),
                               QStringLiteral("Uyarı"), MsgIcon::Error);
        d.click(QStringLiteral("btn_kaydet"));
        QCOMPARE(d.focusedName(), QStringLiteral("edt_adet"));
        // A product more than an amount holds empties the amount and is told, never stored
        // with the amount from before; a price too large is told as such.
        d.find<QLineEdit>(QStringLiteral("edt_adet"))->setText(QStringLiteral("2"));
        d.find<QLineEdit>(QStringLiteral("moneyedt_fiyat"))->setText(QStringLiteral("600.000.000.000"));
        // 2 x 600.000.000.000. The price is accepted by itself, but the amount is above the limit,
        // so the message names Tutar and nothing is saved.
        QCOMPARE(f.text(dlg, "moneyedt_tutar"), QStringLiteral("1.200.000.000.000,00"));
        f.fake.messages.expect(AmountBox::tooLargeMessage(QStringLiteral("Tutar")), QStringLiteral("Uyarı"),
                               MsgIcon::Error);
        d.click(QStringLiteral("btn_kaydet"));
        d.find<QLineEdit>(QStringLiteral("moneyedt_fiyat"))->setText(QStringLiteral("9.999.999.999.999.999"));
        // With the quantity still at 2 the amount would be too large as well, yet the message
        // names the price, so the price is checked first.
        f.fake.messages.expect(AmountBox::tooLargeMessage(QStringLiteral("Fiyat")), QStringLiteral("Uyarı"),
                               MsgIcon::Error);
        d.click(QStringLiteral("btn_kaydet"));
        // None of the three refused saves has changed the total.
        QCOMPARE(f.text(dlg, "edt_tutartoplam"), QStringLiteral("450,00 ₺"));
        d.find<QLineEdit>(QStringLiteral("moneyedt_fiyat"))->setText(QStringLiteral("300,00"));
        d.find<QLineEdit>(QStringLiteral("edt_adet"))->setText(QStringLiteral("1"));
        // The amount has to be set last, because a change of price or quantity calculates it again
        // and would turn the 250 back into 1 x 300. The total becomes 450 + 250 = 700.
        d.find<QLineEdit>(QStringLiteral("moneyedt_tutar"))->setText(QStringLiteral("250,00"));
        d.click(QStringLiteral("btn_kaydet"));
        QCOMPARE(f.text(dlg, "edt_tutartoplam"), QStringLiteral("700,00 ₺"));

        // Editing the second line.
        auto* grid = d.find<QTableView>(QStringLiteral("DBAdvGrid1"));
        QCOMPARE(grid->model()->rowCount(), 2);
        // Row 1 is the second line, the labour. Editing loads it into the same boxes used for
        // adding, and the save button's text shows which of the two is going on.
        grid->setCurrentIndex(grid->model()->index(1, 0));
        d.click(QStringLiteral("btn_duzenle"));
        QCOMPARE(d.find<QPushButton>(QStringLiteral("btn_kaydet"))->text(), QStringLiteral("Güncelle"));
        d.find<QLineEdit>(QStringLiteral("moneyedt_tutar"))->setText(QStringLiteral("200,00"));
        d.click(QStringLiteral("btn_kaydet"));
        QCOMPARE(d.find<QPushButton>(QStringLiteral("btn_kaydet"))->text(), QStringLiteral("Ürün/Hizmet Ekle"));
        // 450 + 200 = 650: the line was replaced. Had it been added as a new one, the total would
        // be 900.
        QCOMPARE(f.text(dlg, "edt_tutartoplam"), QStringLiteral("650,00 ₺"));

        // Posting: 2 on hand, 3 used; Yes leaves -1.
        f.fake.messages.expect(WorkOrderPosting::confirmText(), QStringLiteral("Aktarma Onay İşlemi"),
                               MsgIcon::Information, MsgAnswer::Yes);
        f.fake.messages.expect(WorkOrderPosting::stockText(), QStringLiteral("Satış Onay İşlemi"), MsgIcon::Information,
                               MsgAnswer::Yes);
        // This button posts the order: first the confirmation, then the question about the stock.
        // The second click gets only the message that the order is already posted.
        d.click(QStringLiteral("SpeedButton7"));
        f.fake.messages.expect(WorkOrderPosting::alreadyText(), QStringLiteral("Uyarı"), MsgIcon::Information);
        d.click(QStringLiteral("SpeedButton7"));
    };
    f.fake.modal.on(QStringLiteral("Tfrmisemirleridetay"), [&](QDialog& dlg) {
        // A failed check ends the steps early but not this handler, so the dialog is closed in any
        // case.
        steps(dlg);
        dlg.close();
        return 1;
    });
    Driver(list).click(QStringLiteral("btn_isemridetay"));
    QVERIFY(ran);
    QCOMPARE(f.stock(QStringLiteral("YAĞ FİLTRESİ")), -1.0);
    // The debt is the sum after editing, with the amount of 200 entered by hand and not quantity x
    // price.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Borc FROM tblislem WHERE Yapilan = 'EN-1 NUMARALI İŞ EMRİ'"))
                     .toLongLong(),
             Money::fromUnits(650).raw());
    // Posting copies the lines to the account and leaves them on the order.
    QCOMPARE(WorkOrderStore(*f.db).lines(emir).size(), size_t(2));
    f.check();
}

void WindowsTest::printedFormAndList()
{
    Windows f;
    const qint64 emir = f.order(f.ali, QStringLiteral("2026-12-10 14:00:00"));
    f.order(f.ali, QStringLiteral("2026-12-11 14:00:00"), QStringLiteral("LASTİK"));
    Tfrmisemirleridetay& detail = f.list().detailWindow();
    // Loads the order straight into the window without opening it as a dialog.
    QVERIFY(detail.load(emir));
    Driver d(detail);
    d.find<QCheckBox>(QStringLiteral("chkbox_kdv"))->setChecked(true);
    // The window itself is not shown, so isVisible() would be false here; isVisibleTo() tells
    // whether the box would be visible if it were.
    QVERIFY(d.find<QSpinBox>(QStringLiteral("spnedt_yüzde"))->isVisibleTo(&detail));

    // No lines: the blank form, without the tax note, total or page footer.
    d.click(QStringLiteral("btn_yazdir"));
    QStringList texts = detail.preview().document().texts(0);
    QVERIFY(texts.contains(QStringLiteral("İş Emri Formu")));
    QVERIFY(texts.contains(QStringLiteral("Ürün/Hizmet Adı")));
    // The tax box is ticked, and still the form without lines has no tax note.
    QVERIFY(texts.filter(QStringLiteral("KDV")).isEmpty());
    QVERIFY(!texts.contains(QStringLiteral("1 / 1")));

    // The grid's menu reaches the footer text of the form.
    f.fake.modal.on(QStringLiteral("Tfrmaciklamaayarla"), [](QDialog& note) {
        note.findChild<QPlainTextEdit*>(QStringLiteral("mm_aciklama"))
                ->setPlainText(QStringLiteral("PARÇALAR 1 YIL GARANTİLİDİR."));
        note.findChild<QPushButton*>(QStringLiteral("btn_kaydet"))->click();
        return 0;
    });
    f.fake.messages.expect(
            QStringLiteral("İş Emri Raporunda yer alacak olan açıklama mesajını kaydetmek istiyor musunuz ?"),
            QStringLiteral("Kayıt Onay"), MsgIcon::Information, MsgAnswer::Yes);
    // Triggers the action directly, so no context menu has to be opened, which would wait for
    // input.
    detail.findChild<QAction*>(QStringLiteral("mn_raporaciklama"))->trigger();

    // Goes directly into the database after the window has loaded the order. The form still has to
    // show it, so printing may not rely on the lines read at load time: 2 x 1250 = 2.500.
    f.line(emir, QStringLiteral("BALATA"), 2, 1250);
    // The second entry changes the note to say that tax is not included. The rate of 18 is the one
    // the window holds, as the test sets none.
    d.find<QComboBox>(QStringLiteral("cbbox_kdv"))->setCurrentIndex(1);
    d.click(QStringLiteral("btn_yazdir"));
    // texts is a copy from the earlier form, so it has to be fetched again after printing.
    texts = detail.preview().document().texts(0);
    QVERIFY(texts.contains(QStringLiteral("Fiyatlarımızda % 18 KDV hariçtir.")));
    QVERIFY(texts.contains(QStringLiteral("2.500,00 ₺")));
    QVERIFY(texts.contains(QStringLiteral("EN-1")));
    QVERIFY(texts.contains(QStringLiteral("16:12:2026")));
    QVERIFY(texts.contains(QStringLiteral("1 / 1")));
    QVERIFY(texts.contains(QStringLiteral("PARÇALAR 1 YIL GARANTİLİDİR.")));
    detail.preview().close();

    Tfrmisemirleri& list = f.list();
    list.show();
    // Both orders belong to the same customer and are told apart by the complaint. The printed
    // list has to hold the rows the filter leaves, not the whole table.
    Driver(list).type(QStringLiteral("edt_sikayetara"), QStringLiteral("lastik"));
    Driver(list).click(QStringLiteral("btn_yazdir"));
    texts = list.preview().document().texts(0);
    QVERIFY(texts.contains(QStringLiteral("İş Emri Listesi")));
    QVERIFY(texts.contains(QStringLiteral("LASTİK")));
    QVERIFY(!texts.contains(QStringLiteral("FREN SESİ")));
    list.preview().close();
    f.check();
}

// QTEST_MAIN creates the QApplication before the tests run. The windows built by each fixture need
// it, as Qt cannot create a widget without one.
QTEST_MAIN(WindowsTest)
#include "tst_windows.moc"
