/*
 * Works through the product correction window as a user does, by typing, pressing keys, clicking
 * column titles and answering the fake message boxes, then compares the list, the edit boxes and
 * the database. Showing the window applies the order kept in the settings, a search box replaces
 * the list, and the selected row fills the edit boxes. Saving and deleting act on that selection
 * after a question, so a test registers the answer before it triggers the action. Rows are read
 * back by the ids that Window keeps.
 */
#include "ProductWindow.h"
#include "stock/windows/Tfrmurunduzelt.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <algorithm>

using namespace kv;

namespace {

const QString saveQuestion = QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?");
const QString saveTitle = QStringLiteral("Kayıt Onay İşlemi");
const QString deleteQuestion = QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?");
const QString deleteTitle = QStringLiteral("Silme Onay İşlemi");

// Four products: ŞAFT 300 (OEM X-1), ÇAMURLUK 100, DİSK without barcode (OEM X-2), AKÜ 200.
struct Window : kv::test::ProductWindow<Tfrmurunduzelt> {
    // The initialisers run in this order once the base is built, so the rows are inserted as ŞAFT,
    // ÇAMURLUK, DİSK, AKÜ. That differs from both expected orders below, and a list left in
    // insertion order would fail.
    qint64 saft = addCoded(QStringLiteral("ŞAFT"), QStringLiteral("300"), QStringLiteral("X-1"));
    qint64 camurluk = addCoded(QStringLiteral("ÇAMURLUK"), QStringLiteral("100"));
    qint64 disk = addCoded(QStringLiteral("DİSK"), QString(), QStringLiteral("X-2"));
    qint64 aku = addCoded(QStringLiteral("AKÜ"), QStringLiteral("200"));

    void clickTitle(int column) const
    {
        QHeaderView* header = grid()->horizontalHeader();
        // The mouse event goes to the viewport, which is where a header receives it. The point
        // lies 5 pixels inside the left edge of the section, at half height.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
};

// Turkish alphabetical order. Plain code point order would put Ç after D and list ÇAMURLUK behind
// DİSK.
const QStringList byName {QStringLiteral("AKÜ"), QStringLiteral("ÇAMURLUK"), QStringLiteral("DİSK"),
                          QStringLiteral("ŞAFT")};
// DİSK has no barcode and comes before 100, 200 and 300.
const QStringList byBarcode {QStringLiteral("DİSK"), QStringLiteral("ÇAMURLUK"), QStringLiteral("AKÜ"),
                             QStringLiteral("ŞAFT")};

} // namespace

class UrunDuzeltTest : public QObject {
    Q_OBJECT
private slots:
    void showingListsEveryProductInTheStoredOrder_data();
    void showingListsEveryProductInTheStoredOrder();
    void eachSearchBoxReplacesTheList_data();
    void eachSearchBoxReplacesTheList();
    void menuOrdersAreStoredForTheNextShowing();
    void titleClickOrdersWithoutStoring();
    void saveAsksFirst_data();
    void saveAsksFirst();
    void emptyNameIsRefusedBeforeTheQuestion();
    void renamingToAnotherProductsNameIsAccepted();
    void untouchedBoxesKeepEveryDecimal();
    void saveAfterASearchListsAsTheEmptiedBox();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void barcodeCopyKeysAndCaptions();
};

void UrunDuzeltTest::showingListsEveryProductInTheStoredOrder_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("by name") << QStringLiteral("Adi") << byName;
    QTest::newRow("by barcode") << QStringLiteral("Barkodu") << byBarcode;
    // A setting that names no known order falls back to the barcode order instead of failing or
    // leaving the list unsorted.
    QTest::newRow("unknown value") << QStringLiteral("?") << byBarcode;
}

