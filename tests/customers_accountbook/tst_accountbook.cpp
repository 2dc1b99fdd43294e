/*
 * Checks the account book on a data file: how running balances are walked and stored, when stored
 * ones are taken over as they are, and how rows, notes and print margins change. The tests that
 * use the file fill it by SQL, act through the book or the margin settings, and then compare the
 * result, often both in the file and in memory, because a load shows balances before they are
 * stored. Rows are walked by date and time or by date and key, and several tests use same-day rows
 * whose times run against their keys, so that the two orders give different numbers. Messages have
 * to be announced before the call that shows them.
 */
#include "AccountFixture.h"
#include "base/db/DbError.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/accountbook/MarginSettings.h"
#include "customers/accountbook/RecomputeProgress.h"

#include <QTest>

using namespace kv;
using kv::test::AccountFixture;

namespace {

// Stands in for the progress display and only counts the calls, so a test can tell a full
// recompute from a single append step.
struct RecordingProgress : RecomputeProgress {
    // -1 means begin() was not called, which 0 could not tell apart from a recompute over no rows.
    int begun = -1;
    int steps = 0;
    // Counted instead of kept as a flag, so that ending twice would show.
    int ended = 0;
    void begin(int rows) override { begun = rows; }
    void advance() override { ++steps; }
    void end() override { ++ended; }
};

Money units(qint64 n)
{
    return Money::fromUnits(n);
}

// "100/0", "/25", "/": debt / collection, empty for an empty amount.
AccountRow rowOf(const QString& amounts, qint64 key)
{
    // An empty part leaves the amount unset instead of zero: "/25" has no debt at all, "0/25" has
    // a debt of zero. value() gives an empty string for a part that isn't there, so text without a
    // slash works too.
    const QStringList parts = amounts.split(QLatin1Char('/'));
    AccountRow r;
    r.sirano = key;
    r.tarih = QStringLiteral("2026-12-16");
    if (!parts.value(0).isEmpty()) r.borc = Money::parse(parts[0]);
    if (!parts.value(1).isEmpty()) r.tahsilat = Money::parse(parts[1]);
    return r;
}

// Drops the keys but keeps their order. Expected lists therefore go by row key, not by date, and a
// deleted row simply closes the gap.
QStringList balancesOf(const std::map<qint64, QString>& stored)
{
    QStringList out;
    for (const auto& [key, value] : stored) out << value;
    return out;
}

// QVERIFY2 returns only from this helper. The test is marked as failed, but its function runs on,
// so the call belongs at the end.
void checkClean(const AccountFixture& f)
{
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.fake.problems().join(QLatin1Char('\n'))));
}

} // namespace

// A slot ending in _data fills a table, and QTest runs the slot of the same name once for each of
// its rows.
class AccountBookTest : public QObject {
    Q_OBJECT
private slots:
    void walk_data();
    void walk();
    void ordersDifferOnTheSameDay();
    void firstLoadRecomputesSecondLoadOnlyShows();
    void moneyStaysExactOverManyRows();
    void appendStep_data();
    void appendStep();
    void appendStepAfterAWalkInTheOtherOrder();
    void correctionsRecomputeInDateAndKeyOrder_data();
    void correctionsRecomputeInDateAndKeyOrder();
    void failedRecomputeLeavesBalancesAsTheyWere();
    void balancesAreStoredBehindTheWindow();
    void failedRecomputeAfterDebtCorrectionIsReported();
    void deleteRow_data();
    void deleteRow();
    void deleteAll_data();
    void deleteAll();
    void nothingToDelete();
    void note_data();
    void note();
    void margins_data();
    void margins();
    void checksBeforeTheEntryWindows();
};

void AccountBookTest::walk_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("first debt") << QStringList {"100/0"} << QStringList {"100,0000"};
    QTest::newRow("first collection") << QStringList {"0/40"} << QStringList {"-40,0000"};
    // A debt adds and a collection takes away: 100, then 100 - 30 = 70, 70 + 50 = 120 and 120 -
    // 120 = 0.
    QTest::newRow("debts and collections") << QStringList {"100/0", "0/30", "50/0", "0/120"}
                                           << QStringList {"100,0000", "70,0000", "120,0000", "0,0000"};
    // The row without amounts repeats the balance before it, -25, and the debt of 10 then brings
    // it to -15.
    QTest::newRow("empty amounts count as zero")
            << QStringList {"/25", "/", "10/"} << QStringList {"-25,0000", "-25,0000", "-15,0000"};
    // Once the debt is not zero the collected amount plays no part in the balance: 100, not 70.
    QTest::newRow("a debt with something collected counts as a debt")
            << QStringList {"100/30"} << QStringList {"100,0000"};
    // 0,0001 - 0,0003 = -0,0002: the last of the four decimals must not be rounded away.
    QTest::newRow("four decimals") << QStringList {"0,0001/0", "0/0,0003"} << QStringList {"0,0001", "-0,0002"};
}

