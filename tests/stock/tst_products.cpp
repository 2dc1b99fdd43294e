/*
 * Tests the product code below the windows: default expiry, checks and storing of typed input, the
 * searchable and sortable list, the stored order setting, box texts and the grid model. Typed text
 * enters as a ProductInput, ProductSaving turns it into a stored row or a problem naming a box,
 * and ProductList reads rows back for ProductsModel to format. Each test works on a data file of
 * its own and checks the outcome through the fixture's SQL or the list. In the list tests, open()
 * sets the first order before any search, and refresh() or reload() follows a change made
 * elsewhere.
 */
#include "ProductFixture.h"
#include "stock/products/ProductInput.h"
#include "stock/products/ProductList.h"
#include "stock/products/ProductOrder.h"
#include "stock/products/ProductSaving.h"
#include "stock/products/ProductsModel.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <limits>

using namespace kv;
using kv::test::ProductFixture;

namespace {

// An input that passes every check as long as adi is filled and unused, so a test can spoil one
// field and know that the problem comes from it. The texts are what a user would type, with a
// decimal comma; the fields not set here stay empty.
ProductInput typed(const QString& adi, const QString& barkodu = QString())
{
    ProductInput in;
    in.barkodu = barkodu;
    in.adi = adi;
    in.adet = QStringLiteral("1");
    in.birim = QStringLiteral("ADET");
    in.alisFiyati = QStringLiteral("0,0000");
    in.satisFiyati = QStringLiteral("0,0000");
    in.alisTarihi = QDate(2026, 12, 16);
    in.sonKullanmaTarihi = QDate(2028, 12, 16);
    return in;
}

// Names in list order, so comparing them checks the search and the sorting at once. The field
// position is the same for each row and is looked up once.
QStringList names(const ProductList& list)
{
    QStringList out;
    const int adi = list.fieldIndex(QStringLiteral("Adi"));
    for (int i = 0; i < list.count(); ++i) out << list.valueAt(i, adi).toString();
    return out;
}

} // namespace

class ProductsTest : public QObject {
    Q_OBJECT
private slots:
    void expiryIsTwoYearsOnClampedToTheMonth_data();
    void expiryIsTwoYearsOnClampedToTheMonth();
    void entryChecksRunInOrder_data();
    void entryChecksRunInOrder();
    void entryStoresEveryField();
    void correctionNeedsANameButNoUniqueness();
    void missingRowIsReportedNotIgnored();
    void searchesReplaceTheList_data();
    void searchesReplaceTheList();
    void typedWildcardsAreOrdinaryCharacters();
    void orderFollowsTheStoredSetting_data();
    void orderFollowsTheStoredSetting();
    void reorderingAndRereadingKeepTheSearch();
    void boxTextsNeverRoundAStoredValue_data();
    void boxTextsNeverRoundAStoredValue();
    void gridShowsFormattedValuesApartFromSortValues();
};

// Two years on keeps day and month where that date exists. 29 February 2024 has no counterpart in
// 2026 and falls back to the 28th, but 28 February 2026 stays the 28th in 2028 and does not move
// to the leap year's last day.
void ProductsTest::expiryIsTwoYearsOnClampedToTheMonth_data()
{
    QTest::addColumn<QDate>("bought");
    QTest::addColumn<QDate>("expiry");
    QTest::newRow("year end") << QDate(2023, 12, 31) << QDate(2025, 12, 31);
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QDate(2026, 2, 28);
    QTest::newRow("ordinary day") << QDate(2026, 12, 16) << QDate(2028, 12, 16);
    QTest::newRow("into a leap February") << QDate(2026, 2, 28) << QDate(2028, 2, 28);
}

void ProductsTest::expiryIsTwoYearsOnClampedToTheMonth()
{
    QFETCH(QDate, bought);
    QFETCH(QDate, expiry);
    QCOMPARE(defaultExpiry(bought), expiry);
}