void UrunDuzeltTest::showingListsEveryProductInTheStoredOrder()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, order);
    Window f;
    // Has to be written before show(), since the test expects the stored order on the first
    // showing.
    f.setSetting(stored);
    f.w.show();
    QCOMPARE(f.shown(), order);
    QCOMPARE(f.focus(), QStringLiteral("edt_barkodara"));
    // The boxes show the first product, in two decimals.
    QCOMPARE(f.text("edt_adi"), order.first());
    QCOMPARE(f.text("edt_adet"), QStringLiteral("1,00"));
    QCOMPARE(f.text("moneyedt_satis"), QStringLiteral("0,00"));
    QCOMPARE(f.text("dt_alistarihi"), QStringLiteral("05.01.2026"));

    // A search, closed and shown again: empty boxes and the whole list.
    f.d.type(QStringLiteral("edt_urunadiara"), QStringLiteral("A"));
    // Escape hides the window but the object lives on, so the search text and the shortened list
    // would still be there if showing did not reset them.
    f.d.press(Qt::Key_Escape);
    QVERIFY(!f.w.isVisible());
    f.w.show();
    QCOMPARE(f.text("edt_urunadiara"), QString());
    QCOMPARE(f.shown(), order);
    f.check();
}

void UrunDuzeltTest::eachSearchBoxReplacesTheList_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("erased"); // characters taken back with Backspace
    QTest::addColumn<QStringList>("found");
    // The text may stand anywhere in the barcode: 00 is in 100, 200 and 300, while 20 in the next
    // row is in 200 alone.
    QTest::newRow("barcode") << QStringLiteral("edt_barkodara") << QStringLiteral("00") << 0
                             << QStringList {QStringLiteral("AKÜ"), QStringLiteral("ÇAMURLUK"), QStringLiteral("ŞAFT")};
    QTest::newRow("barcode exactly") << QStringLiteral("edt_barkodara") << QStringLiteral("20") << 0
                                     << QStringList {QStringLiteral("AKÜ")};
    // Emptying this box does not bring back everything: DİSK, which has no barcode, stays out. The
    // name and OEM boxes below list all four when emptied.
    QTest::newRow("barcode emptied: those with one")
            << QStringLiteral("edt_barkodara") << QStringLiteral("3") << 1
            << QStringList {QStringLiteral("AKÜ"), QStringLiteral("ÇAMURLUK"), QStringLiteral("ŞAFT")};
    QTest::newRow("name, typed small") << QStringLiteral("edt_urunadiara") << QStringLiteral("i") << 0
                                       << QStringList {QStringLiteral("DİSK")};
    QTest::newRow("name in the middle") << QStringLiteral("edt_urunadiara") << QStringLiteral("MURL") << 0
                                        << QStringList {QStringLiteral("ÇAMURLUK")};
    QTest::newRow("name emptied") << QStringLiteral("edt_urunadiara") << QStringLiteral("X") << 1 << byName;
    QTest::newRow("oem") << QStringLiteral("edt_oemara") << QStringLiteral("x-") << 0
                         << QStringList {QStringLiteral("DİSK"), QStringLiteral("ŞAFT")};
    // Three characters typed and three erased leave the box empty, and then AKÜ and ÇAMURLUK are
    // listed too although they have no OEM number.
    QTest::newRow("oem emptied: every product") << QStringLiteral("edt_oemara") << QStringLiteral("x-2") << 3 << byName;
    QTest::newRow("nothing found") << QStringLiteral("edt_barkodara") << QStringLiteral("9") << 0 << QStringList {};
}

void UrunDuzeltTest::eachSearchBoxReplacesTheList()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, erased);
    QFETCH(QStringList, found);
    Window f;
    f.setSetting(QStringLiteral("Adi"));
    f.w.show();
    // An earlier search in another box does not narrow this one.
    const bool nameBox = box == QLatin1String("edt_urunadiara");
    // Narrows the list to ŞAFT through a box other than the tested one. If searches were combined,
    // barcode 20 would find nothing afterwards, because ŞAFT has 300.
    f.d.type(nameBox ? QStringLiteral("edt_barkodara") : QStringLiteral("edt_urunadiara"),
             nameBox ? QStringLiteral("300") : QStringLiteral("ŞAFT"));
    QCOMPARE(f.shown(), QStringList {QStringLiteral("ŞAFT")});
    f.d.type(box, typed);
    for (int i = 0; i < erased; ++i) f.d.press(Qt::Key_Backspace, box);
    QCOMPARE(f.shown(), found);
    // With no row there is no current product, so the edit boxes are empty and both buttons are
    // off. F5 is tried separately because a shortcut does not depend on the button being enabled.
    if (found.isEmpty()) {
        QCOMPARE(f.text("edt_adi"), QString());
        QVERIFY(!f.d.find<QWidget>(QStringLiteral("btn_kaydet"))->isEnabled());
        QVERIFY(!f.d.find<QWidget>(QStringLiteral("btn_sil"))->isEnabled());
        f.d.press(Qt::Key_F5); // nothing to save, nothing asked
    } else {
        QCOMPARE(f.text("edt_adi"), found.first());
    }
    // Counts the rows of the table, not of the list: searching must leave the stored products
    // alone.
    QCOMPARE(f.count(), 4);
    f.check();
}