void AccountBookTest::walk()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, expected);
    std::vector<AccountRow> walked;
    for (int i = 0; i < rows.size(); ++i) walked.push_back(rowOf(rows[i], i + 1));
    // The other rows start without a balance, so they must all be reported as changed.
    walked[0].yuruyenBakiye = Money::parse(expected[0]); // already right: not a change
    QStringList balances;
    QList<bool> changed;
    // The callback sees each row after its balance was filled in, so reading the optional here is
    // in order.
    walkRunningBalance(walked, [&](const AccountRow& r, bool c) {
        balances << r.yuruyenBakiye->toString(4);
        changed << c;
    });
    QCOMPARE(balances, expected);
    QVERIFY(!changed.first());
    // With a single row mid(1) is empty and the check passes by itself; the case then rests on the
    // line above.
    QVERIFY(!changed.mid(1).contains(false));
}

void AccountBookTest::ordersDifferOnTheSameDay()
{
    const auto row = [](qint64 key, const char* tarih, const char* saat) {
        AccountRow r;
        r.sirano = key;
        r.tarih = QLatin1String(tarih);
        r.saat = QLatin1String(saat);
        return r;
    };
    // Rows 1 and 2 share a day but the smaller key has the later time, which is what sets the two
    // orders apart. Row 4 has neither date nor time.
    std::vector<AccountRow> rows {row(1, "2026-12-10", "15:00:00"), row(2, "2026-12-10", "09:00:00"),
                                  row(3, "2026-12-09", "23:00:00"), row(4, "", "")};
    const auto keys = [&rows] {
        QList<qint64> k;
        for (const AccountRow& r : rows) k << r.sirano;
        return k;
    };
    sortRows(rows, RowOrder::DateTime);
    // The row without a date comes first, then 9 December, then the two rows of the 10th by time,
    // 09:00 before 15:00.
    QCOMPARE(keys(), (QList<qint64> {4, 3, 2, 1}));
    sortRows(rows, RowOrder::DateKey);
    // Only the shared day changes: key 1 now comes before key 2 although its time is later.
    QCOMPARE(keys(), (QList<qint64> {4, 3, 1, 2}));
}

void AccountBookTest::firstLoadRecomputesSecondLoadOnlyShows()
{
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("ALİ"));
    // Written in neither date nor time order, two rows without a balance and one with a wrong 7,
    // so the load has to both sort and compute.
    const qint64 late = f.debt(c, QStringLiteral("2026-12-10"), QStringLiteral("10:00:00"), 100);
    const qint64 first = f.collection(c, QStringLiteral("2026-12-01"), QStringLiteral("09:00:00"), 30);
    const qint64 morning = f.debt(c, QStringLiteral("2026-12-10"), QStringLiteral("08:00:00"), 50, units(7));
    AccountBook book(*f.db, f.fake.messages);
    int notified = 0;
    book.setChangedListener([&] { ++notified; });

    QVERIFY(book.load(c));
    // The flag may be set behind the window, after load() has returned. Reading the file waits for
    // that work, so nothing more is needed here.
    QVERIFY(f.trusted(c));
    QCOMPARE(f.balance(first), QStringLiteral("-30,0000"));
    // By date and time the walk goes -30, then -30 + 50 = 20 in the morning, then 20 + 100 = 120.
    QCOMPARE(f.balance(morning), QStringLiteral("20,0000"));
    QCOMPARE(f.balance(late), QStringLiteral("120,0000"));
    QCOMPARE(book.rows().size(), size_t(3));
    QCOMPARE(book.rows().front().sirano, first);
    QCOMPARE(book.rows().back().sirano, late);
    QCOMPARE(book.rows().back().yuruyenBakiye, units(120));
    QCOMPARE(book.totals().borc, units(150));
    QCOMPARE(book.totals().tahsilat, units(30));
    // The totals come from the amounts, 150 - 30, and must agree with the balance of the last row.
    QCOMPARE(book.totals().bakiye(), units(120));
    QVERIFY(notified > 0);

    // Trusted balances are shown as stored.
    f.setBalance(morning, 999);
    QVERIFY(book.load(c));
    // A walk would have put 20 here again. Finding 999 shows that a trusted customer is loaded
    // without one.
    QCOMPARE(f.balance(morning), QStringLiteral("999,0000"));
    QCOMPARE(book.findRow(morning)->yuruyenBakiye, units(999));

    // No customer has this key. The failed load also lets go of the customer who was open before,
    // rows included.
    QVERIFY(!book.load(c + 100));
    QVERIFY(!book.hasCustomer());
    QVERIFY(book.rows().empty());
    checkClean(f);
}

void AccountBookTest::moneyStaysExactOverManyRows()
{
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("VELİ"));
    {
        // One transaction for all the inserts, so that the file is not written through a thousand
        // times.
        db::Transaction tx(*f.db);
        for (int i = 0; i < 1000; ++i)
            f.addRow(c, QStringLiteral("2026-01-01"), QStringLiteral("10:00:00"), Money::parse(QStringLiteral("0,1")),
                     Money());
        for (int i = 0; i < 3; ++i)
            f.addRow(c, QStringLiteral("2026-02-01"), QStringLiteral("10:00:00"), Money(),
                     Money::parse(QStringLiteral("0,3")));
        tx.commit();
    }
    AccountBook book(*f.db, f.fake.messages);
    QVERIFY(book.load(c));
    QCOMPARE(book.rows().back().yuruyenBakiye->toString(4), QStringLiteral("99,1000"));
    // Row 1000 closes the debts, 1000 times 0,1 = 100. Three collections of 0,3 then take off 0,9,
    // which leaves 99,1. Rows with the same date and time carry the same amount, so their order
    // among themselves doesn't matter.
    QCOMPARE(book.rows()[999].yuruyenBakiye->toString(4), QStringLiteral("100,0000"));
    QCOMPARE(book.totals().borc.toString(4), QStringLiteral("100,0000"));
    QCOMPARE(book.totals().bakiye().toString(4), QStringLiteral("99,1000"));
    checkClean(f);
}