// Rows with two mistakes at once pin the order of the checks: empty name, then known barcode, then
// known name, then quantity. An empty message means the product is accepted, and the box is then
// ignored.
void ProductsTest::entryChecksRunInOrder_data()
{
    QTest::addColumn<QString>("adi");
    QTest::addColumn<QString>("barkodu");
    QTest::addColumn<QString>("adet");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("box");
    const QString nameEmpty = ProductProblem::nameEmpty().text;
    const QString barcodeExists = ProductProblem::barcodeExists().text;
    const QString nameExists = ProductProblem::nameExists().text;
    const int adiBox = static_cast<int>(ProductBox::Adi);
    const int barkoduBox = static_cast<int>(ProductBox::Barkodu);
    // FREN BALATASI exists with barcode 8690001.
    QTest::newRow("no name, known barcode")
            << QString() << QStringLiteral("8690001") << QStringLiteral("1") << nameEmpty << adiBox;
    // Spaces alone count as no name, although spaces are otherwise part of a name, as the trailing
    // space row below shows.
    QTest::newRow("only spaces") << QStringLiteral("   ") << QString() << QStringLiteral("1") << nameEmpty << adiBox;
    QTest::newRow("known barcode and name") << QStringLiteral("FREN BALATASI") << QStringLiteral("8690001")
                                            << QStringLiteral("1") << barcodeExists << barkoduBox;
    QTest::newRow("known barcode, new name") << QStringLiteral("YENİ") << QStringLiteral("8690001")
                                             << QStringLiteral("1") << barcodeExists << barkoduBox;
    QTest::newRow("new barcode, known name")
            << QStringLiteral("FREN BALATASI") << QStringLiteral("999") << QStringLiteral("1") << nameExists << adiBox;
    QTest::newRow("no barcode, known name")
            << QStringLiteral("FREN BALATASI") << QString() << QStringLiteral("1") << nameExists << adiBox;
    // The name is in use and a lone comma is no number; the name has to be reported, since it is
    // checked first.
    QTest::newRow("known name, bad quantity")
            << QStringLiteral("FREN BALATASI") << QString() << QStringLiteral(",") << nameExists << adiBox;
    QTest::newRow("bad quantity") << QStringLiteral("YENİ") << QString() << QStringLiteral(",")
                                  << QStringLiteral("Miktar geçerli bir sayı değil. Lütfen düzeltiniz...!")
                                  << static_cast<int>(ProductBox::Adet);
    // An empty quantity is an error and is not taken as 0, unlike an empty purchase price, which
    // entryStoresEveryField() expects to be stored as 0.
    QTest::newRow("empty quantity") << QStringLiteral("YENİ") << QString() << QString()
                                    << QStringLiteral("Miktar geçerli bir sayı değil. Lütfen düzeltiniz...!")
                                    << static_cast<int>(ProductBox::Adet);
    // The name differs by a trailing space: another product, as the sale windows see it.
    QTest::newRow("name with a trailing space")
            << QStringLiteral("FREN BALATASI ") << QString() << QStringLiteral("1") << QString() << 0;
    // The fixture already holds BARKODSUZ without a barcode. Uniqueness applies only to barcodes
    // that are filled in, so a second product without one is accepted.
    QTest::newRow("no barcode twice") << QStringLiteral("YENİ") << QString() << QStringLiteral("2,5") << QString() << 0;
}

// Starts from two products, one with a barcode and one without, and tries to add a third. The row
// count tells whether anything was written: 3 after success, still 2 after a problem.
void ProductsTest::entryChecksRunInOrder()
{
    QFETCH(QString, adi);
    QFETCH(QString, barkodu);
    QFETCH(QString, adet);
    QFETCH(QString, message);
    QFETCH(int, box);
    ProductFixture f;
    f.addCoded(QStringLiteral("FREN BALATASI"), QStringLiteral("8690001"));
    f.add(QStringLiteral("BARKODSUZ"));
    ProductSaving saving(*f.db);
    ProductInput in = typed(adi, barkodu);
    in.adet = adet;

    const ProductSaving::Added added = saving.addNew(in);
    // The accepted rows end here; the checks below read added.problem, which is empty for them.
    if (message.isEmpty()) {
        QVERIFY(!added.problem);
        QVERIFY(added.kimlik > 0);
        QCOMPARE(f.count(), 3);
        return;
    }
    QVERIFY(added.problem);
    QCOMPARE(added.problem->text, message);
    // The box travels through the test data as an int, so the enum is cast for the comparison.
    QCOMPARE(static_cast<int>(added.problem->box), box);
    QCOMPARE(f.count(), 2);
}

