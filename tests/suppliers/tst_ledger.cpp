/*
 * Qt Test cases for one supplier's ledger. Each test builds its own Ledger, chooses a supplier,
 * writes or deletes entries, and compares the running balances held in memory with those stored in
 * the table. A supplier has to be chosen before an entry can be added, because the entry takes its
 * key from the ledger. Expected message boxes are queued with their answers before the call that
 * raises them, and each test ends with the fixture's check().
 */
#include "SupplierFixture.h"
#include "suppliers/book/LedgerModel.h"
#include "suppliers/book/SupplierLedger.h"

#include <QAbstractItemModelTester>
#include <QColor>

using namespace kv;
using kv::test::SupplierFixture;
using kv::test::tl;

namespace {

// The single delete and both questions of the full delete are expected under this one title.
const QString deleteTitle = QStringLiteral("Silme Onay İşlemi");

// Members are built in this order after the base, so db and fake exist before ledger and store
// take them. The ledger and the store share one database, which lets a test write through one and
// look through the other.
struct Ledger : SupplierFixture {
    SupplierLedger ledger {*db, fake.messages};
    LedgerStore store {*db};
    qint64 firma = addSupplier(QStringLiteral("ÇELİK METAL"), QStringLiteral("METAL"), false);

    // A new entry through the book, as the entry windows write one.
    qint64 add(const QString& tarih, const QString& saat, qint64 borc, qint64 odeme)
    {
        SupplierEntry e;
        // The entry goes to the supplier chosen in the ledger, not to firma by itself, so choose()
        // has to run first.
        e.tedarikciKimlik = ledger.supplierKey();
        e.tarih = tarih;
        e.saat = saat;
        e.aciklama = QStringLiteral("YENİ");
        e.borc = tl(borc);
        e.odeme = tl(odeme);
        // The insert runs inside write(), and the new key comes back through it;
        // deletingRecomputesTheRest uses that key to pick the row to delete.
        return ledger.write([&] { return store.insert(e); }, true);
    }
    QStringList shownBalances() const
    {
        QStringList out;
        // An entry without a running balance gives an empty string, so a balance that was never
        // computed cannot pass for "0,00".
        for (const SupplierEntry& e : ledger.entries())
            out << (e.yuruyenBakiye ? e.yuruyenBakiye->toString(2) : QString());
        return out;
    }
    QString shownTotals() const
    {
        // Debts, payments and balance joined by slashes. Debts of 1.250 and payments of 400 read
        // "1.250,00/400,00/850,00".
        const LedgerTotals& t = ledger.totals();
        return t.borc.toString(2) + QLatin1Char('/') + t.odeme.toString(2) + QLatin1Char('/') + t.bakiye().toString(2);
    }
};

} // namespace

// Qt Test runs each private slot as one test case; a slot declared here needs no registration
// elsewhere.
class LedgerTest : public QObject {
    Q_OBJECT
private slots:
    void choosingComputesBalancesOnceAndMarksTheSupplier();
    void backDatedAndSameDayEntriesTakeTheirPlaceInTheWalk();
    void appendedEntriesMatchAFullWalk();
    void kindFilterListsAndSumsOnlyItsRows();
    void deletingRecomputesTheRest();
    void deleteAllTakesOnlyTheListedKind();
    void failedWriteLeavesEntriesAndBalancesAsTheyWere();
    void emptyHandoverShowsNothing();
    void gridShowsTheListedEntries();
};

void LedgerTest::choosingComputesBalancesOnceAndMarksTheSupplier()
{
    Ledger f;
    f.addEntry(f.firma, QStringLiteral("2026-01-05"), QStringLiteral("09:00:00"), 1000, 0);
    f.addEntry(f.firma, QStringLiteral("2026-01-06"), QStringLiteral("09:00:00"), 250, 0);
    f.addEntry(f.firma, QStringLiteral("2026-01-07"), QStringLiteral("09:00:00"), 0, 400);
    f.ledger.choose(f.firma);
    // The walk adds debts and subtracts payments: 1000, then 1000 + 250 = 1250, then 1250 - 400 =
    // 850.
    QCOMPARE(f.shownBalances(), (QStringList {"1.000,00", "1.250,00", "850,00"}));
    // Choosing also wrote the balances to the table; they are not only worked out for display.
    QCOMPARE(f.balances(f.firma), (QStringList {"1.000,00", "1.250,00", "850,00"}));
    QCOMPARE(f.shownTotals(), QStringLiteral("1.250,00/400,00/850,00"));
    QCOMPARE(f.value(QStringLiteral("SELECT YuruyenBakiyeHesapla FROM tbltedarikci")), QStringLiteral("1"));

    // Once marked, the stored values are trusted as they are.
    f.db->exec(QStringLiteral("UPDATE tbltedarikciislem SET YuruyenBakiye = 0"));
    // The zeros were written around the ledger. A second walk would bring back 1.000,00, 1.250,00
    // and 850,00, so seeing zeros proves that choosing a marked supplier only reads.
    f.ledger.choose(f.firma);
    QCOMPARE(f.shownBalances(), (QStringList {"0,00", "0,00", "0,00"}));
    f.check();
}