void AccountBookTest::appendStep_data()
{
    QTest::addColumn<bool>("history");
    QTest::addColumn<bool>("trusted");
    QTest::addColumn<QString>("tarih");
    QTest::addColumn<bool>("isCollection");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("recomputed");
    // History: debt 100 on 01.12 (stored 999, a mark that only a recompute mends), then a
    // collection of 30 on 10.12 (stored 70). The new row is 40.
    QTest::newRow("later date") << true << true << "2026-12-16" << false << "110,0000" << false;
    // The new row has the highest key, so by date and key it is still the last one and the short
    // step will do.
    QTest::newRow("same date as the latest") << true << true << "2026-12-10" << false << "110,0000" << false;
    QTest::newRow("later collection") << true << true << "2026-12-16" << true << "30,0000" << false;
    // The row falls between the two old ones, so it gets 100 + 40 = 140 and the collection after
    // it must change as well; only a full walk can do that.
    QTest::newRow("back-dated") << true << true << "2026-12-05" << false << "140,0000" << true;
    // The result is 110 as in the first case, so the number alone doesn't show how it was reached.
    // The mended mark and the progress counts do.
    QTest::newRow("balances not trusted") << true << false << "2026-12-16" << false << "110,0000" << true;
    // There is no balance to take over, so the step starts from zero.
    QTest::newRow("first row, a debt") << false << true << "2026-12-16" << false << "40,0000" << false;
    QTest::newRow("first row, a collection") << false << true << "2026-12-16" << true << "-40,0000" << false;
}

void AccountBookTest::appendStep()
{
    QFETCH(bool, history);
    QFETCH(bool, trusted);
    QFETCH(QString, tarih);
    QFETCH(bool, isCollection);
    QFETCH(QString, expected);
    QFETCH(bool, recomputed);
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("AYŞE"), true);
    qint64 marked = 0;
    if (history) {
        marked = f.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 100, units(999));
        f.collection(c, QStringLiteral("2026-12-10"), QStringLiteral("10:00:00"), 30, units(70));
    }
    AccountBook book(*f.db, f.fake.messages);
    RecordingProgress progress;
    book.setProgress(&progress);
    // Loaded before the new row exists, as when an entry is made in a window already open. The
    // flag is on, so this load recomputes nothing and leaves both the mark and the progress counts
    // alone.
    QVERIFY(book.load(c));

    const qint64 added = isCollection ? f.collection(c, tarih, QStringLiteral("12:00:00"), 40)
                                      : f.debt(c, tarih, QStringLiteral("12:00:00"), 40);
    // The flag is changed in the file after the load. The untrusted case so shows that
    // rowWritten() goes by the file and not by what the book read earlier.
    f.setTrusted(c, trusted);
    book.rowWritten(isCollection ? AccountBook::Change::CollectionAdded : AccountBook::Change::DebtAdded, added);

    QCOMPARE(f.balance(added), expected);
    QCOMPARE(book.findRow(added)->yuruyenBakiye->toString(4), expected);
    if (history) QCOMPARE(f.balance(marked), recomputed ? QStringLiteral("100,0000") : QStringLiteral("999,0000"));
    // A recompute begins with the number of rows, the new one included, and advances once for
    // each: three with history. An append step shows no progress at all.
    QCOMPARE(progress.begun, recomputed ? f.rowCount(c) : -1);
    QCOMPARE(progress.steps, recomputed ? f.rowCount(c) : 0);
    QCOMPARE(progress.ended, recomputed ? 1 : 0);
    // Holds in the untrusted case too, because the full recompute turns the flag back on.
    QVERIFY(f.trusted(c));
    // The totals follow from the amounts alone, so the date makes no difference: 100 - 30 - 40 =
    // 30 or 100 - 30 + 40 = 110 with history, and just the new row without it.
    QCOMPARE(book.totals().bakiye(),
             isCollection ? (history ? units(30) : units(-40)) : (history ? units(110) : units(40)));
    checkClean(f);
}

