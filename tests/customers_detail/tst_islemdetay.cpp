/*
 * Works the line-item window through its own controls, opened from the account book, and compares
 * the grid, the fields, the stock and the stored rows. A test writes its data, calls showBook()
 * and passes its steps to inDetail(), which runs them while the window is open and comes back once
 * it has been left. Messages must be queued before the action that raises them, and check() at the
 * end reports what the fakes found wrong. Adding an item takes stock and deleting a single one
 * gives it back, while changing an item or deleting all of them leaves the stock as it is.
 */
#include "DetailFixture.h"
#include "base/install/AppContext.h"
#include "core/report/PreviewWindow.h"
#include "customers/detail/LineItemsModel.h"
#include "customers/windows/Tfrmdefter.h"
#include "customers/windows/Tfrmislemdetay.h"
#include "support/Driver.h"

#include "core/ui/AmountBox.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

using namespace kv;
using kv::test::DetailFixture;
using kv::test::Driver;

namespace {

// Comes up on closing when the items' total differs from the row's debt. Yes writes the total into
// the row, No closes and keeps the debt, Cancel leaves the window open.
const QString debtQuestion = QStringLiteral(
        "İşlem detay ekranındaki toplam tutar ile Hesap Defteri ekranında girilen işleme ait borç toplamı farklı. "
        "Vadeli satış ekranındaki işlemin borç tutarı güncellensin mi ?");

// The account book with the line-item window behind its "F4-İşlem Detayı", as the program
// wires them, over one customer with a debt row.
struct Window : DetailFixture {
    // Members are built in this order: the window needs the book, the driver needs the window, and
    // the customer must exist before the constructor body writes a row for it.
    Tfrmdefter defter {app};
    Tfrmislemdetay detail {app, defter};
    Driver d {detail};
    qint64 customer = addCustomer(QStringLiteral("AHMET"), true);
    qint64 row = 0;

    Window()
    {
        // The firm's details belong to the printed report; the print test looks for the name.
        db->exec(QStringLiteral("UPDATE tblfirma SET Adi='GÜNEŞ OTO', Telefon='(312)555-1234', VergiNo='1234567890'"));
        // Raw amounts have four decimals, so 10000000 is 1.000,00. The items' total is compared
        // with this debt on closing.
        db->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Saat, Sikayet, Yapilan, Km, Fiyat, Adet, Borc, "
                                "Tahsilat, YuruyenBakiye) VALUES (:c, '2026-12-01', '10:15:00', 'FREN SESİ', 'BAKIM', "
                                "'120500', 10000000, 1, 10000000, 0, 10000000)"),
                 {{QStringLiteral("c"), customer}});
        row = db->lastInsertId();
        AccountBookWindows windows;
        // The book hands over its current row, so the items shown depend on what is selected there
        // when the button is pressed.
        windows.lineItems = [this](const AccountRow& r) { detail.open(r); };
        defter.setWindows(std::move(windows));
    }
    void showBook()
    {
        // Tests write the account's rows before this call, so that picking the customer finds
        // them.
        defter.show();
        defter.customerPicked(customer);
    }
    // Opens the line items of the book's current row; steps run while the window is shown.
    void inDetail(const std::function<void()>& steps)
    {
        // The handler is registered under the window's name and runs in place of the modal loop.
        // Showing and activating the window and processing events come before the steps, which
        // rely on focus and visibility. A failed QCOMPARE inside the steps leaves the steps, not
        // the test around them.
        fake.modal.on(QStringLiteral("Tfrmislemdetay"), [steps](QDialog& dialog) {
            dialog.show();
            dialog.activateWindow();
            QApplication::processEvents();
            steps();
            return int(QDialog::Rejected);
        });
        // This click opens the window, and the steps have run when it returns. That is why they
        // can safely refer to the test's local variables.
        Driver(defter).click(QStringLiteral("SpeedButton6"));
    }
    QString text(const char* name) const
    {
        // The name may belong to a combo box, a memo or a line edit. The first two are tried by
        // type, and what is left is read as a line edit.
        const QString n = QLatin1String(name);
        if (auto* combo = detail.findChild<QComboBox*>(n)) return combo->currentText();
        if (auto* memo = detail.findChild<QPlainTextEdit*>(n)) return memo->toPlainText();
        return d.find<QLineEdit>(n)->text();
    }
    void setText(const char* name, const QString& value)
    {
        // Emptied first, so the result does not depend on what stood in the field.
        d.find<QLineEdit>(QLatin1String(name))->clear();
        d.type(QLatin1String(name), value);
    }
    QTableView* grid() const { return d.find<QTableView>(QStringLiteral("DBGrid1")); }
    // Gives the text as displayed, with separators and currency sign, not the stored value.
    QString cell(int r, int column) const { return grid()->model()->index(r, column).data().toString(); }
    void menu(const char* name) const { d.find<QAction>(QLatin1String(name))->trigger(); }
    // Barcode-less entry of a name, price and quantity, then F5.
    void addItem(const QString& adi, const QString& fiyat, const QString& miktar)
    {
        // The name goes first because finding a product fills in its price, which would replace
        // one typed earlier. The name box is not cleared here, so it has to be empty.
        d.type(QStringLiteral("cbbox_adi"), adi);
        setText("moneyedt_fiyat", fiyat);
        setText("edt_adet", miktar);
        d.press(Qt::Key_F5);
    }
    void expectReturn()
    {
        // Belongs to deleting one item. It is answered with Yes, so the quantity goes back into
        // the stock.
        fake.messages.expect(QStringLiteral("İade alma işlemi gerçekleştirilecek. Ürün işlem detayından silinip, "
                                            "Ürünün miktarı, Mevcut ürünün miktarına eklenecek. İşleme devam "
                                            "edilsin mi ?"),
                             QStringLiteral("Güncelleme Onay"), MsgIcon::Information, MsgAnswer::Yes);
    }
    void expectDebtQuestion(MsgAnswer answer)
    {
        fake.messages.expect(debtQuestion, QStringLiteral("Uyarı"), MsgIcon::Warning, answer);
    }
};

} // namespace

class IslemDetayTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheBooksRow();
    void lookUpsFillNameAndPrice_data();
    void lookUpsFillNameAndPrice();
    void addingTakesStockAndDeletingGivesItBack();
    void refusedAdditionKeepsTheFields();
    void updateModeChangesTheItemWithoutStock();
    void closingWithADifferentTotalAsksOnce();
    void closingWithoutItemsNeverAsks();
    void cellsTypedInTheGridAreStored();
    void taxControlsKeepTheirStateAndPrint();
};

// Follows one opening from start to end: the window shows the items of the book's row and no
// others, starts with default fields, and is empty again after closing.
void IslemDetayTest::opensOnTheBooksRow()
{
    Window w;
    w.product(QStringLiteral("YAĞ FİLTRESİ"), 3);
    w.product(QStringLiteral("ANTFRİZ"), 3);
    // A second row with an item of its own. If items were not filtered by row, the grid would show
    // two and the total would be 12.
    const qint64 other = w.debt(w.customer, QStringLiteral("2026-11-01"), QStringLiteral("09:00:00"), 5);
    w.item(other, QStringLiteral("BAŞKA SATIRIN"), 1, 5);
    w.item(w.row, QStringLiteral("BU SATIRIN"), 2, 7);
    w.showBook();
    w.inDetail([&] {
        QCOMPARE(w.detail.windowTitle(), QStringLiteral("İşlem Detay"));
        QCOMPARE(w.text("edt_mussikayet"), QStringLiteral("FREN SESİ"));
        QCOMPARE(w.d.find<QDateEdit>(QStringLiteral("dt_tarih"))->text(), QStringLiteral("01.12.2026"));
        QCOMPARE(w.grid()->model()->rowCount(), 1);
        QCOMPARE(w.cell(0, LineItemsModel::Adi), QStringLiteral("BU SATIRIN"));
        QCOMPARE(w.text("edt_tutartoplam"), QStringLiteral("7,00 ₺"));
        const QComboBox* names = w.d.find<QComboBox>(QStringLiteral("cbbox_adi"));
        // The list offers the two products in alphabetical order. Names that stand in items but
        // not in the stock are not offered.
        QCOMPARE(names->count(), 2);
        QCOMPARE(names->itemText(0), QStringLiteral("ANTFRİZ"));
        QCOMPARE(w.text("edt_adet"), QStringLiteral("1"));
        QCOMPARE(w.text("moneyedt_fiyat"), QStringLiteral("0,00"));
        // The barcode box has the focus, so an item can be scanned right after opening.
        QCOMPARE(w.d.focusedName(), QStringLiteral("edt_barkodu"));
        for (const char* name : {"edt_barkodu", "edt_oemno"}) // the grey hints are shown whole
            QVERIFY2(test::hintFits(w.d.find<QLineEdit>(QLatin1String(name))), name);
        QStringList titles;
        for (int i = 0; i < LineItemsModel::ColumnCount; ++i)
            titles << w.grid()->model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList {"Barkodu", "Parça Adı/Yapılan", "Fiyat", "Miktar", "Tutar", "Açıklama"}));
        w.expectDebtQuestion(MsgAnswer::No); // total 7 differs from the debt of 1.000
        w.d.press(Qt::Key_Escape);
    });
    QVERIFY(!w.detail.isVisible());
    QCOMPARE(w.d.find<QComboBox>(QStringLiteral("cbbox_adi"))->count(), 0); // the name list is emptied
    // The window object outlives the closing, so its items must be cleared or they would linger
    // until the next opening.
    QCOMPARE(w.grid()->model()->rowCount(), 0);
    w.check();
}

