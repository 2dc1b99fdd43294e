/*
 * Tests the product list report, the expiry query and the sales query, partly by calling the row
 * functions on the data file and partly by driving the windows and reading the preview or the
 * result grid. Each test builds its own ListFixture, fills the tables through it first, and only
 * then creates ProductWindows or runs a query, so no rows carry over between tests. The dates in
 * the rows sit on or one day outside the edges of the queried ranges.
 */
#include "ProductFixture.h"
#include "core/report/Document.h"
#include "core/report/PreviewWindow.h"
#include "core/ui/RowsModel.h"
#include "stock/lists/SalesQuery.h"
#include "stock/report/ProductListReport.h"
#include "stock/windows/ProductWindows.h"
#include "stock/windows/Tfrmsatissorgusu.h"
#include "stock/windows/Tfrmsonkullanma.h"
#include "support/Driver.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>

using namespace kv;
using namespace kv::test;

namespace {

// Products with prices, quantities and expiry dates written straight in.
struct ListFixture : ProductFixture {
    // Prices are given in whole units and stored raw: 10 becomes 100000 ten-thousandths. An
    // sonKullanma of QString() means the test does not care about expiry.
    qint64 product(const QString& adi, double adet, qint64 alis, qint64 satis, const QString& sonKullanma)
    {
        db->exec(QStringLiteral("INSERT INTO tblstok (Adi, Adet, AlisFiyati, SatisFiyati, SonKullanmaTarihi) "
                                "VALUES (:a, :q, :al, :s, :k)"),
                 {{QStringLiteral("a"), adi},
                  {QStringLiteral("q"), adet},
                  {QStringLiteral("al"), Money::fromUnits(alis).raw()},
                  {QStringLiteral("s"), Money::fromUnits(satis).raw()},
                  {QStringLiteral("k"), sonKullanma}});
        return db->lastInsertId();
    }
    qint64 customer(const QString& adi)
    {
        db->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES (:a)"), {{QStringLiteral("a"), adi}});
        return db->lastInsertId();
    }
    // Returns the Kimlik that item() needs to attach lines to this entry. borc and tahsilat are
    // whole units; a plain sale leaves tahsilat at 0, a payment has borc 0 instead.
    qint64 sale(qint64 musteri, const QString& tarih, const QString& yapilan, qint64 borc, qint64 tahsilat = 0)
    {
        db->exec(QStringLiteral(
                         "INSERT INTO tblislem (Islemid, Tarih, Yapilan, Borc, Tahsilat) VALUES (:i, :t, :y, :b, :h)"),
                 {{QStringLiteral("i"), musteri},
                  {QStringLiteral("t"), tarih},
                  {QStringLiteral("y"), yapilan},
                  {QStringLiteral("b"), Money::fromUnits(borc).raw()},
                  {QStringLiteral("h"), Money::fromUnits(tahsilat).raw()}});
        return db->lastInsertId();
    }
    // The quantity is fixed at 1, so unit price and line total are the same number and share the
    // one parameter :t.
    void item(qint64 islem, const QString& adi, qint64 tutar)
    {
        db->exec(
                QStringLiteral(
                        "INSERT INTO tblislemdetay (IslemKimlik, Adi, Fiyat, Miktar, Tutar) VALUES (:i, :a, :t, 1, :t)"),
                {{QStringLiteral("i"), islem},
                 {QStringLiteral("a"), adi},
                 {QStringLiteral("t"), Money::fromUnits(tutar).raw()}});
    }
};

// One field of each row, top to bottom, so a comparison checks the order as well as the content. A
// null value turns into an empty string here; test for null on the row itself.
QStringList column(const report::ReportData& rows, const QString& field)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) out << rows.value(r, field).toString();
    return out;
}

} // namespace

class ProductListsTest : public QObject {
    Q_OBJECT
private slots:
    void stockValuesOnlyForProductsInStock();
    void productListPreviewsEveryProductByName();
    void expiryQueryIncludesLastDayAndCanSkipEmptyStock();
    void salesQueryChoices_data();
    void salesQueryChoices();
    void salesWindowFillsAndQueries();
};