// A load walks by date and time; on a day whose times run against the keys, the row
// before a new last row differs between the orders, and its balance cannot be taken over.
void AccountBookTest::appendStepAfterAWalkInTheOtherOrder()
{
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("AYŞE"), false);
    const qint64 early = f.debt(c, QStringLiteral("2026-12-10"), QStringLiteral("11:00:00"), 100);
    // The later key has the earlier time, so by time this collection is walked first and by key it
    // comes second.
    const qint64 late = f.collection(c, QStringLiteral("2026-12-10"), QStringLiteral("09:00:00"), 30);
    AccountBook book(*f.db, f.fake.messages);
    QVERIFY(book.load(c));
    // The walk by time gives -30 and then -30 + 100 = 70.
    QCOMPARE(f.balance(late), QStringLiteral("-30,0000"));
    QCOMPARE(f.balance(early), QStringLiteral("70,0000"));

    const qint64 added = f.debt(c, QStringLiteral("2026-12-16"), QStringLiteral("12:00:00"), 40);
    book.rowWritten(AccountBook::Change::DebtAdded, added);
    // By date and key the row before the new one is the collection, stored as -30. Adding 40 to it
    // would give 10; the right balance is 100 - 30 + 40 = 110, so all rows have to be walked
    // again.
    QCOMPARE(f.balance(added), QStringLiteral("110,0000"));
    // Every stored balance follows one walk, here the entry's date-and-key order.
    QCOMPARE(f.balance(early), QStringLiteral("100,0000"));
    QCOMPARE(f.balance(late), QStringLiteral("70,0000"));
    QVERIFY(f.trusted(c));
    checkClean(f);
}

void AccountBookTest::correctionsRecomputeInDateAndKeyOrder_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("progressShown");
    // The two kinds of correction recompute alike and differ only in whether the progress is
    // shown.
    QTest::newRow("debt corrected") << int(AccountBook::Change::DebtCorrected) << true;
    QTest::newRow("collection corrected") << int(AccountBook::Change::CollectionCorrected) << false;
}

void AccountBookTest::correctionsRecomputeInDateAndKeyOrder()
{
    QFETCH(int, change);
    QFETCH(bool, progressShown);
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("CAN"));
    const qint64 afternoon = f.debt(c, QStringLiteral("2026-12-10"), QStringLiteral("15:00:00"), 100);
    const qint64 morning = f.collection(c, QStringLiteral("2026-12-10"), QStringLiteral("09:00:00"), 30);
    AccountBook book(*f.db, f.fake.messages);
    RecordingProgress progress;
    book.setProgress(&progress);
    QVERIFY(book.load(c));
    // Loading walks by time of day: the morning collection comes first.
    QCOMPARE(f.balance(morning), QStringLiteral("-30,0000"));
    QCOMPARE(f.balance(afternoon), QStringLiteral("70,0000"));

    // The row's amounts are left as they are, so any change in the balances below comes from the
    // order of the walk alone.
    const qint64 corrected = change == int(AccountBook::Change::DebtCorrected) ? afternoon : morning;
    book.setDurum(AccountBook::editState());
    book.rowWritten(static_cast<AccountBook::Change>(change), corrected);
    // By key the afternoon debt now comes first, giving 100, and the morning collection follows
    // with 100 - 30 = 70.
    QCOMPARE(f.balance(afternoon), QStringLiteral("100,0000"));
    QCOMPARE(f.balance(morning), QStringLiteral("70,0000"));
    QVERIFY(f.trusted(c));
    // The book keeps the order of its last walk, so the rows it lists are turned round as well.
    QCOMPARE(book.order(), RowOrder::DateKey);
    QCOMPARE(book.rows().front().sirano, afternoon);
    QCOMPARE(progress.begun >= 0, progressShown);
    // The load went without progress, as the count of 0 for a collection shows, so the single end
    // belongs to the correction.
    QCOMPARE(progress.ended, progressShown ? 1 : 0);
    checkClean(f);
}