// "name" and "price" are what the fields must show after typing into "box". Letter case does not
// matter for the OEM number or the name.
void IslemDetayTest::lookUpsFillNameAndPrice_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("price");
    QTest::newRow("barcode") << "edt_barkodu"
                             << "869001"
                             << "FREN BALATASI"
                             << "850,00";
    // An unknown barcode leaves the name empty and sets the price to zero, so nothing of an
    // earlier product stays behind.
    QTest::newRow("barcode unknown") << "edt_barkodu"
                                     << "869002"
                                     << ""
                                     << "0,00";
    QTest::newRow("oem") << "edt_oemno"
                         << "oem-77"
                         << "FREN BALATASI"
                         << "850,00";
    QTest::newRow("name typed small") << "cbbox_adi"
                                      << "çamurluk"
                                      << "ÇAMURLUK"
                                      << "1.200,00";
    // Part of a name does not find the product. The text is kept in capitals as a new name, and
    // the price box becomes empty, not 0,00.
    QTest::newRow("name unknown") << "cbbox_adi"
                                  << "çamur"
                                  << "ÇAMUR"
                                  << "";
}

void IslemDetayTest::lookUpsFillNameAndPrice()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, price);
    Window w;
    w.product(QStringLiteral("FREN BALATASI"), 4, 850, QStringLiteral("869001"), QStringLiteral("OEM-77"));
    w.product(QStringLiteral("ÇAMURLUK"), 1, 1200);
    w.showBook();
    w.inDetail([&] {
        // An odd price put in beforehand, so a look-up that failed to replace it would show.
        w.setText("moneyedt_fiyat", QStringLiteral("99"));
        w.d.type(box, typed);
        QCOMPARE(w.text("cbbox_adi"), name);
        QCOMPARE(w.text("moneyedt_fiyat"), price);
        w.setText("edt_adet", QStringLiteral("3"));
        // An empty price counts as zero when the amount is worked out.
        const Money unit = Money::parse(price).value_or(Money());
        // The amount follows the quantity at once: 3 × 850 gives 2.550,00 and 3 × 1.200 gives
        // 3.600,00.
        QCOMPARE(w.text("moneyedt_tutar"), unit.times(3)->toString(2));
        // A quantity that is not a number leaves the amount as it stands.
        w.setText("edt_adet", QStringLiteral(","));
        QCOMPARE(w.text("moneyedt_tutar"), unit.times(3)->toString(2));
        w.d.click(QStringLiteral("bnt_iptal"));
    });
    w.check();
}