// Fills each box with a value of its own, so that two swapped columns would show. The dot groups
// thousands and the comma starts the decimals.
void ProductsTest::entryStoresEveryField()
{
    ProductFixture f;
    ProductSaving saving(*f.db);
    ProductInput in;
    in.barkodu = QStringLiteral("8690526");
    in.oemNo = QStringLiteral("04465-0K240");
    in.adi = QStringLiteral("ÖN BALATA");
    in.adet = QStringLiteral("1.250,5");
    in.birim = QStringLiteral("TAKIM");
    in.alisFiyati = QStringLiteral("1.234,5678");
    // Means two thousand, not two: the dot is a grouping mark, so the stored value is 2000 x 10000
    // = 20000000.
    in.satisFiyati = QStringLiteral("2.000");
    in.alisTarihi = QDate(2024, 2, 29);
    in.sonKullanmaTarihi = QDate(2026, 2, 28);
    in.alinanYer = QStringLiteral("ŞAHİN OTO");
    in.adres = QStringLiteral("RAF 3");
    const qint64 k = saving.addNew(in).kimlik;

    // Values as the data file holds them: prices as whole ten-thousandths, so 1.234,5678 becomes
    // 12345678, the quantity as a real number, and dates as ISO text.
    const QList<std::pair<const char*, QVariant>> expected {{"Barkodu", QStringLiteral("8690526")},
                                                            {"OemNo", QStringLiteral("04465-0K240")},
                                                            {"Adi", QStringLiteral("ÖN BALATA")},
                                                            {"Adet", 1250.5},
                                                            {"Birim", QStringLiteral("TAKIM")},
                                                            {"AlisFiyati", qint64(12345678)},
                                                            {"SatisFiyati", qint64(20000000)},
                                                            {"AlisTarihi", QStringLiteral("2024-02-29")},
                                                            {"SonKullanmaTarihi", QStringLiteral("2026-02-28")},
                                                            {"AlinanYer", QStringLiteral("ŞAHİN OTO")},
                                                            {"Adres", QStringLiteral("RAF 3")}};
    for (const auto& [column, value] : expected) QCOMPARE(f.column(k, QLatin1String(column)), value);

    // Empty optional boxes are stored empty, not as blank text.
    ProductInput bare = typed(QStringLiteral("SADE"));
    // The price has no empty state in the table: a cleared box is stored as 0, while the optional
    // texts become NULL.
    bare.alisFiyati.clear();
    const qint64 b = saving.addNew(bare).kimlik;
    for (const char* column : {"Barkodu", "OemNo", "AlinanYer", "Adres"})
        QVERIFY2(f.column(b, QLatin1String(column)).isNull(), column);
    QCOMPARE(f.column(b, QStringLiteral("AlisFiyati")).toLongLong(), 0);
}