void AccountBookTest::failedRecomputeLeavesBalancesAsTheyWere()
{
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("DENİZ"));
    // Both balances are wrong on purpose, 5 and 6, so a half-finished storing would show as 100 in
    // the first row.
    const qint64 a = f.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 100, units(5));
    const qint64 b = f.collection(c, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"), 30, units(6));
    f.addLineItem(a);
    // The lock sits on the second row. The first is written before the failure, and that write has
    // to be taken back.
    f.lockBalance(b);
    AccountBook book(*f.db, f.fake.messages);
    RecordingProgress progress;
    book.setProgress(&progress);

    // Opening shows the walked balances; storing them behind the window fails, which is
    // told once the window is free, and leaves them as they were.
    f.fake.messages.expect(QStringLiteral("bakiye kilitli"), QStringLiteral("Hata"), MsgIcon::Error);
    QVERIFY(book.load(c));
    QVERIFY(book.hasCustomer());
    // The book holds the walked 100 - 30 = 70 while the file still says 6.
    QCOMPARE(book.findRow(b)->yuruyenBakiye, units(70));
    // The failure is told from the event loop, so the loop has to run until the announced message
    // has been shown.
    QTRY_COMPARE(f.fake.messages.pending(), 0);
    QCOMPARE(balancesOf(f.balances(c)), (QStringList {"5,0000", "6,0000"}));
    QVERIFY(!f.trusted(c));
    // The book takes the balances as trusted while they are being stored; the failure has to take
    // that back in memory too.
    QVERIFY(!book.customer()->yuruyenBakiyeHesapla);

    // Called directly, the recompute passes its error on to the caller, unlike the load above,
    // which only shows a message.
    QVERIFY_THROWS_EXCEPTION(db::DbError, book.fullRecompute(RowOrder::DateKey, true, true));
    QCOMPARE(balancesOf(f.balances(c)), (QStringList {"5,0000", "6,0000"}));
    QVERIFY(!f.trusted(c));
    // The progress is ended although the walk broke off, so a display would not stay open. The
    // storing behind the window showed none.
    QCOMPARE(progress.ended, 1);

    // Deleting an earlier row needs a recompute: nothing is deleted when it fails.
    f.fake.messages.expect(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                           QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    // The question is answered with Yes, so the deletion starts and fails only when the balance of
    // the remaining row is to be written. Row, line item and balances must all come back together.
    QVERIFY_THROWS_EXCEPTION(db::DbError, book.deleteRow(a));
    QCOMPARE(f.rowCount(c), 2);
    QCOMPARE(f.lineItems(a), 1);
    QCOMPARE(balancesOf(f.balances(c)), (QStringList {"5,0000", "6,0000"}));
    checkClean(f);
}

void AccountBookTest::balancesAreStoredBehindTheWindow()
{
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("FİLO"));
    const qint64 a = f.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 100, units(1));
    const qint64 b = f.collection(c, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"), 30, units(2));
    // A second customer with a trusted balance, there to show that the storing keeps to the
    // customer who was opened.
    const qint64 other = f.addCustomer(QStringLiteral("TEK"), true);
    const qint64 lone = f.debt(other, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 5, units(5));

    // Another program holds the file's write lock, so the storing cannot end before the
    // checks below; the book shows the right balances all the same.
    auto holder = f.folder.open();
    test::holdWrites(*holder);
    {
        // The block ends the book's life while its work is still held up, which the last part
        // needs.
        AccountBook book(*f.db, f.fake.messages);
        QVERIFY(book.load(c));
        // The connection is out on loan to the storing work, which the held lock keeps from
        // finishing.
        QVERIFY(f.db->lent());
        QCOMPARE(book.findRow(a)->yuruyenBakiye, units(100));
        QCOMPARE(book.findRow(b)->yuruyenBakiye, units(70));
        QVERIFY(book.customer()->yuruyenBakiyeHesapla);
        // The lock must go before anything is read through f.db: such a read waits for the
        // storing, and the storing waits for this lock.
        holder->exec(QStringLiteral("ROLLBACK"));
        // The next use of the file waits for the stored balances.
        QCOMPARE(balancesOf(f.balances(c)), (QStringList {"100,0000", "70,0000"}));
        QVERIFY(f.trusted(c));

        // A row written at once after opening: its write waits, and its append step finds
        // the balances already trusted.
        f.setTrusted(c, false);
        QVERIFY(book.load(c));
        qint64 added = 0;
        // The new row and its balance step are written as one. The insert has to come first,
        // because rowWritten() needs the key of a row that exists.
        book.writeTogether([&] {
            added = f.debt(c, QStringLiteral("2026-12-03"), QStringLiteral("10:00:00"), 10);
            book.rowWritten(AccountBook::Change::DebtAdded, added);
        });
        // The load put 100 and 70 back in order, and the new debt is added to the last of them, 70
        // + 10 = 80.
        QCOMPARE(balancesOf(f.balances(c)), (QStringList {"100,0000", "70,0000", "80,0000"}));
        QCOMPARE(book.rows().back().yuruyenBakiye, units(80));
        QVERIFY(f.trusted(c));
        // Only the opened customer's balances are touched.
        QCOMPARE(f.balance(lone), QStringLiteral("5,0000"));

        // The book closed before the work ends: nothing is told to it afterwards.
        f.setTrusted(c, false);
        // A wrong balance gives the storing something to do, so that it can be seen to finish
        // without the book.
        f.setBalance(a, 1);
        test::holdWrites(*holder);
        QVERIFY(book.load(c));
    }
    // The book is already gone although the lock was still held, so its end did not wait for the
    // storing.
    holder->exec(QStringLiteral("ROLLBACK"));
    // The work goes on without the book: the 1 set before has become 100.
    QCOMPARE(f.balance(a), QStringLiteral("100,0000"));
    // Gives a late notice of the finished work its chance to arrive; it must not reach the book
    // that is gone.
    QCoreApplication::processEvents();
    checkClean(f);
}

void AccountBookTest::failedRecomputeAfterDebtCorrectionIsReported()
{
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("EMRE"), true);
    // Right and trusted balances, 100 and 150, so the load leaves them alone and the failure below
    // comes from the correction only.
    const qint64 a = f.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 100, units(100));
    const qint64 b = f.debt(c, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"), 50, units(150));
    AccountBook book(*f.db, f.fake.messages);
    RecordingProgress progress;
    book.setProgress(&progress);
    QVERIFY(book.load(c));
    // The debt is corrected from 100 to 80 in the file itself. The balances would now have to be
    // 80 and 130.
    f.db->exec(QStringLiteral("UPDATE tblislem SET Borc = :b WHERE Sirano = :s"),
               {{QStringLiteral("b"), units(80).raw()}, {QStringLiteral("s"), a}});
    f.lockBalance(b);

    f.fake.messages.expect(QStringLiteral("Bilinmeyen bir sorun oluştu. Yürüyen Bakiye hesaplaması yapılamadı"),
                           kv::ApplicationTitle, MsgIcon::None);
    book.rowWritten(AccountBook::Change::DebtCorrected, a); // told, not thrown
    // The new 80 of the first row was taken back when the second could not be written, so both are
    // as before.
    QCOMPARE(balancesOf(f.balances(c)), (QStringList {"100,0000", "150,0000"}));
    // The stored balances no longer fit the corrected row: the next load recomputes them.
    QVERIFY(!f.trusted(c));
    QCOMPARE(progress.ended, 1);
    // The corrected amount counts at once, 80 + 50 = 130, even though the balances could not
    // follow.
    QCOMPARE(book.totals().borc, units(130));
    checkClean(f);
}

