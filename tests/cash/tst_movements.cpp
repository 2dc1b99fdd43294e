/*
 * Checks that cash rows added through CashMovements are stored and read back field by field, and
 * that a refused movement changes nothing. Each case builds its own CashFixture and counts rows in
 * it, so the expected 0 or 1 relies on tblkasa starting empty. Valid input comes from one shared
 * income sample, which the data-driven case spoils in one respect per row.
 */
#include "CashFixture.h"
#include "base/db/DbError.h"
#include "cash/book/CashMovements.h"

using namespace kv;
using kv::test::CashFixture;

namespace {

CashMovement sample()
{
    // Raw money counts ten-thousandths of a unit: 1234567 is 123.4567, so a store that rounded to
    // two decimals would fail the comparison.
    return CashMovement::income(QDate(2026, 12, 16), QTime(14, 5, 9), QStringLiteral("AHMET YILMAZ PEŞİNAT"),
                                Money::fromRaw(1234567), QStringLiteral("Kart"));
}

} // namespace

class CashMovementsTest : public QObject {
    Q_OBJECT
private slots:
    void appendStoresEveryField();
    void appendFollowsTheCallersTransaction();
    void brokenMovementsWriteNothing_data();
    void brokenMovementsWriteNothing();
    void appendMakesAMissingTable();
};

void CashMovementsTest::appendStoresEveryField()
{
    CashFixture f;
    CashMovements list(*f.db);
    const qint64 in = list.append(sample());
    const qint64 out = list.append(CashMovement::expense(QDate(2026, 12, 17), QTime(0, 0), QStringLiteral("ÇEK"),
                                                         Money::fromUnits(50), QStringLiteral("Çek")));
    // The time column carries the date as well, and the amount of the other direction is stored as
    // 0. In the next row 50 units become 500000.
    QCOMPARE(f.stored(in), QStringLiteral("2026-12-16|2026-12-16 14:05:09|Giren|AHMET YILMAZ PEŞİNAT|1234567|0|Kart"));
    QCOMPARE(f.stored(out), QStringLiteral("2026-12-17|2026-12-17 00:00:00|Çıkan|ÇEK|0|500000|Çek"));
    const CashMovement back = list.find(in);
    // The sample has no stored key, so the one append returned is set before whole movements are
    // compared.
    CashMovement expected = sample();
    expected.kimlik = in;
    QCOMPARE(back, expected);
    QCOMPARE(list.find(out).amount(), Money::fromUnits(50));
}

void CashMovementsTest::appendFollowsTheCallersTransaction()
{
    CashFixture f;
    {
        // A collection whose cash row is written and whose action then fails.
        db::Transaction tx(*f.db);
        // Both inserts belong to tx, which leaves its scope without commit(), so both are undone
        // together. An append that committed by itself would leave its row behind.
        f.db->exec(QStringLiteral(
                "INSERT INTO tblislem (Islemid, Yapilan, Tahsilat, Borc) VALUES (1, 'X (Tahsilat)', 10, 0)"));
        CashMovements(*f.db).append(sample());
        QCOMPARE(f.count(), 1);
    }
    QCOMPARE(f.count(), 0);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM tblislem")).toInt(), 0);
    {
        db::Transaction tx(*f.db);
        CashMovements(*f.db).append(sample());
        tx.commit();
    }
    QCOMPARE(f.count(), 1);
}

void CashMovementsTest::brokenMovementsWriteNothing_data()
{
    QTest::addColumn<CashMovement>("movement");
    QTest::addColumn<QString>("message");
    // Starting again from the sample keeps each row to a single fault, so its message can have
    // only one cause.
    CashMovement m = sample();
    m.tur = QStringLiteral("GİREN");
    QTest::newRow("unknown direction") << m << QStringLiteral("Kasa kaydının türü \"Giren\" veya \"Çıkan\" olmalıdır.");
    m = sample();
    // The sample is an income, so any expense amount beside it fills both sides.
    m.cikan = Money::fromUnits(1);
    QTest::newRow("both amounts") << m << QStringLiteral("Kasa kaydında yalnız kendi türünün miktarı dolu olabilir.");
    m = sample();
    m.tip = QStringLiteral("  ");
    QTest::newRow("no money type") << m
                                   << QStringLiteral(
                                              "Kasa kaydının para tipi boş olamaz ve 10 karakterden uzun olamaz.");
    // Eleven characters, one over the limit of 10. The blank type before it is simply overwritten.
    m.tip = QStringLiteral("HAVALE-EFT1");
    QTest::newRow("money type too long")
            << m << QStringLiteral("Kasa kaydının para tipi boş olamaz ve 10 karakterden uzun olamaz.");
    m = sample();
    m.aciklama = QString(256, QLatin1Char('A'));
    QTest::newRow("description too long")
            << m << QStringLiteral("Kasa kaydının açıklaması 255 karakterden uzun olamaz.");
    m = sample();
    m.tarih = QDate();
    QTest::newRow("no date") << m << QStringLiteral("Kasa kaydının tarihi veya saati geçersiz.");
}

void CashMovementsTest::brokenMovementsWriteNothing()
{
    QFETCH(CashMovement, movement);
    QFETCH(QString, message);
    CashFixture f;
    // This row gives rewrite a real target and shows afterwards that it was left as it was.
    const qint64 k = f.in(CashFixture::today(), QStringLiteral("ESKİ"), 5);
    const QString before = f.stored(k);
    CashMovements list(*f.db);
    try {
        list.append(movement);
        QFAIL("appended");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), message);
    }
    QVERIFY_THROWS_EXCEPTION(db::DbError, list.rewrite(k, movement));
    QCOMPARE(f.count(), 1);
    QCOMPARE(f.stored(k), before);
}

void CashMovementsTest::appendMakesAMissingTable()
{
    CashFixture f;
    f.db->exec(QStringLiteral("DROP TABLE tblkasa"));
    const qint64 k = CashMovements(*f.db).append(sample());
    // Field 6, counted from 0, is the money type at the end of the stored text.
    QCOMPARE(f.stored(k).section(QLatin1Char('|'), 6), QStringLiteral("Kart"));
    QVERIFY(!CashMovements(*f.db).ensureTable());
}

QTEST_MAIN(CashMovementsTest)
#include "tst_movements.moc"