// Totals exist only where the quantity is above zero: YAĞ gives 2.5 x 10 = 25 and 2.5 x 16 = 40,
// while BİTEN with 0 and EKSİ with -2 are still listed but have null totals, not zero or negative
// ones. The products go in out of name order to show that the rows come back sorted.
void ProductListsTest::stockValuesOnlyForProductsInStock()
{
    ListFixture f;
    f.product(QStringLiteral("YAĞ"), 2.5, 10, 16, QString());
    f.product(QStringLiteral("BİTEN"), 0, 7, 9, QString());
    f.product(QStringLiteral("EKSİ"), -2, 7, 9, QString());
    const auto rows = allProductRows(*f.db);
    QCOMPARE(column(*rows, QStringLiteral("Adi")), (QStringList {"BİTEN", "EKSİ", "YAĞ"}));
    QVERIFY(rows->value(0, QStringLiteral("AlisTutari")).isNull());
    QVERIFY(rows->value(1, QStringLiteral("SatisTutari")).isNull());
    QCOMPARE(report::toMoney(rows->value(2, QStringLiteral("AlisTutari"))), Money::fromUnits(25));
    QCOMPARE(report::toMoney(rows->value(2, QStringLiteral("SatisTutari"))), Money::fromUnits(40));
    QCOMPARE(report::toMoney(rows->value(2, QStringLiteral("SatisFiyati"))), Money::fromUnits(16));
}

// ZİNCİR is inserted first, yet ÇAMURLUK has to come first on the page.
void ProductListsTest::productListPreviewsEveryProductByName()
{
    ListFixture f;
    f.product(QStringLiteral("ZİNCİR"), 1, 100, 150, QString());
    f.product(QStringLiteral("ÇAMURLUK"), 1, 50, 75, QString());
    ProductWindows windows(f.app);
    QVERIFY(windows.printProductList());
    const QStringList texts = windows.listPreview().document().texts(0);
    QVERIFY(texts.indexOf(QStringLiteral("ÇAMURLUK")) < texts.indexOf(QStringLiteral("ZİNCİR")));
    // With one of each product in stock, the sale values add up to 75 + 150 = 225 and the purchase
    // values to 50 + 100 = 150.
    for (const char* t : {"Ürün Listesi", "Alındığı Yer", "225", "150"})
        QVERIFY2(texts.contains(QString::fromUtf8(t)), t);
    f.check();

    // A preview needs no printer: only printing asks for one.
    f.fake.printers.names.clear();
    // Closed first, so that the visibility check below proves the second call opened the preview
    // again.
    windows.listPreview().close();
    QVERIFY(windows.printProductList());
    QVERIFY(windows.listPreview().isVisible());
    f.check();
}

// Each product stands for one edge of the range ending 2028-12-16: SON GÜN expires on that very
// day and is listed, SONRA one day later is not, and GEÇMİŞ, expired on 2026-12-15, is left out as
// well. EKSİ is listed despite its quantity of -2, because the window's choices are left as they
// open.
void ProductListsTest::expiryQueryIncludesLastDayAndCanSkipEmptyStock()
{
    ListFixture f;
    f.product(QStringLiteral("SON GÜN"), 3, 1, 1, QStringLiteral("2028-12-16"));
    f.product(QStringLiteral("SONRA"), 3, 1, 1, QStringLiteral("2028-12-17"));
    f.product(QStringLiteral("EKSİ"), -2, 1, 1, QStringLiteral("2027-01-01"));
    f.product(QStringLiteral("GEÇMİŞ"), 3, 1, 1, QStringLiteral("2026-12-15"));
    ProductWindows windows(f.app);
    Tfrmsonkullanma& w = windows.expiryWindow();
    Driver d(w);
    w.show();
    QCOMPARE(d.find<QDateEdit>(QStringLiteral("dtsontarih"))->date(), QDate(2028, 12, 16));
    d.click(QStringLiteral("Button1"));
    // The button closes the query window and leaves its result in the shared list preview.
    QVERIFY(!w.isVisible());
    QStringList texts = windows.listPreview().document().texts(0);
    QVERIFY(texts.contains(QStringLiteral("SON GÜN")));
    QVERIFY(texts.contains(QStringLiteral("EKSİ")));
    QVERIFY(!texts.contains(QStringLiteral("SONRA")));
    QVERIFY(!texts.contains(QStringLiteral("GEÇMİŞ")));

    // The same range asked for directly, now with the flag that drops products without stock: EKSİ
    // goes and SON GÜN with 3 in stock stays.
    const auto inStock = expiringProductRows(*f.db, QDate(2026, 12, 16), QDate(2028, 12, 16), true);
    QCOMPARE(column(*inStock, QStringLiteral("Adi")), QStringList {"SON GÜN"});
    f.check();
}