void AccountBookTest::deleteRow_data()
{
    QTest::addColumn<int>("victim"); // index into the rows below
    QTest::addColumn<QStringList>("expected");
    // Rows by key: 0 debt 100 on 01.12 (stored 999, mended only by a recompute), 1 collection
    // 30 on 10.12 10:00, 2 debt 50 on 10.12 11:00, 3 debt 10 on 05.12 written last.
    QTest::newRow("last row") << 2 << QStringList {"999,0000", "80,0000", "110,0000"};
    // By date the walk goes 100, then 100 + 10 = 110 for row 3, then 110 + 50 = 160 for row 2. The
    // list goes by key, so 160 stands before 110.
    QTest::newRow("earlier row") << 1 << QStringList {"100,0000", "160,0000", "110,0000"};
    // The highest key is not the last row here, since its date puts it second. What remains is
    // 100, 100 - 30 = 70 and 70 + 50 = 120.
    QTest::newRow("newest key, earlier date") << 3 << QStringList {"100,0000", "70,0000", "120,0000"};
    // Row 3 now starts the walk with 10, then come 10 - 30 = -20 and -20 + 50 = 30; by key that
    // reads -20, 30, 10.
    QTest::newRow("first row") << 0 << QStringList {"-20,0000", "30,0000", "10,0000"};
}

void AccountBookTest::deleteRow()
{
    QFETCH(int, victim);
    QFETCH(QStringList, expected);
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("FATMA"), true);
    const QList<qint64> rows {f.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 100, units(999)),
                              f.collection(c, QStringLiteral("2026-12-10"), QStringLiteral("10:00:00"), 30, units(80)),
                              f.debt(c, QStringLiteral("2026-12-10"), QStringLiteral("11:00:00"), 50, units(130)),
                              f.debt(c, QStringLiteral("2026-12-05"), QStringLiteral("10:00:00"), 10, units(110))};
    for (qint64 r : rows) f.addLineItem(r);
    // The row to be deleted gets a second line item, so removing just one of them would be
    // noticed.
    f.addLineItem(rows[victim]);
    AccountBook book(*f.db, f.fake.messages);
    QVERIFY(book.load(c));

    const QString question = QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?");
    f.fake.messages.expect(question, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::No);
    // With No nothing may change, neither the row nor its line items.
    QVERIFY(!book.deleteRow(rows[victim]));
    QCOMPARE(f.rowCount(c), 4);
    QCOMPARE(f.lineItems(rows[victim]), 2);

    f.fake.messages.expect(question, QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information, MsgAnswer::Yes);
    QVERIFY(book.deleteRow(rows[victim]));
    // A hasty Enter answers No.
    QCOMPARE(f.fake.messages.defaultsOf(question), (QList<MsgAnswer> {MsgAnswer::No, MsgAnswer::No}));
    QCOMPARE(f.rowCount(c), 3);
    QCOMPARE(f.lineItems(rows[victim]), 0);
    for (qint64 r : rows)
        if (r != rows[victim]) QCOMPARE(f.lineItems(r), 1);
    QCOMPARE(balancesOf(f.balances(c)), expected);
    QCOMPARE(book.rows().size(), size_t(3));
    // The row has to be gone from the book in memory as well, not only from the file.
    QVERIFY(!book.findRow(rows[victim]));
    QVERIFY(f.trusted(c));
    checkClean(f);
}

void AccountBookTest::deleteAll_data()
{
    // The length of the list is also the number of questions that may appear.
    QTest::addColumn<QList<int>>("answers"); // to the two questions, in turn; 1 Yes
    QTest::addColumn<bool>("deleted");
    QTest::newRow("no to the first") << QList<int> {0} << false;
    QTest::newRow("no to the second") << QList<int> {1, 0} << false;
    QTest::newRow("yes to both") << QList<int> {1, 1} << true;
}

