/*
 * Checks that StockMovement changes tblstok.Adet by a product's name and reports the result as an
 * optional quantity. The cases compare two views of a movement: the returned optional and the row
 * itself, read by its id through the fixture. An empty optional means that the text names no
 * product, while zero and negative values are real stock. Movements take part in a transaction
 * opened by the caller, and quantityAfter() answers the same sum without writing.
 */
#include "ProductFixture.h"
#include "stock/StockMovement.h"

#include <QTest>

using namespace kv;
using kv::test::ProductFixture;

class StockMovementTest : public QObject {
    Q_OBJECT
private slots:
    void takingOutAndPuttingBack_data();
    void takingOutAndPuttingBack();
    void onlyTheExactNameIsTheProduct_data();
    void onlyTheExactNameIsTheProduct();
    void quantityAfterTellsWithoutChanging();
    void rolledBackTransactionLeavesTheStock();
    void sharedNameMovesOnlyTheOlderProduct();
    void decimalsLeaveNoDust();
    void emptyQuantityCountsAsZero();
};

void StockMovementTest::takingOutAndPuttingBack_data()
{
    QTest::addColumn<double>("onHand");
    QTest::addColumn<double>("taken");
    QTest::addColumn<double>("left");
    // These quantities are exact in binary. That matters because optionals are compared with ==,
    // without the tolerance QCOMPARE gives to plain doubles.
    QTest::newRow("3 of 5") << 5.0 << 3.0 << 2.0;
    QTest::newRow("7 of 5 goes below zero") << 5.0 << 7.0 << -2.0;
    QTest::newRow("all of it") << 5.0 << 5.0 << 0.0;
    QTest::newRow("part of a unit") << 2.0 << 0.25 << 1.75;
}

void StockMovementTest::takingOutAndPuttingBack()
{
    QFETCH(double, onHand);
    QFETCH(double, taken);
    QFETCH(double, left);
    ProductFixture f;
    // A second product that must still hold 9 at the end, which would expose an update reaching
    // more than the named row.
    const qint64 other = f.add(QStringLiteral("HAVA FİLTRESİ"), 9);
    const qint64 oil = f.add(QStringLiteral("MOTOR YAĞI 5W30"), onHand);
    StockMovement stock(*f.db);

    QCOMPARE(stock.takeOut(QStringLiteral("MOTOR YAĞI 5W30"), taken), std::optional<double>(left));
    QCOMPARE(f.adet(oil), left);
    QCOMPARE(stock.quantity(QStringLiteral("MOTOR YAĞI 5W30")), std::optional<double>(left));

    // Putting back the same amount must restore the start exactly: 5 - 7 gives -2, and -2 + 7
    // gives 5 again, so the stock is not clamped at zero on the way.
    QCOMPARE(stock.putBack(QStringLiteral("MOTOR YAĞI 5W30"), taken), std::optional<double>(onHand));
    QCOMPARE(f.adet(oil), onHand);
    QCOMPARE(f.adet(other), 9.0);
}

void StockMovementTest::onlyTheExactNameIsTheProduct_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("trailing space") << QStringLiteral("FREN BALATASI ");
    QTest::newRow("leading space") << QStringLiteral(" FREN BALATASI");
    QTest::newRow("small letters") << QStringLiteral("fren balatası");
    QTest::newRow("part of the name") << QStringLiteral("FREN");
    QTest::newRow("work, not a product") << QStringLiteral("BALATA DEĞİŞİMİ");
    QTest::newRow("empty") << QString();
}

void StockMovementTest::onlyTheExactNameIsTheProduct()
{
    QFETCH(QString, text);
    ProductFixture f;
    const qint64 pads = f.add(QStringLiteral("FREN BALATASI"), 5);
    StockMovement stock(*f.db);

    QVERIFY(!stock.isProduct(text));
    QCOMPARE(stock.quantity(text), std::nullopt);
    // No product gives nullopt rather than -3, so a caller can tell free text from a product whose
    // stock would go negative.
    QCOMPARE(stock.quantityAfter(text, -3), std::nullopt);
    QCOMPARE(stock.takeOut(text, 3), std::nullopt);
    QCOMPARE(f.adet(pads), 5.0);
    QVERIFY(stock.isProduct(QStringLiteral("FREN BALATASI")));
}

