// The cash book's balance comes from sums the data file keeps up itself: they must equal
// the sums over every row after any kind of write, by any connection, and be rebuilt when
// the book's table is made again.
#include "CashFixture.h"
#include "cash/book/CashBook.h"
#include "cash/book/CashMovements.h"

using namespace kv;
using kv::test::CashFixture;

namespace {

struct Book : CashFixture {
    CashBook book {*db, fake.messages, fake.clock};

    // Each money type's balance ("" for every type) as the book shows it, beside the
    // balance summed over the rows.
    void compareBalances(const char* after)
    {
        for (const QString& type :
             {QStringLiteral("Tümü"), QStringLiteral("Nakit"), QStringLiteral("Kart"), QStringLiteral("Çek")}) {
            CashFilter f = book.filter();
            f.paraTipi = type;
            book.setFilter(f);
            const bool every = type == CashFilter::allTypes();
            const qint64 raw = db->scalar(QStringLiteral("SELECT coalesce(sum(Giren), 0) - coalesce(sum(Cikan), 0) "
                                                         "FROM tblkasa") +
                                                  (every ? QString() : QStringLiteral(" WHERE Tip = :t")),
                                          every ? QVariantMap() : QVariantMap {{QStringLiteral("t"), type}})
                                       .toLongLong();
            if (book.figures().kasa.raw() != raw)
                QFAIL(qPrintable(QStringLiteral("%1, %2: book %3, rows %4")
                                         .arg(QString::fromLatin1(after), type)
                                         .arg(book.figures().kasa.raw())
                                         .arg(raw)));
        }
        CashFilter f = book.filter();
        f.paraTipi = CashFilter::allTypes();
        book.setFilter(f);
    }
};

} // namespace

class KeptSumsTest : public QObject {
    Q_OBJECT
private slots:
    void balanceEqualsTheRowsAfterEveryWrite();
    void sumsAreRebuiltWhenTheTableIsMadeAgain();
    void emptyTypesAreStillFixedAtOpening();
};

void KeptSumsTest::balanceEqualsTheRowsAfterEveryWrite()
{
    Book b;
    b.in(b.today(), QStringLiteral("ÖNCE"), 100);
    b.out(b.today(), QStringLiteral("ÖNCE"), 30, QStringLiteral("Kart"));
    b.book.open(); // sums made from the rows already there
    b.compareBalances("opening");
    QCOMPARE(b.book.figures().kasa, Money::fromUnits(70));

    const qint64 kart = b.in(b.today(), QStringLiteral("SATIŞ"), 250, QStringLiteral("Kart"));
    b.in(b.today(), QStringLiteral("ÇEK"), 1000, QStringLiteral("Çek"));
    b.compareBalances("additions");
    // A correction that moves a row to another type and amount, one that empties an amount.
    b.db->exec(QStringLiteral("UPDATE tblkasa SET Tip = 'Nakit', Giren = 300000 WHERE Kimlik = :k"),
               {{QStringLiteral("k"), kart}});
    b.db->exec(QStringLiteral("UPDATE tblkasa SET Cikan = NULL WHERE Tip = 'Kart'"));
    b.compareBalances("corrections");
    {
        auto other = b.folder.open();
        other->exec(
                QStringLiteral("INSERT INTO tblkasa (Tarih, Tur, Giren, Cikan, Tip) VALUES ('2026-01-01', 'Çıkan', 0, "
                               "55000, 'Çek')"));
    }
    b.compareBalances("another connection's row");
    {
        db::Transaction tx(*b.db);
        b.in(b.today(), QStringLiteral("GERİ ALINAN"), 999);
    }
    b.compareBalances("a rolled back row");
    b.db->exec(QStringLiteral("DELETE FROM tblkasa WHERE Tip = 'Çek'"));
    b.compareBalances("a deletion");
    CashMovements(*b.db).removeAll();
    b.compareBalances("deleting every row");
    QCOMPARE(b.book.figures().kasa, Money());
}

void KeptSumsTest::sumsAreRebuiltWhenTheTableIsMadeAgain()
{
    Book b;
    b.book.open();
    b.in(b.today(), QStringLiteral("ESKİ"), 10);
    // A table made again (as a restore or repair might) comes without the triggers.
    b.db->exec(QStringLiteral("CREATE TABLE yeni AS SELECT * FROM tblkasa; DROP TABLE tblkasa; "
                              "ALTER TABLE yeni RENAME TO tblkasa"));
    b.db->exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Tur, Giren, Cikan, Tip) VALUES ('2026-12-16', 'Giren', "
                              "70000, 0, 'Nakit')"));
    CashBook again(*b.db, b.fake.messages, b.fake.clock);
    again.open();
    QCOMPARE(again.figures().kasa, Money::fromUnits(17));
}

void KeptSumsTest::emptyTypesAreStillFixedAtOpening()
{
    Book b;
    b.book.open();
    b.row(b.today(), QStringLiteral("10:00:00"), QStringLiteral("Giren"), QStringLiteral("ESKİ"), 5, QVariant());
    b.row(b.today(), QStringLiteral("10:00:00"), QStringLiteral("Giren"), QStringLiteral("BOŞ"), 6, QString(""));
    CashBook again(*b.db, b.fake.messages, b.fake.clock);
    again.open();
    QCOMPARE(b.count(QStringLiteral("WHERE Tip = 'Nakit'")), 2);
    QCOMPARE(again.figures().kasa, Money::fromUnits(11));
    b.compareBalances("the fix");
}

QTEST_MAIN(KeptSumsTest)
#include "tst_keptsums.moc"