void AccountBookTest::deleteAll()
{
    QFETCH(QList<int>, answers);
    QFETCH(bool, deleted);
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("GÜL"));
    const qint64 other = f.addCustomer(QStringLiteral("HAKAN"));
    QList<qint64> rows;
    for (int i = 1; i <= 3; ++i) {
        // The amounts are 10, 20 and 30, which make the total of 60 checked at the end. The date
        // pattern holds for single-digit days only.
        rows << f.debt(c, QStringLiteral("2026-12-0%1").arg(i), QStringLiteral("10:00:00"), 10 * i);
        f.addLineItem(rows.back());
    }
    // Another customer's row and line item, which must outlive the deletion of everything.
    const qint64 kept = f.debt(other, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 5);
    f.addLineItem(kept);
    AccountBook book(*f.db, f.fake.messages);
    QVERIFY(book.load(c));

    const QStringList questions {QStringLiteral("Bütün İşlemleri Silmek İstediğinize Emin misiniz ?"),
                                 QStringLiteral("Bu İşlemin Geri Dönüşü Yoktur. Devam Etmek İstiyor musunuz ?")};
    // Only the questions that should come up are announced. A second one after a No would be
    // unexpected and show up in checkClean().
    for (int i = 0; i < answers.size(); ++i)
        f.fake.messages.expect(questions[i], QStringLiteral("Silme Onay İşlemi"), MsgIcon::Information,
                               answers[i] ? MsgAnswer::Yes : MsgAnswer::No);
    QCOMPARE(book.deleteAll(), deleted);
    for (int i = 0; i < answers.size(); ++i)
        QCOMPARE(f.fake.messages.defaultsOf(questions[i]), QList<MsgAnswer> {MsgAnswer::No});
    // Nothing is deleted until both questions are answered with Yes; a Yes followed by a No keeps
    // all three rows.
    QCOMPARE(f.rowCount(c), deleted ? 0 : 3);
    for (qint64 r : rows) QCOMPARE(f.lineItems(r), deleted ? 0 : 1);
    QCOMPARE(f.rowCount(other), 1);
    QCOMPARE(f.lineItems(kept), 1);
    QCOMPARE(book.rows().size(), size_t(deleted ? 0 : 3));
    QCOMPARE(book.totals().borc, deleted ? Money() : units(60));
    checkClean(f);
}

void AccountBookTest::nothingToDelete()
{
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("İPEK"));
    AccountBook book(*f.db, f.fake.messages);
    // One announcement for each of the three refused calls below.
    for (int i = 0; i < 3; ++i)
        f.fake.messages.expect(QStringLiteral("Silinecek Kayıt Yok !"), QStringLiteral("Uyarı"), MsgIcon::Information);
    QVERIFY(!book.deleteAll()); // no customer
    QVERIFY(book.load(c));
    QVERIFY(!book.deleteAll()); // a customer without rows
    // No row has the key 0, so the user gets the message and is not asked to confirm anything.
    QVERIFY(!book.deleteRow(0));
    QCOMPARE(book.totals().bakiye(), Money());
    checkClean(f);
}

void AccountBookTest::note_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("saved");
    // 255 characters are still taken, 256 are refused.
    QTest::newRow("255") << 255 << true;
    QTest::newRow("256") << 256 << false;
    // An empty note is saved like any other, which is how an old one is cleared.
    QTest::newRow("empty") << 0 << true;
}

void AccountBookTest::note()
{
    QFETCH(int, length);
    QFETCH(bool, saved);
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("KEMAL"));
    // An old note is there from the start, so a refused save can be told from one that wiped the
    // text.
    f.db->exec(QStringLiteral("UPDATE tblmusteri SET Aciklama = 'ESKİ' WHERE Sirano = :s"), {{QStringLiteral("s"), c}});
    AccountBook book(*f.db, f.fake.messages);
    // "Ş" takes two bytes in UTF-8. The 255 that fit are 510 bytes, so the limit counts
    // characters, not bytes.
    const QString text(length, QChar(u'Ş'));

    f.fake.messages.expect(QStringLiteral("Önce \"Müşteri Bul\" butonuna tıklayarak bir müşteri seçiniz."),
                           QStringLiteral("Müşteri Seç"), MsgIcon::Information);
    // Without a customer the message about choosing one comes first, even for a text that is too
    // long.
    QVERIFY(!book.saveNote(text));

    QVERIFY(book.load(c));
    if (!saved)
        f.fake.messages.expect(
                QStringLiteral("Açıklama için karakter sayısını aştınız. Lütfen açıklamanızı daha kısa yazınız. "),
                QStringLiteral("Fazla Karakter"), MsgIcon::Information);
    QCOMPARE(book.saveNote(text), saved);
    const QVariant stored = f.db->scalar(QStringLiteral("SELECT Aciklama FROM tblmusteri WHERE Sirano = :s"),
                                         {{QStringLiteral("s"), c}});
    QCOMPARE(stored.toString(), saved ? text : QStringLiteral("ESKİ"));
    checkClean(f);
}

void AccountBookTest::margins_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QVariant>("answer"); // invalid: cancelled
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("error");
    using M = MarginSettings::Margin;
    // The decimal comma is understood: "12,5" is stored as 12.5.
    QTest::newRow("statement top") << int(M::StatementTop) << "Ekstre Üst Boşluk Mesafe Değeri"
                                   << "Ekstre Raporu için Üst Boşluk Milimetre değerini giriniz"
                                   << QVariant(QStringLiteral("12,5")) << 12.5 << QString();
    // Cancelling keeps the 7 that was set before and is no error.
    QTest::newRow("statement bottom, cancelled")
            << int(M::StatementBottom) << "Ekstre Alt Boşluk Mesafe Değeri"
            << "Ekstre Raporu için Alt Boşluk Milimetre değerini giriniz" << QVariant() << 7.0 << QString();
    QTest::newRow("detail top, not a number")
            << int(M::DetailTop) << "İşlem Detay Üst Boşluk Mesafe Değeri"
            << "İşlem Detay Raporu için Üst Boşluk Milimetre değerini giriniz" << QVariant(QStringLiteral("abc")) << 7.0
            << "\"abc\" geçerli bir sayı değildir.";
    // Zero is a margin like any other and must not be taken for a missing answer.
    QTest::newRow("detail bottom, zero") << int(M::DetailBottom) << "İşlem Detay Alt Boşluk Mesafe Değeri"
                                         << "İşlem Detay Raporu için Alt Boşluk Milimetre değerini giriniz"
                                         << QVariant(QStringLiteral("0")) << 0.0 << QString();
}