// Correcting a product runs in two steps, a check that converts the input and a store that writes
// it. Only the conversion problems and the empty name stop it; a name or barcode that another
// product has is allowed here, in contrast to addNew().
void ProductsTest::correctionNeedsANameButNoUniqueness()
{
    ProductFixture f;
    f.addCoded(QStringLiteral("FREN BALATASI"), QStringLiteral("8690001"));
    const qint64 other = f.addCoded(QStringLiteral("SİLECEK"), QStringLiteral("8690002"));
    ProductSaving saving(*f.db);

    const ProductConversion empty = saving.checkCorrection(typed(QString()));
    QVERIFY(empty.problem);
    QCOMPARE(empty.problem->text, ProductProblem::nameEmpty().text);

    const ProductConversion c =
            saving.checkCorrection(typed(QStringLiteral("FREN BALATASI"), QStringLiteral("8690001")));
    // Has to hold before c.product is dereferenced in the next step.
    QVERIFY(!c.problem);
    // The check never learns which product is being corrected; the id is given only here. The row
    // is changed in place, so the count stays at 2 although both products now have the same name
    // and barcode.
    saving.storeCorrection(other, *c.product);
    QCOMPARE(f.column(other, QStringLiteral("Adi")).toString(), QStringLiteral("FREN BALATASI"));
    QCOMPARE(f.column(other, QStringLiteral("Barkodu")).toString(), QStringLiteral("8690001"));
    QCOMPARE(f.count(), 2);

    ProductInput badPrice = typed(QStringLiteral("SİLECEK"));
    // Five decimals do not fit into ten-thousandths. The input is refused rather than rounded to
    // 12,3457.
    badPrice.satisFiyati = QStringLiteral("12,34567");
    const ProductConversion bad = saving.checkCorrection(badPrice);
    QVERIFY(bad.problem);
    QCOMPARE(bad.problem->text, QStringLiteral("Satış Fiyatı geçerli bir sayı değil. Lütfen düzeltiniz...!"));
    QCOMPARE(bad.problem->box, ProductBox::SatisFiyati);
    // A price beyond what an amount holds is told as such, not as a typing error.
    badPrice.satisFiyati = QStringLiteral("1.000.000.000.000.000");
    // 10^15 units are 10^19 ten-thousandths, above the 64-bit limit of about 9.22 x 10^18.
    const ProductConversion large = saving.checkCorrection(badPrice);
    QVERIFY(large.problem);
    QCOMPARE(large.problem->text, QStringLiteral("Satış Fiyatı çok büyük. En fazla 922.337.203.685.477,58 olabilir."));
    // The largest amount, 9223372036854775807 ten-thousandths, which is exactly the highest
    // qint64. It has to pass, so the limit itself is still allowed.
    badPrice.satisFiyati = QStringLiteral("922.337.203.685.477,5807");
    const ProductConversion largest = saving.checkCorrection(badPrice);
    QVERIFY(!largest.problem);
    QCOMPARE(largest.product->satisFiyati, Money::fromRaw(std::numeric_limits<qint64>::max()));
}

// Removing or updating a product that is already gone throws instead of quietly changing no rows,
// so a caller learns that its list is out of date.
void ProductsTest::missingRowIsReportedNotIgnored()
{
    ProductFixture f;
    const qint64 k = f.add(QStringLiteral("GİDEN"));
    ProductStore store(*f.db);
    store.remove(k);
    QVERIFY_THROWS_EXCEPTION(db::DbError, store.remove(k));
    Product p;
    p.kimlik = k;
    p.adi = QStringLiteral("GİDEN");
    // The update must not bring the product back as a new row either, which the final count of 0
    // confirms.
    QVERIFY_THROWS_EXCEPTION(db::DbError, store.update(p));
    QCOMPARE(f.count(), 0);
}

// Each row names the field searched, the typed part and the products expected in name order. The
// search kind is carried as an int and cast back in the test.
void ProductsTest::searchesReplaceTheList_data()
{
    QTest::addColumn<int>("by");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    const auto s = [](ProductList::Search by) { return static_cast<int>(by); };
    // AKÜ 12V (barcode 8690012, OEM A-12), AKÜ 60A (8690060, no OEM), FAR AMPULÜ (no barcode, OEM H7-12)
    QTest::newRow("barcode part") << s(ProductList::Search::Barkodu) << QStringLiteral("0012")
                                  << QStringList {QStringLiteral("AKÜ 12V")};
    // An emptied barcode search still hides products whose barcode is NULL, so FAR AMPULÜ is
    // missing. The emptied OEM search further down differs: it brings back all three, including
    // the one without an OEM number.
    QTest::newRow("barcode emptied: those with a barcode")
            << s(ProductList::Search::Barkodu) << QString()
            << QStringList {QStringLiteral("AKÜ 12V"), QStringLiteral("AKÜ 60A")};
    QTest::newRow("name part") << s(ProductList::Search::Adi) << QStringLiteral("AKÜ")
                               << QStringList {QStringLiteral("AKÜ 12V"), QStringLiteral("AKÜ 60A")};
    QTest::newRow("name in the middle") << s(ProductList::Search::Adi) << QStringLiteral("AMP")
                                        << QStringList {QStringLiteral("FAR AMPULÜ")};
    QTest::newRow("name is case-exact") << s(ProductList::Search::Adi) << QStringLiteral("akü") << QStringList {};
    // The part may stand anywhere in the number: 12 is found in A-12 and in H7-12.
    QTest::newRow("oem part") << s(ProductList::Search::OemNo) << QStringLiteral("12")
                              << QStringList {QStringLiteral("AKÜ 12V"), QStringLiteral("FAR AMPULÜ")};
    QTest::newRow("oem emptied: every product")
            << s(ProductList::Search::OemNo) << QString()
            << QStringList {QStringLiteral("AKÜ 12V"), QStringLiteral("AKÜ 60A"), QStringLiteral("FAR AMPULÜ")};
    QTest::newRow("nothing found") << s(ProductList::Search::Barkodu) << QStringLiteral("X") << QStringList {};
}