void UrunDuzeltTest::menuOrdersAreStoredForTheNextShowing()
{
    Window f;
    f.setSetting(QStringLiteral("Adi"));
    f.w.show();
    // DİSK is third by name and first by barcode, so a selection kept by row number would land on
    // another product after the reordering.
    QVERIFY(f.select(QStringLiteral("DİSK")));
    f.trigger("mn_barkodunagoresirala");
    QCOMPARE(f.setting(), QStringLiteral("Barkodu"));
    QCOMPARE(f.shown(), byBarcode);
    QCOMPARE(f.current(), QStringLiteral("DİSK")); // the selection stays on its product

    f.w.hide();
    // The second showing has to take its order from the setting the menu just wrote. The same is
    // then done for the name order, so neither direction passes merely because it is the default.
    f.w.show();
    QCOMPARE(f.shown(), byBarcode);
    f.trigger("mn_adinagoresirala");
    QCOMPARE(f.setting(), QStringLiteral("Adi"));
    QCOMPARE(f.shown(), byName);
    f.w.hide();
    f.w.show();
    QCOMPARE(f.shown(), byName);
    f.check();
}

void UrunDuzeltTest::titleClickOrdersWithoutStoring()
{
    Window f;
    f.setSetting(QStringLiteral("Adi"));
    f.w.show();
    // The first click orders ascending, even on the column the list already runs by; the
    // second reverses.
    f.clickTitle(ProductsModel::Adi);
    QCOMPARE(f.shown(), byName);
    f.clickTitle(ProductsModel::Adi);
    // The second click on the same title gives ŞAFT, DİSK, ÇAMURLUK, AKÜ.
    QStringList reversed = byName;
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(f.shown(), reversed);

    // A search keeps the order; the order applies to what was found.
    f.d.type(QStringLiteral("edt_barkodara"), QStringLiteral("0"));
    // Still descending by name, now without DİSK, whose missing barcode cannot contain a 0.
    QCOMPARE(f.shown(), (QStringList {QStringLiteral("ŞAFT"), QStringLiteral("ÇAMURLUK"), QStringLiteral("AKÜ")}));
    f.clickTitle(ProductsModel::Barkodu);
    QCOMPARE(f.shown(ProductsModel::Barkodu),
             (QStringList {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")}));
    // Sorting by another column in between makes the next click on Barkodu a first click again, so
    // it ascends. Without this step a second click on Barkodu would reverse the list.
    f.clickTitle(ProductsModel::SatisFiyati);
    f.clickTitle(ProductsModel::Barkodu);
    QCOMPARE(f.shown(ProductsModel::Barkodu),
             (QStringList {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300")}));
    QCOMPARE(f.setting(), QStringLiteral("Adi"));
    f.check();
}

void UrunDuzeltTest::saveAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Evet") << static_cast<int>(MsgAnswer::Yes);
    QTest::newRow("Hayır") << static_cast<int>(MsgAnswer::No);
}

void UrunDuzeltTest::saveAsksFirst()
{
    QFETCH(int, answer);
    const bool yes = static_cast<MsgAnswer>(answer) == MsgAnswer::Yes;
    Window f;
    f.w.show();
    // Selection comes before typing, as choosing a row fills the boxes and would overwrite what
    // was typed.
    QVERIFY(f.select(QStringLiteral("ÇAMURLUK")));
    f.retype("edt_barkodu", QStringLiteral("101"));
    f.retype("edt_oemno", QStringLiteral("ön-1"));
    f.retype("edt_adi", QStringLiteral("ön çamurluk"));
    f.retype("edt_adet", QStringLiteral("3,5"));
    f.retype("cmbox_birim", QStringLiteral("takım"));
    // Prices are stored as whole ten-thousandths: 10,125 becomes 101250 and the 15 typed in the
    // next box becomes 150000. The third decimal must survive, so rounding to two places would
    // fail here.
    f.retype("moneyedt_alis", QStringLiteral("10,125"));
    f.retype("moneyedt_satis", QStringLiteral("15"));
    // The expiry is two years later. 2026 has no 29 February, so the expected value is the 28th;
    // no expiry is entered by hand in this test.
    f.setDate("dt_alistarihi", QDate(2024, 2, 29));
    f.d.type(QStringLiteral("edt_alinanyer"), QStringLiteral("depo"));
    f.d.type(QStringLiteral("edt_adres"), QStringLiteral("a-1"));
    // Registered before F5 because the question is asked and answered while the key press is being
    // handled.
    f.fake.messages.expect(saveQuestion, saveTitle, MsgIcon::Information, static_cast<MsgAnswer>(answer));
    f.d.press(Qt::Key_F5);

    const auto stored = [&](const char* column) { return f.column(f.camurluk, QLatin1String(column)); };
    // After No the row must be unchanged, while the box keeps the typed name in capitals, so the
    // user can go on editing.
    if (!yes) {
        QCOMPARE(stored("Adi").toString(), QStringLiteral("ÇAMURLUK"));
        QCOMPARE(stored("Barkodu").toString(), QStringLiteral("100"));
        QCOMPARE(f.text("edt_adi"), QStringLiteral("ÖN ÇAMURLUK")); // what was typed stays
        f.check();
        return;
    }
    const QList<std::pair<const char*, QVariant>> expected {{"Barkodu", QStringLiteral("101")},
                                                            {"OemNo", QStringLiteral("ÖN-1")},
                                                            {"Adi", QStringLiteral("ÖN ÇAMURLUK")},
                                                            {"Adet", 3.5},
                                                            {"Birim", QStringLiteral("TAKIM")},
                                                            {"AlisFiyati", qint64(101250)},
                                                            {"SatisFiyati", qint64(150000)},
                                                            {"AlisTarihi", QStringLiteral("2024-02-29")},
                                                            {"SonKullanmaTarihi", QStringLiteral("2026-02-28")},
                                                            {"AlinanYer", QStringLiteral("DEPO")},
                                                            {"Adres", QStringLiteral("A-1")}};
    for (const auto& [column, value] : expected) QCOMPARE(stored(column), value);
    // The list is expected to stay on the edited product under its new name, and the purchase
    // price shows all three decimals rather than a rounded 10,13.
    QCOMPARE(f.current(), QStringLiteral("ÖN ÇAMURLUK"));
    QCOMPARE(f.text("moneyedt_alis"), QStringLiteral("10,125"));
    QCOMPARE(f.count(), 4);
    f.check();
}

void UrunDuzeltTest::emptyNameIsRefusedBeforeTheQuestion()
{
    Window f;
    f.w.show();
    QVERIFY(f.select(QStringLiteral("AKÜ")));
    f.d.find<QLineEdit>(QStringLiteral("edt_adi"))->clear();
    // This is the one message registered, so the save question must not come up: the name is
    // checked first. The focus then moves to the box that needs filling.
    f.fake.messages.expect(QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"), QStringLiteral("Uyarı"),
                           MsgIcon::Error);
    f.d.click(QStringLiteral("btn_kaydet"));
    QCOMPARE(f.focus(), QStringLiteral("edt_adi"));
    QCOMPARE(f.column(f.aku, QStringLiteral("Adi")).toString(), QStringLiteral("AKÜ"));
    f.check();
}

void UrunDuzeltTest::renamingToAnotherProductsNameIsAccepted()
{
    Window f;
    f.w.show();
    QVERIFY(f.select(QStringLiteral("DİSK")));
    f.retype("edt_adi", QStringLiteral("AKÜ"));
    // Both the name and the barcode now equal those of AKÜ. Correction allows such duplicates, so
    // the count below is 2: AKÜ itself and the former DİSK.
    f.retype("edt_barkodu", QStringLiteral("200"));
    f.fake.messages.expect(saveQuestion, saveTitle, MsgIcon::Information, MsgAnswer::Yes);
    f.d.press(Qt::Key_F5);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM tblstok WHERE Adi = 'AKÜ' AND Barkodu = '200'")).toInt(),
             2);
    QCOMPARE(f.count(), 4);
    f.check();
}

void UrunDuzeltTest::untouchedBoxesKeepEveryDecimal()
{
    Window f;
    // 12345 and 20001 are 1,2345 and 2,0001. If the boxes showed just two decimals, saving without
    // an edit would write back 12300 and 20000.
    f.db->exec(QStringLiteral("UPDATE tblstok SET AlisFiyati = 12345, SatisFiyati = 20001, Adet = 1.125, "
                              "AlisTarihi = NULL, SonKullanmaTarihi = NULL WHERE Kimlik = :k"),
               {{QStringLiteral("k"), f.saft}});
    f.w.show();
    QVERIFY(f.select(QStringLiteral("ŞAFT")));
    QCOMPARE(f.text("moneyedt_alis"), QStringLiteral("1,2345"));
    QCOMPARE(f.text("moneyedt_satis"), QStringLiteral("2,0001"));
    QCOMPARE(f.text("edt_adet"), QStringLiteral("1,125"));
    // Trimmed because a date box without a date may hold blanks instead of an empty text.
    QCOMPARE(f.text("dt_alistarihi").trimmed(), QString());
    f.fake.messages.expect(saveQuestion, saveTitle, MsgIcon::Information, MsgAnswer::Yes);
    f.d.press(Qt::Key_F5);
    QCOMPARE(f.column(f.saft, QStringLiteral("AlisFiyati")).toLongLong(), 12345);
    QCOMPARE(f.column(f.saft, QStringLiteral("SatisFiyati")).toLongLong(), 20001);
    QCOMPARE(f.column(f.saft, QStringLiteral("Adet")).toDouble(), 1.125);
    // Missing dates must stay NULL. A date box that fell back to today would write a purchase
    // date, and with it an expiry, that nobody entered.
    QVERIFY(f.column(f.saft, QStringLiteral("AlisTarihi")).isNull());
    QVERIFY(f.column(f.saft, QStringLiteral("SonKullanmaTarihi")).isNull());
    f.check();
}

void UrunDuzeltTest::saveAfterASearchListsAsTheEmptiedBox()
{
    Window f;
    f.setSetting(QStringLiteral("Adi"));
    f.w.show();
    f.d.type(QStringLiteral("edt_barkodara"), QStringLiteral("300"));
    QCOMPARE(f.shown(), QStringList {QStringLiteral("ŞAFT")});
    // The edit is made while the list is narrowed to one row; saving then clears the search and
    // reads the list again, which must not lose the product being edited.
    f.retype("edt_adet", QStringLiteral("7"));
    f.fake.messages.expect(saveQuestion, saveTitle, MsgIcon::Information, MsgAnswer::Yes);
    f.d.press(Qt::Key_F5);
    QCOMPARE(f.adet(f.saft), 7.0);
    QCOMPARE(f.text("edt_barkodara"), QString());
    // The emptied barcode box lists the products that have a barcode.
    QCOMPARE(f.shown(), (QStringList {QStringLiteral("AKÜ"), QStringLiteral("ÇAMURLUK"), QStringLiteral("ŞAFT")}));
    // ŞAFT was the single row of the search and is the last of three now, so the selection follows
    // the product and not the row number.
    QCOMPARE(f.current(), QStringLiteral("ŞAFT"));
    QCOMPARE(f.text("edt_adet"), QStringLiteral("7,00"));

    // With the OEM box it is every product.
    f.d.type(QStringLiteral("edt_oemara"), QStringLiteral("X-2"));
    // No edit is made before this save. The question comes up all the same, and the list is
    // rebuilt as for any other save.
    f.fake.messages.expect(saveQuestion, saveTitle, MsgIcon::Information, MsgAnswer::Yes);
    f.d.press(Qt::Key_F5);
    QCOMPARE(f.shown(), byName);
    QCOMPARE(f.current(), QStringLiteral("DİSK"));
    f.check();
}

void UrunDuzeltTest::deleteAsksFirst_data()
{
    // Calling the other data function works because the columns and rows go to the table of the
    // test now being prepared.
    saveAsksFirst_data();
}

void UrunDuzeltTest::deleteAsksFirst()
{
    QFETCH(int, answer);
    const bool yes = static_cast<MsgAnswer>(answer) == MsgAnswer::Yes;
    Window f;
    f.setSetting(QStringLiteral("Adi"));
    f.w.show();
    QVERIFY(f.select(QStringLiteral("ÇAMURLUK")));
    f.fake.messages.expect(deleteQuestion, deleteTitle, MsgIcon::Information, static_cast<MsgAnswer>(answer));
    f.d.click(QStringLiteral("btn_sil"));
    // No must be the preselected answer, so that pressing Enter by reflex does not delete the
    // product.
    QCOMPARE(f.fake.messages.defaultsOf(deleteQuestion), QList<MsgAnswer> {MsgAnswer::No});
    // A deleted row gives an invalid QVariant; a row that still exists gives its name.
    QCOMPARE(f.column(f.camurluk, QStringLiteral("Adi")).isValid(), !yes);
    QCOMPARE(f.count(), yes ? 3 : 4);
    QCOMPARE(f.shown().size(), yes ? 3 : 4);
    // The next product takes the deleted one's place.
    QCOMPARE(f.current(), yes ? QStringLiteral("DİSK") : QStringLiteral("ÇAMURLUK"));
    // By name, ÇAMURLUK stands at position 1 and DİSK moves up into it after the deletion. The
    // edit boxes must follow, or a later save would mix the deleted product's data into DİSK.
    QCOMPARE(f.text("edt_adi"), f.current());
    f.check();
}

void UrunDuzeltTest::barcodeCopyKeysAndCaptions()
{
    Window f;
    f.setSetting(QStringLiteral("Adi"));
    f.w.show();
    QCOMPARE(f.w.windowTitle(), QStringLiteral("Ürün Düzelt"));
    QCOMPARE(f.d.find<QLineEdit>(QStringLiteral("edt_barkodara"))->placeholderText(),
             QStringLiteral("Barkoduna göre ara"));
    QCOMPARE(f.d.find<QLineEdit>(QStringLiteral("edt_urunadiara"))->placeholderText(),
             QStringLiteral("Adına göre ara"));
    QCOMPARE(f.d.find<QLineEdit>(QStringLiteral("edt_oemara"))->placeholderText(), QStringLiteral("Oem No'suna göre"));
    // The unit box offers no ready entries in this window; units are typed as free text, as the
    // save test does.
    QCOMPARE(f.d.find<QComboBox>(QStringLiteral("cmbox_birim"))->count(), 0);
    QCOMPARE(f.d.find<QLabel>(QStringLiteral("lbl_tarih"))->text(), QStringLiteral("16.12.2026"));

    QVERIFY(f.select(QStringLiteral("ŞAFT")));
    f.trigger("mn_barkodukopyala");
    QCOMPARE(f.fake.clipboard.value, QStringLiteral("300"));

    // Unsaved changes go when another product is selected.
    f.retype("edt_adi", QStringLiteral("YENİ AD"));
    // No question is registered here, so the unsaved name is dropped silently. Going back to ŞAFT
    // shows the stored name again.
    QVERIFY(f.select(QStringLiteral("AKÜ")));
    QCOMPARE(f.text("edt_adi"), QStringLiteral("AKÜ"));
    QVERIFY(f.select(QStringLiteral("ŞAFT")));
    QCOMPARE(f.text("edt_adi"), QStringLiteral("ŞAFT"));

    f.d.press(Qt::Key_Return, QStringLiteral("edt_barkodu"));
    QCOMPARE(f.focus(), QStringLiteral("edt_oemno"));
    f.d.click(QStringLiteral("bnt_iptal"));
    QVERIFY(!f.w.isVisible());
    // Closing with the button saves nothing and asks nothing.
    QCOMPARE(f.column(f.saft, QStringLiteral("Adi")).toString(), QStringLiteral("ŞAFT"));
    f.check();
}

QTEST_MAIN(UrunDuzeltTest)
#include "tst_urunduzelt.moc"