void LedgerTest::backDatedAndSameDayEntriesTakeTheirPlaceInTheWalk()
{
    Ledger f;
    f.ledger.choose(f.firma);
    f.add(QStringLiteral("2026-03-01"), QStringLiteral("10:00:00"), 100, 0);
    f.add(QStringLiteral("2026-03-01"), QStringLiteral("09:00:00"), 0, 30); // earlier on the same day
    f.add(QStringLiteral("2026-04-01"), QStringLiteral("08:00:00"), 50, 0);
    // Place depends on date and time, not on the order of writing: -30 at 09:00, then -30 + 100 =
    // 70 at 10:00, then 70 + 50 = 120 in April.
    QCOMPARE(f.shownBalances(), (QStringList {"-30,00", "70,00", "120,00"}));
    // A debt dated before everything moves every later balance.
    f.add(QStringLiteral("2026-02-01"), QStringLiteral("12:00:00"), 1000, 0);
    // The new first row shifts the rest by 1000: -30 becomes 970, 70 becomes 1.070 and 120 becomes
    // 1.120.
    QCOMPARE(f.balances(f.firma), (QStringList {"1.000,00", "970,00", "1.070,00", "1.120,00"}));
    // The list in memory has to follow the table after a back-dated write, or the screen would
    // keep the old balances.
    QCOMPARE(f.shownBalances(), f.balances(f.firma));
    QCOMPARE(f.ledger.entries().front().tarih, QStringLiteral("2026-02-01"));
    // Debts are 100 + 50 + 1000 = 1150; less the payment of 30 that leaves 1120, the same as the
    // last running balance.
    QCOMPARE(f.shownTotals(), QStringLiteral("1.150,00/30,00/1.120,00"));
    f.check();
}

void LedgerTest::appendedEntriesMatchAFullWalk()
{
    Ledger f;
    f.ledger.choose(f.firma);
    f.add(QStringLiteral("2026-05-01"), QStringLiteral("10:00:00"), 500, 0);
    f.add(QStringLiteral("2026-05-02"), QStringLiteral("10:00:00"), 0, 120);
    // With date and time equal, the key decides: the payment written first gives 500 - 120 = 380,
    // and this debt then gives 380 + 75 = 455.
    f.add(QStringLiteral("2026-05-02"), QStringLiteral("10:00:00"), 75, 0); // same moment: after by key
    f.add(QStringLiteral("2026-06-01"), QStringLiteral("10:00:00"), 0, 455);
    // Kept before the stored balances are wiped below, as the yardstick for the full walk.
    const QStringList appended = f.balances(f.firma);
    QCOMPARE(appended, (QStringList {"500,00", "380,00", "455,00", "0,00"}));
    // Shown without reading the list again: the same rows and the supplier's totals.
    QCOMPARE(f.shownBalances(), appended);
    QCOMPARE(f.shownTotals(), QStringLiteral("575,00/575,00/0,00"));
    // With every stored balance gone, recompute() has only the entries to work from. It must
    // arrive at the values that were built up one entry at a time.
    f.db->exec(QStringLiteral("UPDATE tbltedarikciislem SET YuruyenBakiye = NULL"));
    f.store.recompute(f.firma);
    QCOMPARE(f.balances(f.firma), appended);
    f.check();
}