// The products are inserted in reverse name order, so a list that came back in the order of
// insertion would fail.
void ProductsTest::searchesReplaceTheList()
{
    QFETCH(int, by);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    ProductFixture f;
    f.addCoded(QStringLiteral("FAR AMPULÜ"), QString(), QStringLiteral("H7-12"));
    f.addCoded(QStringLiteral("AKÜ 60A"), QStringLiteral("8690060"));
    f.addCoded(QStringLiteral("AKÜ 12V"), QStringLiteral("8690012"), QStringLiteral("A-12"));
    ProductList list(*f.db);
    list.open(QStringLiteral("Adi ASC"));
    // An earlier search never narrows a later one.
    list.search(ProductList::Search::Adi, QStringLiteral("FAR"));
    // The search for FAR just before would leave only FAR AMPULÜ; results such as both AKÜ
    // products show that this one starts again from the whole table.
    list.search(static_cast<ProductList::Search>(by), text);
    QCOMPARE(names(list), found);
    // Reading again must repeat the last search, not fall back to all products.
    list.refresh();
    QCOMPARE(names(list), found);
}

// As SQL patterns, % would match all three products and A_B would match AXB too. Each must find
// only the product that really contains the typed characters.
void ProductsTest::typedWildcardsAreOrdinaryCharacters()
{
    ProductFixture f;
    f.add(QStringLiteral("%10 İNDİRİMLİ"));
    f.add(QStringLiteral("A_B"));
    f.add(QStringLiteral("AXB"));
    ProductList list(*f.db);
    list.open(QStringLiteral("Adi ASC"));
    list.search(ProductList::Search::Adi, QStringLiteral("%"));
    QCOMPARE(names(list), QStringList {QStringLiteral("%10 İNDİRİMLİ")});
    list.search(ProductList::Search::Adi, QStringLiteral("A_B"));
    QCOMPARE(names(list), QStringList {QStringLiteral("A_B")});
    // A quote in the text stays part of the searched name: it neither breaks the statement nor
    // widens the result.
    list.search(ProductList::Search::Adi, QStringLiteral("' OR 1=1 --"));
    QCOMPARE(list.count(), 0);
}

// Only the stored value Adi sorts by name; Barkodu, an unknown word and an empty setting all give
// barcode order. There the product without a barcode comes first, followed by 100, 200 and 300.
void ProductsTest::orderFollowsTheStoredSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("order");
    const QStringList byName {QStringLiteral("ÇAMURLUK"), QStringLiteral("DİSK"), QStringLiteral("İTİCİ"),
                              QStringLiteral("ŞAFT")};
    const QStringList byBarcode {QStringLiteral("DİSK"), QStringLiteral("ŞAFT"), QStringLiteral("ÇAMURLUK"),
                                 QStringLiteral("İTİCİ")};
    QTest::newRow("Adi") << QStringLiteral("Adi") << byName;
    QTest::newRow("Barkodu") << QStringLiteral("Barkodu") << byBarcode;
    QTest::newRow("anything else") << QStringLiteral("Fiyat") << byBarcode;
    QTest::newRow("empty") << QString() << byBarcode;
}