// An empty product means every sale in the range. Otherwise byLineItem decides where the name is
// looked for: in the text of the sale, or in its lines. FİLTRE occurs in both places, so the two
// searches must give different rows. A sale with two lines gives two rows, and one without lines
// gives a single row with an empty UrunAdi.
void ProductListsTest::salesQueryChoices_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("byLineItem");
    QTest::addColumn<QStringList>("expected"); // Yapilan|UrunAdi per row
    QTest::newRow("all") << QString() << false << QStringList {"BAKIM|FİLTRE", "BAKIM|YAĞ", "FİLTRE|", "ESKİ|"};
    QTest::newRow("by text") << QStringLiteral("FİLTRE") << false << QStringList {"FİLTRE|"};
    QTest::newRow("by item") << QStringLiteral("FİLTRE") << true << QStringList {"BAKIM|FİLTRE"};
    QTest::newRow("nothing") << QStringLiteral("YOK") << false << QStringList {};
}

void ProductListsTest::salesQueryChoices()
{
    QFETCH(QString, product);
    QFETCH(bool, byLineItem);
    QFETCH(QStringList, expected);
    ListFixture f;
    const qint64 ali = f.customer(QStringLiteral("ALİ"));
    const qint64 bakim = f.sale(ali, QStringLiteral("2026-12-01"), QStringLiteral("BAKIM"), 300);
    f.item(bakim, QStringLiteral("FİLTRE"), 100);
    f.item(bakim, QStringLiteral("YAĞ"), 200);
    f.sale(ali, QStringLiteral("2026-12-16"), QStringLiteral("FİLTRE"), 90);
    // This sale is on the first day of the range and counts; the next one is a day earlier and
    // must not. The sale of 2026-12-16 above does the same for the last day. The payment at the
    // end carries no debt and is expected in none of the results, not even in the search for its
    // own text.
    f.sale(ali, QStringLiteral("2026-11-16"), QStringLiteral("ESKİ"), 10);
    f.sale(ali, QStringLiteral("2026-11-15"), QStringLiteral("ÇOK ESKİ"), 10);
    f.sale(ali, QStringLiteral("2026-12-02"), QStringLiteral("FİLTRE (Tahsilat)"), 0, 90);
    const auto rows = salesRows(*f.db, {QDate(2026, 11, 16), QDate(2026, 12, 16), product, byLineItem});
    QStringList got;
    for (int r = 0; r < rows->rowCount(); ++r)
        got << rows->value(r, QStringLiteral("Yapilan")).toString() + QLatin1Char('|') +
                        rows->value(r, QStringLiteral("UrunAdi")).toString();
    // Both sides are sorted, so the test fixes which rows come back but not their order.
    got.sort();
    expected.sort();
    QCOMPARE(got, expected);
}

// Follows the sales window through one use: it fills its boxes when shown, queries twice with
// different choices, and empties the product box when closed.
void ProductListsTest::salesWindowFillsAndQueries()
{
    ListFixture f;
    f.product(QStringLiteral("FİLTRE"), 1, 1, 1, QString());
    const qint64 ali = f.customer(QStringLiteral("ALİ"));
    const qint64 bakim = f.sale(ali, QStringLiteral("2026-12-01"), QStringLiteral("BAKIM"), 300);
    f.item(bakim, QStringLiteral("FİLTRE"), 100);
    ProductWindows windows(f.app);
    Tfrmsatissorgusu& w = windows.salesWindow();
    // Attached before the window is shown, so it watches the results model through both queries.
    QAbstractItemModelTester tester(&w.results());
    Driver d(w);
    w.show();
    auto* urun = d.find<QComboBox>(QStringLiteral("cmbox_urun"));
    // One entry for all sales and one for the single product in stock.
    QCOMPARE(urun->count(), 2);
    QCOMPARE(urun->itemText(0), QStringLiteral("TÜM SATIŞLAR"));
    QCOMPARE(d.find<QDateEdit>(QStringLiteral("dt_ilktarih"))->date(), QDate(2026, 11, 16));
    d.click(QStringLiteral("btn_sorgula"));
    QCOMPARE(w.results().rowCount(), 1);
    // The row shows the line's 100, not the 300 of the sale it belongs to.
    QCOMPARE(w.results().index(0, 8).data().toString(), Money::fromUnits(100).format());
    // Index 1 is FİLTRE, now searched among the lines; BAKIM has one such line, so one row is
    // found again.
    d.find<QRadioButton>(QStringLiteral("rdbtn_detay"))->setChecked(true);
    urun->setCurrentIndex(1);
    d.click(QStringLiteral("btn_sorgula"));
    QCOMPARE(w.results().rowCount(), 1);
    w.close();
    QCOMPARE(urun->count(), 0);
    f.check();
}

// The windows are widgets and need the full application object this macro creates.
QTEST_MAIN(ProductListsTest)
#include "tst_lists.moc"