void LedgerTest::kindFilterListsAndSumsOnlyItsRows()
{
    Ledger f;
    f.addEntry(f.firma, QStringLiteral("2026-01-05"), QStringLiteral("09:00:00"), 1000, 0);
    f.addEntry(f.firma, QStringLiteral("2026-01-06"), QStringLiteral("09:00:00"), 0, 400);
    f.addEntry(f.firma, QStringLiteral("2026-01-07"), QStringLiteral("09:00:00"), 250, 0);
    f.ledger.choose(f.firma);
    f.ledger.setFilter(LedgerFilter::Debts);
    QCOMPARE(f.ledger.entries().size(), size_t(2));
    // Under a filter the totals cover the listed rows only: 1000 + 250 in debts, and no payment to
    // subtract.
    QCOMPARE(f.shownTotals(), QStringLiteral("1.250,00/0,00/1.250,00"));
    f.ledger.setFilter(LedgerFilter::Payments);
    // With payments alone the balance turns negative, 0 - 400.
    QCOMPARE(f.shownTotals(), QStringLiteral("0,00/400,00/-400,00"));
    // Saving any entry shows the supplier's totals over all entries again.
    f.ledger.setFilter(LedgerFilter::Debts);
    // A payment is saved while only debts are listed, so the row itself must stay out of the list
    // although the totals take it in.
    f.add(QStringLiteral("2026-01-08"), QStringLiteral("09:00:00"), 0, 50);
    QCOMPARE(f.shownTotals(), QStringLiteral("1.250,00/450,00/800,00"));
    QCOMPARE(f.ledger.entries().size(), size_t(2)); // the payment is not a debt
    // The stored walk ignores the filter: 1000, 1000 - 400 = 600, 600 + 250 = 850, 850 - 50 = 800.
    QCOMPARE(f.balances(f.firma), (QStringList {"1.000,00", "600,00", "850,00", "800,00"}));
    f.check();
}

void LedgerTest::deletingRecomputesTheRest()
{
    Ledger f;
    f.ledger.choose(f.firma);
    const qint64 first = f.add(QStringLiteral("2026-01-05"), QStringLiteral("09:00:00"), 1000, 0);
    f.add(QStringLiteral("2026-01-06"), QStringLiteral("09:00:00"), 0, 400);
    // The answer is queued before the call that asks for it. With No, deleteEntry() returns false
    // and both rows stay.
    f.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::No);
    QVERIFY(!f.ledger.deleteEntry(first));
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem")), 2);
    f.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::Yes);
    QVERIFY(f.ledger.deleteEntry(first));
    // With the debt of 1000 gone the payment opens the walk, so its balance falls from 600 to 0 -
    // 400.
    QCOMPARE(f.balances(f.firma), QStringList {"-400,00"});
    QCOMPARE(f.shownTotals(), QStringLiteral("0,00/400,00/-400,00"));

    f.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                           MsgIcon::Information, MsgAnswer::Yes);
    // Deleting the last entry leaves an empty list with zero totals, not the figures from before.
    QVERIFY(f.ledger.deleteEntry(f.ledger.entries().front().kimlik));
    QVERIFY(f.ledger.entries().empty());
    QCOMPARE(f.shownTotals(), QStringLiteral("0,00/0,00/0,00"));
    f.check();
}

void LedgerTest::deleteAllTakesOnlyTheListedKind()
{
    Ledger f;
    // A second supplier with a row in the same table shows whether a full delete keeps to the
    // chosen one.
    const qint64 other = f.addSupplier(QStringLiteral("BAŞKA"));
    f.addEntry(other, QStringLiteral("2026-01-01"), QStringLiteral("09:00:00"), 10, 0);
    f.ledger.choose(f.firma);
    // The chosen supplier has no entries, so a notice comes instead of the questions and nothing
    // is deleted.
    f.fake.messages.expect(QStringLiteral("Silinecek Kayıt Yok !"), QStringLiteral("Uyarı"), MsgIcon::Information);
    QVERIFY(!f.ledger.deleteAll());

    f.add(QStringLiteral("2026-01-05"), QStringLiteral("09:00:00"), 1000, 0);
    f.add(QStringLiteral("2026-01-06"), QStringLiteral("09:00:00"), 0, 400);
    f.add(QStringLiteral("2026-01-07"), QStringLiteral("09:00:00"), 300, 0);
    f.ledger.setFilter(LedgerFilter::Debts);
    // Queues both questions in the order they are asked. The first is answered Yes each time; only
    // the second answer varies.
    const auto bothYes = [&](MsgAnswer second) {
        f.fake.messages.expect(QStringLiteral("Bütün İşlemleri Silmek İstediğinize Emin misiniz ?"), deleteTitle,
                               MsgIcon::Information, MsgAnswer::Yes);
        f.fake.messages.expect(QStringLiteral("Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?"),
                               deleteTitle, MsgIcon::Information, second);
    };
    bothYes(MsgAnswer::No);
    QVERIFY(!f.ledger.deleteAll());
    // Three entries of firma and one of the other supplier: a No to the second question deletes
    // nothing.
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem")), 4);
    bothYes(MsgAnswer::Yes);
    QVERIFY(f.ledger.deleteAll());
    // The payment stays, with its balance walked again; the other supplier is untouched.
    QCOMPARE(f.balances(f.firma), QStringList {"-400,00"});
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem"), QStringLiteral("TedarikciKimlik = %1").arg(other)), 1);
    f.check();
}