// The setting is written with the fixture's SQL and read through ProductOrder, then the other way
// round, so reading and writing are each checked against the data file and not against each other.
void ProductsTest::orderFollowsTheStoredSetting()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, order);
    ProductFixture f;
    // Turkish alphabetical order: Ç after C, İ after I, Ş after S. DİSK has no barcode.
    f.addCoded(QStringLiteral("ŞAFT"), QStringLiteral("100"));
    f.addCoded(QStringLiteral("İTİCİ"), QStringLiteral("300"));
    f.addCoded(QStringLiteral("ÇAMURLUK"), QStringLiteral("200"));
    f.add(QStringLiteral("DİSK"));
    f.setSetting(stored);
    ProductOrder setting(*f.db);
    // stored() hands back even an unknown value unchanged; falling back to barcode order is the
    // work of sortSpec().
    QCOMPARE(setting.stored(), stored);
    ProductList list(*f.db);
    list.open(ProductOrder::sortSpec(setting.stored()));
    QCOMPARE(names(list), order);

    setting.store(ProductOrder::byName());
    QCOMPARE(f.setting(), QStringLiteral("Adi"));
    setting.store(ProductOrder::byBarcode());
    QCOMPARE(f.setting(), QStringLiteral("Barkodu"));
}

// The list keeps two things side by side, the search and the order. Changing the order or
// rereading the rows must not lose either, so BARKODSUZ, hidden by the barcode search, must not
// turn up in any step.
void ProductsTest::reorderingAndRereadingKeepTheSearch()
{
    ProductFixture f;
    f.addCoded(QStringLiteral("B"), QStringLiteral("1"));
    f.addCoded(QStringLiteral("A"), QStringLiteral("2"));
    const qint64 c = f.addCoded(QStringLiteral("C"), QStringLiteral("3"));
    f.add(QStringLiteral("BARKODSUZ"));
    ProductList list(*f.db);
    list.open(QStringLiteral("Adi ASC"));
    list.search(ProductList::Search::Barkodu, QString());
    QCOMPARE(names(list), (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

    // An order on a column the list does not accept is refused with false, and both the order and
    // the rows stay as they were.
    QVERIFY(!list.setOrder(QStringLiteral("Fiyat ASC")));
    QCOMPARE(list.order(), QStringLiteral("Adi ASC"));
    QCOMPARE(names(list), (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // Descending barcodes 3, 2, 1 belong to C, A, B, an order that neither the names nor the
    // insertion would give.
    QVERIFY(list.setOrder(QStringLiteral("Barkodu DESC")));
    QCOMPARE(names(list), (QStringList {QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    QCOMPARE(list.positionOf(c), 0);
    QCOMPARE(list.at(1)->adi, QStringLiteral("A"));

    // A write, then the list read again: same search, same order, the new values.
    f.db->exec(QStringLiteral("UPDATE tblstok SET Barkodu = '0' WHERE Kimlik = :k"), {{QStringLiteral("k"), c}});
    // C now has barcode 0 and D arrives with 4, both behind the list's back. After refresh() the
    // descending order is D 4, A 2, B 1, C 0, so C moves from position 0 to 3.
    f.addCoded(QStringLiteral("D"), QStringLiteral("4"));
    list.refresh();
    QCOMPARE(names(list),
             (QStringList {QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(list.positionOf(c), 3);
    // An unknown id gives -1, and a position one past the last of the four rows gives no product,
    // so callers have to test for both.
    QCOMPARE(list.positionOf(999), -1);
    QCOMPARE(list.at(4), std::nullopt);
}

// The decimals are a minimum, not a limit: 12345000 in a two-decimal box is 1.234,50, but 12345678
// shows all four digits because cutting them would change the price.
void ProductsTest::boxTextsNeverRoundAStoredValue_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero, four") << qint64(0) << 4 << QStringLiteral("0,0000");
    QTest::newRow("zero, two") << qint64(0) << 2 << QStringLiteral("0,00");
    QTest::newRow("cents") << qint64(12345000) << 2 << QStringLiteral("1.234,50");
    QTest::newRow("four decimals in a two-decimal box") << qint64(12345678) << 2 << QStringLiteral("1.234,5678");
    // 15120 raw is 1,5120: the third decimal is needed and kept, the zero after it is dropped.
    QTest::newRow("three decimals") << qint64(15) * 1000 + 120 << 2 << QStringLiteral("1,512");
    QTest::newRow("negative") << qint64(-25000) << 2 << QStringLiteral("-2,50");
}

// Formatting is checked together with its reverse: the text parsed again must give the same raw
// value, so opening a product and saving it untouched leaves its price alone.
void ProductsTest::boxTextsNeverRoundAStoredValue()
{
    QFETCH(qint64, raw);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(moneyBoxText(Money::fromRaw(raw), decimals), text);
    QCOMPARE(Money::parse(text), std::optional<Money>(Money::fromRaw(raw)));
    // Quantities follow the same rule from a double: 2 is padded to two decimals, 1.125 keeps its
    // third. These lines do not depend on the data row.
    QCOMPARE(quantityBoxText(2, 2), QStringLiteral("2,00"));
    QCOMPARE(quantityBoxText(1.125, 2), QStringLiteral("1,125"));
    QCOMPARE(quantityBoxText(-2, 0), QStringLiteral("-2"));
}

// The grid keeps two values per cell, a text to show and a plain value to sort by. AKÜ has every
// field tested here, while BOŞ has NULLs that must show as empty cells.
void ProductsTest::gridShowsFormattedValuesApartFromSortValues()
{
    ProductFixture f;
    // 15000000 ten-thousandths are 1500 units, shown as 1.500,00 ₺ below.
    f.addCoded(QStringLiteral("AKÜ"), QStringLiteral("8690012"), QStringLiteral("A-12"), 2.5, 15000000);
    f.add(QStringLiteral("BOŞ"));
    f.db->exec(QStringLiteral("UPDATE tblstok SET AlisTarihi = NULL, Birim = NULL WHERE Adi = 'BOŞ'"));
    ProductList list(*f.db);
    ProductsModel model(list);
    // Watches the model from the start, so that the reload() calls are checked for correct signals
    // as well as correct rows.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.open(QStringLiteral("Adi ASC"));
    model.reload();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), int(ProductsModel::ColumnCount));
    // The titles stand in the order of the model's column enum; a new or moved column has to be
    // changed in both places.
    const QStringList titles {
            QStringLiteral("Barkodu"),      QStringLiteral("Oem No"),      QStringLiteral("Adı"),
            QStringLiteral("Miktar"),       QStringLiteral("Birim"),       QStringLiteral("Alış Fiyatı"),
            QStringLiteral("Satış Fiyatı"), QStringLiteral("Adres"),       QStringLiteral("Alış Tarihi"),
            QStringLiteral("Son Kullanma"), QStringLiteral("Alındığı Yer")};
    for (int c = 0; c < ProductsModel::ColumnCount; ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), titles[c]);
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
        return model.index(row, column).data(role);
    };
    QCOMPARE(cell(0, ProductsModel::Adet).toString(), QStringLiteral("2,5"));
    QCOMPARE(cell(0, ProductsModel::SatisFiyati).toString(), QStringLiteral("1.500,00 ₺"));
    // Sorting uses the raw number, since as text 1.500,00 would come before 2,00.
    QCOMPARE(cell(0, ProductsModel::SatisFiyati, ProductsModel::SortRole).toLongLong(), 15000000);
    QCOMPARE(cell(0, ProductsModel::AlisTarihi).toString(), QStringLiteral("05.01.2026"));
    // The sort value is the ISO text, year first, which sorts by time; the shown form with the day
    // first would not.
    QCOMPARE(cell(0, ProductsModel::SonKullanmaTarihi, ProductsModel::SortRole).toString(),
             QStringLiteral("2028-01-05"));
    QCOMPARE(cell(0, ProductsModel::Birim, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(cell(1, ProductsModel::AlisTarihi).toString(), QString());
    QCOMPARE(cell(1, ProductsModel::Barkodu).toString(), QString());

    // The model has to follow a narrower list too, going from two rows to one after reload().
    list.search(ProductList::Search::Adi, QStringLiteral("AKÜ"));
    model.reload();
    QCOMPARE(model.rowCount(), 1);
}

// No test here opens a window, so a core application without a display is enough.
QTEST_GUILESS_MAIN(ProductsTest)
#include "tst_products.moc"