void AccountBookTest::margins()
{
    QFETCH(int, margin);
    QFETCH(QString, title);
    QFETCH(QString, prompt);
    QFETCH(QVariant, answer);
    QFETCH(double, stored);
    QFETCH(QString, error);
    AccountFixture f;
    // The margin travels through the table as an int, and the loop at the end turns 0 to 3 back
    // into margins, so it counts on four of them numbered from zero.
    const auto which = static_cast<MarginSettings::Margin>(margin);
    MarginSettings settings(*f.db, f.fake.messages);
    QCOMPARE(settings.value(which), std::optional<double>(10.0)); // as the upgrade leaves it
    // 7 differs from the starting 10, so a kept value can be told from one that was reset. The
    // column name goes in as text because SQL can bind values only, not names.
    f.db->exec(QStringLiteral("UPDATE tblayar SET %1 = 7").arg(MarginSettings::column(which)));

    f.fake.messages.expectInput(title, answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt);
    if (!error.isEmpty()) f.fake.messages.expect(error, QStringLiteral("Hata"), MsgIcon::Error);
    // Cancelling gives true as well; only an answer that is not a number gives false.
    QCOMPARE(settings.ask(which), error.isEmpty());
    // The prompt is the first thing shown, so it stands at the front even when an error message
    // follows.
    QCOMPARE(f.fake.messages.shown().front().text, prompt);
    QCOMPARE(settings.value(which), std::optional<double>(stored));
    // The other three are left alone.
    for (int other = 0; other < 4; ++other)
        if (other != margin)
            QCOMPARE(settings.value(static_cast<MarginSettings::Margin>(other)), std::optional<double>(10.0));
    checkClean(f);
}

void AccountBookTest::checksBeforeTheEntryWindows()
{
    AccountFixture f;
    const qint64 c = f.addCustomer(QStringLiteral("LEYLA"));
    const qint64 empty = f.addCustomer(QStringLiteral("MERT"));
    const qint64 debt = f.debt(c, QStringLiteral("2026-12-01"), QStringLiteral("10:00:00"), 100);
    const qint64 paid = f.collection(c, QStringLiteral("2026-12-02"), QStringLiteral("10:00:00"), 30);
    // A row with both a debt and a collection, which the correction check further down turns away.
    const qint64 both = f.addRow(c, QStringLiteral("2026-12-03"), QStringLiteral("10:00:00"), units(5), units(5));
    AccountBook book(*f.db, f.fake.messages);

    f.fake.messages.expect(QStringLiteral("Önce \"Müşteri Bul\" butonuna tıklayarak bir müşteri seçiniz."),
                           QStringLiteral("Müşteri Seç"), MsgIcon::Information);
    QVERIFY(!book.requireCustomer());
    // Only one message is announced, for requireCustomer(). Starting a correction without a
    // customer is refused silently, and the state stays as it was.
    QVERIFY(!book.startCorrection(debt));
    QCOMPARE(book.durum(), AccountBook::okState());

    QVERIFY(book.load(empty));
    QVERIFY(book.requireCustomer());
    f.fake.messages.expect(QStringLiteral("İşlem detayı girmek için önce Borç Ekleme işlemi yapmalısınız "),
                           kv::ApplicationTitle, MsgIcon::None);
    // This customer has no rows, so there is no debt that line items could belong to, and the user
    // is told to add one first.
    QVERIFY(!book.lineItemsRow(0));

    QVERIFY(book.load(c));
    QCOMPARE(book.lineItemsRow(debt)->sirano, debt);
    // Line items belong to debts. A collection is refused without a message, as none is announced
    // here.
    QVERIFY(!book.lineItemsRow(paid));

    // Also refused without a message, and the state must not turn to editing on the way.
    QVERIFY(!book.startCorrection(both));
    QCOMPARE(book.durum(), AccountBook::okState());
    const std::optional<AccountRow> collection = book.startCorrection(paid);
    QVERIFY(collection && collection->isCollection());
    QCOMPARE(collection->collectionText(), QStringLiteral("NAKİT"));
    QCOMPARE(book.durum(), QStringLiteral("Edit"));
    // Until the correction is finished the book remembers which row is being edited; 0 stands for
    // none.
    QCOMPARE(book.editingRow(), paid);
    book.finishCorrection();
    QCOMPARE(book.durum(), QStringLiteral("Ok"));
    QCOMPARE(book.editingRow(), qint64(0));
    // This correction is left open on purpose: close() has to put the state back by itself.
    QVERIFY(book.startCorrection(debt)->isDebt());
    book.close();
    QCOMPARE(book.durum(), QStringLiteral("Ok"));
    checkClean(f);
}

QTEST_MAIN(AccountBookTest)
#include "tst_accountbook.moc"