void LedgerTest::failedWriteLeavesEntriesAndBalancesAsTheyWere()
{
    Ledger f;
    f.ledger.choose(f.firma);
    f.add(QStringLiteral("2026-01-05"), QStringLiteral("09:00:00"), 1000, 0);
    // Taken before the failing write, for comparison afterwards.
    const QStringList before = f.balances(f.firma);
    SupplierEntry e;
    e.tedarikciKimlik = f.firma;
    // Dated before the existing entry, so a leftover row would show as 5 and 1.005 in the balances
    // as well as in the count.
    e.tarih = QStringLiteral("2026-01-01");
    e.borc = tl(5);
    // The row is already inserted when the error is thrown. write() has to undo that insert and
    // still pass the error on to the caller.
    QVERIFY_THROWS_EXCEPTION(db::DbError, f.ledger.write(
                                                  [&]() -> qint64 {
                                                      f.store.insert(e);
                                                      throw db::DbError(QStringLiteral("kasa kapalı"));
                                                  },
                                                  true));
    QCOMPARE(f.count(QStringLiteral("tbltedarikciislem")), 1);
    QCOMPARE(f.balances(f.firma), before);
    f.check();
}

void LedgerTest::emptyHandoverShowsNothing()
{
    Ledger f;
    f.addEntry(f.firma, QStringLiteral("2026-01-05"), QStringLiteral("09:00:00"), 1000, 0);
    f.ledger.choose(f.firma);
    // Key 0 stands for no supplier. It follows a real choice here, so the entries and totals
    // already loaded must be cleared.
    f.ledger.choose(0);
    QVERIFY(!f.ledger.hasSupplier());
    QVERIFY(f.ledger.entries().empty());
    QCOMPARE(f.shownTotals(), QStringLiteral("0,00/0,00/0,00"));
    QVERIFY(!f.ledger.deleteAll()); // nothing chosen: nothing asked
    f.check();
}

void LedgerTest::gridShowsTheListedEntries()
{
    Ledger f;
    LedgerModel model(f.ledger);
    // Checks the model's consistency as it changes and reports a failure as a Qt Test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The model reloads only when the ledger reports a change. The test never calls reload()
    // itself, so the row counts after choose() and close() depend on this listener.
    f.ledger.setChangedListener([&] { model.reload(); });
    f.addEntry(f.firma, QStringLiteral("2026-01-05"), QStringLiteral("09:00:00"), 1000, 0,
               QStringLiteral("2026-02-05"));
    f.addEntry(f.firma, QStringLiteral("2026-01-06"), QStringLiteral("14:05:09"), 0, 400);
    f.ledger.choose(f.firma);
    QCOMPARE(model.rowCount(), 2);
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
        return model.index(row, column).data(role);
    };
    // Dates are stored as year-month-day and shown as day.month.year.
    QCOMPARE(cell(0, LedgerModel::Tarih).toString(), QStringLiteral("05.01.2026"));
    QCOMPARE(cell(0, LedgerModel::VadeTarihi).toString(), QStringLiteral("05.02.2026"));
    QCOMPARE(cell(1, LedgerModel::Saat).toString(), QStringLiteral("14:05:09"));
    // 1000 - 400 = 600, compared through format() so that the test does not fix how money is
    // written on screen.
    QCOMPARE(cell(1, LedgerModel::Bakiye).toString(), tl(600).format());
    // The second entry was added without a due date and shows an empty cell.
    QCOMPARE(cell(1, LedgerModel::VadeTarihi).toString(), QString());
    // Payments are painted money green, debts keep the normal colours.
    QVERIFY(!cell(0, LedgerModel::Borc, Qt::BackgroundRole).isValid());
    QCOMPARE(cell(1, LedgerModel::Borc, Qt::BackgroundRole).value<QColor>(), QColor(192, 220, 192));
    QCOMPARE(model.headerData(LedgerModel::VadeTarihi, Qt::Horizontal).toString(), QStringLiteral("Vade Tarihi"));
    // Closing empties the ledger, and the listener carries that to the model.
    f.ledger.close();
    QCOMPARE(model.rowCount(), 0);
    f.check();
}

QTEST_MAIN(LedgerTest)
#include "tst_ledger.moc"