void StockMovementTest::quantityAfterTellsWithoutChanging()
{
    ProductFixture f;
    const qint64 pads = f.add(QStringLiteral("FREN BALATASI"), 5);
    StockMovement stock(*f.db);
    // What a caller asks the negative-stock question from.
    QCOMPARE(stock.quantityAfter(QStringLiteral("FREN BALATASI"), -7), std::optional<double>(-2));
    QCOMPARE(stock.quantityAfter(QStringLiteral("FREN BALATASI"), -3), std::optional<double>(2));
    QCOMPARE(f.adet(pads), 5.0);
}

void StockMovementTest::rolledBackTransactionLeavesTheStock()
{
    ProductFixture f;
    const qint64 pads = f.add(QStringLiteral("FREN BALATASI"), 5);
    StockMovement stock(*f.db);
    {
        // Leaving this block without commit() rolls the transaction back. It works for the stock
        // only while takeOut() writes on the same connection and does not commit by itself.
        db::Transaction tx(*f.db);
        QCOMPARE(stock.takeOut(QStringLiteral("FREN BALATASI"), 3), std::optional<double>(2));
        // The caller's own row fails after the stock went out: neither stays.
        QVERIFY_THROWS_EXCEPTION(db::DbError, f.db->exec(QStringLiteral("INSERT INTO tblyok VALUES (1)")));
    }
    QCOMPARE(f.adet(pads), 5.0);
    {
        // The counterpart with a commit. It starts from 5 again because the first block was
        // undone, so 2 is left, not -1.
        db::Transaction tx(*f.db);
        stock.takeOut(QStringLiteral("FREN BALATASI"), 3);
        tx.commit();
    }
    QCOMPARE(f.adet(pads), 2.0);
}

void StockMovementTest::sharedNameMovesOnlyTheOlderProduct()
{
    ProductFixture f;
    const qint64 older = f.add(QStringLiteral("SİLECEK"), 4);
    const qint64 renamed = f.add(QStringLiteral("SİLECEK"), 10);
    StockMovement stock(*f.db);
    // Two rows share the name: the answer is 4, the row added first, and not 10 or the sum 14.
    QCOMPARE(stock.quantity(QStringLiteral("SİLECEK")), std::optional<double>(4));
    QCOMPARE(stock.takeOut(QStringLiteral("SİLECEK"), 1), std::optional<double>(3));
    QCOMPARE(f.adet(older), 3.0);
    QCOMPARE(f.adet(renamed), 10.0);
}

void StockMovementTest::decimalsLeaveNoDust()
{
    ProductFixture f;
    const qint64 oil = f.add(QStringLiteral("YAĞ"), 0.3);
    StockMovement stock(*f.db);
    // In doubles 0.3 - 0.1 is 0.19999999999999998, and taking 0.2 from that leaves about -2.8e-17.
    // The zero check below would catch it, since a fuzzy comparison has no tolerance against zero.
    stock.takeOut(QStringLiteral("YAĞ"), 0.1);
    stock.takeOut(QStringLiteral("YAĞ"), 0.2);
    // 0.3 - 0.1 - 0.2 in doubles is a hair below zero; that would ask the stock question.
    QCOMPARE(f.adet(oil), 0.0);
    QCOMPARE(stock.quantityAfter(QStringLiteral("YAĞ"), 0), std::optional<double>(0));
}

void StockMovementTest::emptyQuantityCountsAsZero()
{
    ProductFixture f;
    const qint64 kit = f.add(QStringLiteral("BAKIM SETİ"));
    // NULL is written afterwards by SQL to get a product without any quantity. It has to count as
    // 0, so taking out 2 gives -2; NULL arithmetic in SQL would give NULL again.
    f.db->exec(QStringLiteral("UPDATE tblstok SET Adet = NULL WHERE Kimlik = :k"), {{QStringLiteral("k"), kit}});
    StockMovement stock(*f.db);
    QVERIFY(stock.isProduct(QStringLiteral("BAKIM SETİ")));
    QCOMPARE(stock.takeOut(QStringLiteral("BAKIM SETİ"), 2), std::optional<double>(-2));
    QCOMPARE(f.adet(kit), -2.0);
}

QTEST_GUILESS_MAIN(StockMovementTest)
#include "tst_stockmovement.moc"