// Contrasts the two ways of deleting. Removing one item returns its quantity to the stock, while
// removing all of them does not.
void IslemDetayTest::addingTakesStockAndDeletingGivesItBack()
{
    Window w;
    w.product(QStringLiteral("FİLTRE"), 5, 150, QStringLiteral("111"));
    w.showBook();
    // Watches the model through the additions and deletions below and turns a broken model rule
    // into a test failure. Declared after the window, it is destroyed before the model it watches.
    QAbstractItemModelTester tester(w.grid()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    w.inDetail([&] {
        // The barcode brings the name and the price of 150, so just the quantity and the note are
        // typed.
        w.d.type(QStringLiteral("edt_barkodu"), QStringLiteral("111"));
        w.setText("edt_adet", QStringLiteral("2"));
        w.d.type(QStringLiteral("mm_aciklama"), QStringLiteral("ön"));
        w.d.press(Qt::Key_F5);
        QCOMPARE(w.stock(QStringLiteral("FİLTRE")), 3.0);
        QCOMPARE(w.grid()->model()->rowCount(), 1);
        const QStringList shown {w.cell(0, 0), w.cell(0, 1), w.cell(0, 2), w.cell(0, 3), w.cell(0, 4), w.cell(0, 5)};
        // The note typed as "ön" is kept in capitals, and 2 × 150 gives 300.
        QCOMPARE(shown, (QStringList {"111", "FİLTRE", "150,00 ₺", "2", "300,00 ₺", "ÖN"}));
        QCOMPARE(w.text("edt_tutartoplam"), QStringLiteral("300,00 ₺"));
        // After an addition the fields are back at their defaults and the focus is on the barcode,
        // ready for the next item.
        for (const char* empty : {"edt_barkodu", "edt_oemno", "cbbox_adi", "mm_aciklama"})
            QCOMPARE(w.text(empty), QString());
        QCOMPARE(w.text("edt_adet"), QStringLiteral("1"));
        QCOMPARE(w.text("moneyedt_tutar"), QStringLiteral("0,00"));
        QCOMPARE(w.d.focusedName(), QStringLiteral("edt_barkodu"));

        w.expectReturn();
        w.d.click(QStringLiteral("btn_sil"));
        // The 2 pieces are back: 3 + 2 = 5.
        QCOMPARE(w.stock(QStringLiteral("FİLTRE")), 5.0);
        QCOMPARE(w.grid()->model()->rowCount(), 0);
        QCOMPARE(w.text("edt_tutartoplam"), QStringLiteral("0,00 ₺"));
        w.d.click(QStringLiteral("btn_sil")); // nothing left: nothing asked

        w.addItem(QStringLiteral("FİLTRE"), QStringLiteral("150"), QStringLiteral("2"));
        // İŞÇİLİK is not a product, so it takes no stock and raises no question. The total is 2 ×
        // 150 + 400 = 700.
        w.addItem(QStringLiteral("İŞÇİLİK"), QStringLiteral("400"), QStringLiteral("1"));
        QCOMPARE(w.stock(QStringLiteral("FİLTRE")), 3.0);
        QCOMPARE(w.text("edt_tutartoplam"), QStringLiteral("700,00 ₺"));
        w.fake.messages.expect(QStringLiteral("Bu işleme ait Tüm Kayıtlar silinecek. Bu İşlemin Geri Dönüşü Yoktur. "
                                              "Devam Etmek İstiyor musunuz ?"),
                               QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
        w.d.click(QStringLiteral("Button2"));
        QCOMPARE(w.grid()->model()->rowCount(), 0);
        // The 2 pieces of the deleted item are not returned; with a return this would be 5.
        QCOMPARE(w.stock(QStringLiteral("FİLTRE")), 3.0);
        QCOMPARE(w.text("edt_tutartoplam"), QStringLiteral("0,00 ₺"));
        w.d.click(QStringLiteral("bnt_iptal")); // no items: nothing asked
    });
    QCOMPARE(w.lineItems(w.row), 0);
    w.check();
}

// A refused F5 must leave the fields as typed, so the user can mend the one at fault. Missing
// name, missing stock, unreadable quantity and too large amounts are tried in turn on the same
// window.
void IslemDetayTest::refusedAdditionKeepsTheFields()
{
    Window w;
    w.product(QStringLiteral("AKÜ"), 1, 2000);
    w.showBook();
    w.inDetail([&] {
        w.setText("moneyedt_fiyat", QStringLiteral("10"));
        w.fake.messages.expect(QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"), QStringLiteral("Uyarı"),
                               MsgIcon::Error);
        w.d.press(Qt::Key_F5);
        // The focus moves to the field that has to be filled.
        QCOMPARE(w.d.focusedName(), QStringLiteral("cbbox_adi"));

        // Typing the name finds the product, and its price of 2.000 replaces the 10 typed before.
        w.d.type(QStringLiteral("cbbox_adi"), QStringLiteral("akü"));
        w.setText("edt_adet", QStringLiteral("2"));
        // One piece is in stock and two are asked for. No drops the addition but keeps the fields.
        w.fake.messages.expect(
                QStringLiteral("Satılan ürünün stok durumu bitmiş durumdadır. Yine de satış yapılsın mı?"),
                QStringLiteral("Satış Onay İşlemi"), MsgIcon::Information, MsgAnswer::No);
        w.d.press(Qt::Key_F5);
        QCOMPARE(w.text("cbbox_adi"), QStringLiteral("AKÜ"));
        QCOMPARE(w.text("moneyedt_tutar"), QStringLiteral("4.000,00"));

        w.d.find<QLineEdit>(QStringLiteral("edt_adet"))->clear();
        w.fake.messages.expect(QStringLiteral("Miktar geçerli bir sayı değil. Lütfen düzeltiniz...!"),
                               QStringLiteral("Uyarı"), MsgIcon::Error);
        w.d.press(Qt::Key_F5);
        QCOMPARE(w.d.focusedName(), QStringLiteral("edt_adet"));

        // A product more than an amount holds is told, never stored as a zero amount.
        w.setText("edt_adet", QStringLiteral("2"));
        w.setText("moneyedt_fiyat", QStringLiteral("600.000.000.000"));
        QCOMPARE(w.text("moneyedt_tutar"), QStringLiteral("1.200.000.000.000,00"));
        w.fake.messages.expect(AmountBox::tooLargeMessage(QStringLiteral("Tutar")), QStringLiteral("Uyarı"),
                               MsgIcon::Error);
        w.d.press(Qt::Key_F5);
        w.setText("moneyedt_fiyat", QStringLiteral("9.999.999.999.999.999"));
        // Now the price alone is past the limit, and the message names the price instead of the
        // product of price and quantity.
        w.fake.messages.expect(AmountBox::tooLargeMessage(QStringLiteral("Fiyat")), QStringLiteral("Uyarı"),
                               MsgIcon::Error);
        w.d.press(Qt::Key_F5);
        QCOMPARE(w.grid()->model()->rowCount(), 0);
        w.d.click(QStringLiteral("bnt_iptal"));
    });
    // None of the refused attempts may have touched the stock or stored an item.
    QCOMPARE(w.stock(QStringLiteral("AKÜ")), 1.0);
    QCOMPARE(w.lineItems(w.row), 0);
    w.check();
}

// In update mode the same fields and button rewrite an existing item. The quantity may change, but
// the stock keeps what the addition made of it.
void IslemDetayTest::updateModeChangesTheItemWithoutStock()
{
    Window w;
    w.product(QStringLiteral("FİLTRE"), 5, 150);
    w.showBook();
    w.inDetail([&] {
        w.addItem(QStringLiteral("FİLTRE"), QStringLiteral("150"), QStringLiteral("2"));
        w.addItem(QStringLiteral("İŞÇİLİK"), QStringLiteral("400"), QStringLiteral("1"));
        w.grid()->setCurrentIndex(w.grid()->model()->index(0, 1));
        // Copies the selected item into the fields, sets durum to "Edit" and turns the add button
        // into "Güncelle".
        w.menu("mn_duzenle");
        QCOMPARE(w.detail.durum(), QStringLiteral("Edit"));
        QCOMPARE(w.d.find<QPushButton>(QStringLiteral("btn_ekle"))->text(), QStringLiteral("Güncelle"));
        QCOMPARE(w.text("cbbox_adi"), QStringLiteral("FİLTRE"));
        QCOMPARE(w.text("moneyedt_fiyat"), QStringLiteral("150,00"));
        QCOMPARE(w.text("edt_adet"), QStringLiteral("2"));
        QCOMPARE(w.text("moneyedt_tutar"), QStringLiteral("300,00"));
        QCOMPARE(w.d.focusedName(), QStringLiteral("cbbox_adi"));

        // Moving in the grid meanwhile does not change which item is updated.
        w.grid()->setCurrentIndex(w.grid()->model()->index(1, 1));
        // 4 × 150 = 600, and with the 400 of the other item the total is 1.000.
        w.setText("edt_adet", QStringLiteral("4"));
        w.d.click(QStringLiteral("btn_ekle"));
        QCOMPARE(w.detail.durum(), QString());
        QCOMPARE(w.d.find<QPushButton>(QStringLiteral("btn_ekle"))->text(), QStringLiteral("Ekle"));
        QCOMPARE(w.cell(0, LineItemsModel::Miktar), QStringLiteral("4"));
        QCOMPARE(w.cell(0, LineItemsModel::Tutar), QStringLiteral("600,00 ₺"));
        QCOMPARE(w.cell(1, LineItemsModel::Adi), QStringLiteral("İŞÇİLİK"));
        QCOMPARE(w.text("edt_tutartoplam"), QStringLiteral("1.000,00 ₺"));
        // Still the 5 - 2 of the addition. Taking the 2 further pieces would have left 1.
        QCOMPARE(w.stock(QStringLiteral("FİLTRE")), 3.0);
        QCOMPARE(w.grid()->model()->rowCount(), 2);

        // Closing ends a change left half-done.
        w.menu("mn_duzenle");
        w.d.click(QStringLiteral("bnt_iptal")); // 1.000 equals the debt: nothing asked
    });
    // Without this reset the next opening would start in update mode with an item that is no
    // longer at hand.
    QCOMPARE(w.detail.durum(), QString());
    QCOMPARE(w.d.find<QPushButton>(QStringLiteral("btn_ekle"))->text(), QStringLiteral("Ekle"));
    w.check();
}

// Goes through the three answers to the debt question and checks that Yes carries the new debt
// into every later balance of the account.
void IslemDetayTest::closingWithADifferentTotalAsksOnce()
{
    Window w;
    // The account runs 1.000, then 700 after collecting 300, then 720 after the debt of 20.
    const qint64 collected = w.collection(w.customer, QStringLiteral("2026-12-05"), QStringLiteral("09:00:00"), 300,
                                          Money::fromUnits(700));
    const qint64 last =
            w.debt(w.customer, QStringLiteral("2026-12-09"), QStringLiteral("09:00:00"), 20, Money::fromUnits(720));
    w.showBook();
    Driver book(w.defter);
    // The row under test is not the latest one, so it has to be selected before its items are
    // opened.
    book.find<QTableView>(QStringLiteral("DBGrid1"))->selectRow(0); // the row dated first
    QCOMPARE(w.defter.currentSirano(), w.row);
    w.inDetail([&] {
        // 2 × 600 = 1.200 against a debt of 1.000, so closing has to ask.
        w.addItem(QStringLiteral("BALATA"), QStringLiteral("600"), QStringLiteral("2"));
        w.expectDebtQuestion(MsgAnswer::Cancel);
        w.d.press(Qt::Key_Escape);
        // Cancel stops the closing, and the item already added stays. The next attempt asks again.
        QVERIFY(w.detail.isVisible());
        QCOMPARE(w.text("edt_adet"), QStringLiteral("1")); // the fields are emptied all the same
        QCOMPARE(w.rowMoney(w.row, "Borc"), QStringLiteral("1.000,0000"));
        w.expectDebtQuestion(MsgAnswer::Yes);
        w.d.click(QStringLiteral("bnt_iptal"));
        QVERIFY(!w.detail.isVisible());
    });
    QCOMPARE(w.fake.messages.shown().size(), size_t(2)); // once per closing
    // Yes writes the total into the price as well as the debt.
    QCOMPARE(w.rowMoney(w.row, "Fiyat"), QStringLiteral("1.200,0000"));
    QCOMPARE(w.rowMoney(w.row, "Borc"), QStringLiteral("1.200,0000"));
    QCOMPARE(w.balance(w.row), QStringLiteral("1.200,0000"));
    // 1.200 - 300 = 900, and the last row follows with 900 + 20 = 920.
    QCOMPARE(w.balance(collected), QStringLiteral("900,0000"));
    QCOMPARE(w.balance(last), QStringLiteral("920,0000"));
    QVERIFY(w.trusted(w.customer));
    // The book behind the window is refreshed too: debts of 1.200 + 20, less the 300 collected,
    // give a balance of 920.
    QCOMPARE(book.find<QLineEdit>(QStringLiteral("edt_toplamborc"))->text(), QStringLiteral("1.220,00 ₺"));
    QCOMPARE(book.find<QLineEdit>(QStringLiteral("edt_toplambakiye"))->text(), QStringLiteral("920,00 ₺"));

    // "Hayır" closes and keeps the row's amount.
    w.item(w.row, QStringLiteral("CIVATA"), 1, 5);
    // With the 5 just written the items come to 1.205 against a debt of 1.200, so the question is
    // due again.
    book.find<QTableView>(QStringLiteral("DBGrid1"))->selectRow(0);
    w.inDetail([&] {
        w.expectDebtQuestion(MsgAnswer::No);
        w.d.click(QStringLiteral("bnt_iptal"));
        QVERIFY(!w.detail.isVisible());
    });
    QCOMPARE(w.rowMoney(w.row, "Borc"), QStringLiteral("1.200,0000"));
    w.check();
}

void IslemDetayTest::closingWithoutItemsNeverAsks()
{
    Window w;
    w.db->exec(QStringLiteral("UPDATE tblislem SET Borc = 0"));
    // An empty list sums to 0, which equals the first debt and differs from the second. Both close
    // silently, so it is the lack of items that prevents the question, not equal totals.
    for (int borc : {0, 1000}) {
        // There is no WHERE because this account has a single row.
        w.db->exec(QStringLiteral("UPDATE tblislem SET Borc = :b"),
                   {{QStringLiteral("b"), Money::fromUnits(borc).raw()}});
        w.showBook();
        w.inDetail([&] {
            w.d.press(Qt::Key_Escape);
            QVERIFY(!w.detail.isVisible());
        });
    }
    QVERIFY(w.fake.messages.shown().empty());
    w.check();
}

// Cells edited in the grid are stored without going through the fields above it, and the total
// follows. The stock does not.
void IslemDetayTest::cellsTypedInTheGridAreStored()
{
    Window w;
    w.product(QStringLiteral("FİLTRE"), 5);
    w.item(w.row, QStringLiteral("FİLTRE"), 2, 1000);
    w.showBook();
    w.inDetail([&] {
        QTableView* grid = w.grid();
        // Opens the cell's editor and types key by key, so the editor's own handling of input
        // takes part. A failed QVERIFY leaves this lambda before the missing editor would be used.
        const auto typeInto = [&](int column, const QString& typed) {
            grid->setCurrentIndex(grid->model()->index(0, column));
            grid->edit(grid->currentIndex());
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
            QVERIFY(editor);
            editor->setFocus();
            editor->selectAll();
            for (QChar c : typed) Driver::typeChar(editor, c);
            QTest::keyClick(editor, Qt::Key_Return); // Enter moves on, which ends the edit
        };
        typeInto(LineItemsModel::Miktar, QStringLiteral("3"));
        // The total stays as typed. The item's price is 1.000, so 3 pieces would come to 3.000,
        // yet 900 must remain.
        typeInto(LineItemsModel::Tutar, QStringLiteral("900"));
        typeInto(LineItemsModel::Aciklama, QStringLiteral("iç"));
        QCOMPARE(w.cell(0, LineItemsModel::Miktar), QStringLiteral("3"));
        QCOMPARE(w.cell(0, LineItemsModel::Tutar), QStringLiteral("900,00 ₺"));
        QCOMPARE(w.cell(0, LineItemsModel::Aciklama), QStringLiteral("İÇ"));
        QCOMPARE(w.text("edt_tutartoplam"), QStringLiteral("900,00 ₺"));

        w.fake.messages.expect(QStringLiteral("Tutar geçerli bir sayı değil. Lütfen düzeltiniz...!"),
                               QStringLiteral("Uyarı"), MsgIcon::Error);
        typeInto(LineItemsModel::Tutar, QStringLiteral("9x"));
        // Text that is not a number is refused with a message, and the cell goes back to its last
        // good value.
        QCOMPARE(w.cell(0, LineItemsModel::Tutar), QStringLiteral("900,00 ₺"));
        // 900 against the debt of 1.000.
        w.expectDebtQuestion(MsgAnswer::No);
        w.d.click(QStringLiteral("bnt_iptal"));
    });
    // Read again from the database, so the values are the stored ones and not just those the grid
    // holds.
    const std::vector<LineItem> items = LineItemStore(*w.db).items(w.row);
    QCOMPARE(items.front().miktar, 3.0);
    QCOMPARE(items.front().tutar, Money::fromUnits(900));
    QCOMPARE(items.front().aciklama, QStringLiteral("İÇ"));
    // Raising the quantity from 2 to 3 in the grid took nothing from the stock.
    QCOMPARE(w.stock(QStringLiteral("FİLTRE")), 5.0);
    w.check();
}

// Sets the tax controls in a first opening, prints from there, and finds them unchanged in a
// second opening of the same window.
void IslemDetayTest::taxControlsKeepTheirStateAndPrint()
{
    Window w;
    // The report's top and bottom margins come from these settings, and the preview is checked for
    // the same 25 and 15.
    w.db->exec(QStringLiteral("UPDATE tblayar SET DetayUstBosluk = 25, DetayAltBosluk = 15"));
    w.item(w.row, QStringLiteral("BALATA"), 1, 1000);
    w.showBook();
    // Looks the preview up anew at each call, because it may not exist until printing has been
    // asked for.
    const auto preview = [&] { return w.detail.findChild<report::PreviewWindow*>(QStringLiteral("Tfrmislemrapor")); };
    w.inDetail([&] {
        w.d.find<QCheckBox>(QStringLiteral("chkbox_kdv"))->setChecked(true);
        w.d.find<QSpinBox>(QStringLiteral("spnedt_kdv"))->setValue(8);
        w.d.find<QComboBox>(QStringLiteral("cmbox_kdv"))->setCurrentText(QStringLiteral("Hariçtir"));
        w.d.click(QStringLiteral("Button1"));
        QVERIFY(preview() && preview()->isVisible());
        const report::Document& doc = preview()->document();
        QCOMPARE(doc.pageSetup.top(), 25.0);
        QCOMPARE(doc.pageSetup.bottom(), 15.0);
        const QStringList texts = doc.texts(0);
        // The tax sentence is put together from the controls above: the check box turns it on, 8
        // is the rate and "Hariçtir" its ending. The other texts come from the item, the customer,
        // the account row and the firm.
        for (const char* expected : {"İşlem Detayı", "Fiyatlarımızda % 8 KDV hariçtir.", "BALATA", "AHMET", "FREN SESİ",
                                     "GÜNEŞ OTO", "1.000,00 ₺"})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        preview()->close();
        // The item's 1.000 equals the debt, so closing asks nothing, here and in the second
        // opening.
        w.d.click(QStringLiteral("bnt_iptal"));
    });
    w.inDetail([&] {
        QVERIFY(w.d.find<QCheckBox>(QStringLiteral("chkbox_kdv"))->isChecked());
        QCOMPARE(w.d.find<QSpinBox>(QStringLiteral("spnedt_kdv"))->value(), 8);
        QCOMPARE(w.d.find<QComboBox>(QStringLiteral("cmbox_kdv"))->currentText(), QStringLiteral("Hariçtir"));
        // Without a printer the report is still previewed; only printing it is refused.
        w.fake.printers.names.clear();
        w.menu("mn_yazdir");
        QVERIFY(preview()->isVisible());
        QVERIFY(preview()->document().texts(0).contains(QStringLiteral("BALATA")));
        w.fake.messages.expect(test::NoPrinterReport, QStringLiteral("Yazıcı Uyarısı"), MsgIcon::Information);
        QVERIFY(!preview()->print());
        // The refusal comes before a print dialog is opened.
        QCOMPARE(w.fake.printers.printDialogs, 0);
        preview()->close();
        w.d.click(QStringLiteral("bnt_iptal"));
    });
    w.check();
}

// With Qt Widgets in the build this macro creates a QApplication, which the windows of these tests
// need before they can be built.
QTEST_MAIN(IslemDetayTest)
#include "tst_islemdetay.moc"
