/*
 * Compares the figures a data file stores with the same figures worked out afresh from its rows,
 * and collects each mismatch as a line of text. checkBooks notes the size of the journal before
 * opening the file, since opening and reading can roll it back and remove it. It then runs the
 * checks one after another on one connection, all adding to the same Findings. A mismatch does not
 * stop the later checks, but a DbError does: it becomes a fault itself, and the faults found
 * before it are kept. Customers whose balances are not trusted are counted apart from the faults.
 */
#include "Invariants.h"

#include "Workload.h"
#include "base/db/Database.h"
#include "base/db/FileCheck.h"
#include "base/db/KeptSums.h"
#include "base/schema/Schema.h"
#include "customers/accountbook/AccountStore.h"

#include <QFileInfo>
#include <QHash>
#include <cmath>

namespace kv::crashloop {

namespace {

// The first row, in this order, whose stored running balance is not the walked one; empty
// when every one is right.
QString firstWrong(std::vector<AccountRow> rows, RowOrder order)
{
    // The rows come by value, so this sort leaves the caller's list alone and the same list can be
    // walked again in another order.
    sortRows(rows, order);
    Money running;
    for (const AccountRow& r : rows) {
        running = balanceAfter(running, r);
        // A row with no stored balance differs from any walked amount, so it counts as wrong and
        // is reported as "empty". The walk stops at the first wrong row, as the rows after it are
        // often wrong for the same reason.
        if (r.yuruyenBakiye != running)
            return QStringLiteral("row %1 (%2 %3) holds %4, walked %5")
                    .arg(r.sirano)
                    .arg(r.tarih, r.saat, r.yuruyenBakiye ? r.yuruyenBakiye->toString(2) : QStringLiteral("empty"),
                         running.toString(2));
    }
    return QString();
}

// Walks customers by key from 1 to customers, so that range has to match the keys the workload
// writes.
void checkBalances(db::Database& db, Findings& out)
{
    AccountStore store(db);
    for (qint64 c = 1; c <= customers; ++c) {
        // An untrusted balance is one the program has marked for recomputing, so a wrong value
        // there is allowed. It is only counted, and its rows are not walked.
        if (!store.balancesTrusted(c)) {
            ++out.flaggedCustomers;
            continue;
        }
        const std::vector<AccountRow> rows = store.rows(c);
        // A load walks in date-and-time order, an entry in date-and-key order.
        const QString byKey = firstWrong(rows, RowOrder::DateKey);
        const QString byTime = firstWrong(rows, RowOrder::DateTime);
        // Either order is accepted, since rows of one day can be walked both ways. Say key 1 at
        // 15:00 adds 10 and key 2 at 09:00 adds 5: by key they hold 10 and 15, by time key 2 holds
        // 5 and key 1 holds 15. Only a customer that fits neither walk is a fault, and a mixture
        // of the two fits neither.
        if (!byKey.isEmpty() && !byTime.isEmpty())
            out.faults << QStringLiteral("customer %1: trusted running balances are wrong; date-and-key order: %2; "
                                         "date-and-time order: %3")
                                  .arg(c)
                                  .arg(byKey, byTime);
    }
}

// Stock leaves by two ways, account rows naming the product in Yapilan and line items naming it in
// Adi, and both have to be taken off the starting stock. With 3 sold on account rows and 2 as
// items, Adet must be startingStock - 5.
void checkStock(db::Database& db, Findings& out)
{
    for (int p = 0; p < products; ++p) {
        const QVariantMap name {{QStringLiteral("p"), productName(p)}};
        const double onHand = db.scalar(QStringLiteral("SELECT Adet FROM tblstok WHERE Adi = :p"), name).toDouble();
        const double sold =
                db.scalar(QStringLiteral("SELECT coalesce(sum(Adet), 0) FROM tblislem WHERE Yapilan = :p"), name)
                        .toDouble();
        const double items =
                db.scalar(QStringLiteral("SELECT coalesce(sum(Miktar), 0) FROM tblislemdetay WHERE Adi = :p"), name)
                        .toDouble();
        // The quantities are added as doubles, so a tiny rounding difference is let through; a
        // whole missing or doubled sale is far above the limit.
        if (std::abs(startingStock - sold - items - onHand) > 1e-6)
            out.faults << QStringLiteral("%1: stock %2, but sales and items took %3 of %4")
                                  .arg(productName(p))
                                  .arg(onHand)
                                  .arg(sold + items)
                                  .arg(startingStock);
    }
}

// Every collection has exactly one cash-book row ending in its unique description, and
// every cash-book row belongs to one collection.
void checkCash(db::Database& db, Findings& out)
{
    // Counts per token rather than a plain set, so that a collection written twice shows up as
    // well as one that is missing.
    QHash<QString, int> collections;
    db::Statement rows(db, QStringLiteral("SELECT Yapilan FROM tblislem WHERE Tahsilat <> 0"));
    while (rows.step()) {
        QString token = rows.value(0).toString();
        // Cuts as many characters as the suffix has, without looking at them, so account rows with
        // a collection must all end in that suffix. What remains has to equal the last word of the
        // cash row's description, which means a token cannot contain a space.
        token.chop(collectionSuffix().size());
        ++collections[token];
    }
    QHash<QString, int> cash;
    db::Statement kasa(db, QStringLiteral("SELECT Aciklama FROM tblkasa"));
    while (kasa.step()) ++cash[kasa.value(0).toString().section(QLatin1Char(' '), -1)];
    // A token missing from the cash book reads as 0 here. One account row with two cash rows is
    // reported as "1 account rows, 2 cash rows".
    for (auto it = collections.begin(); it != collections.end(); ++it)
        if (it.value() != 1 || cash.value(it.key()) != 1)
            out.faults << QStringLiteral("collection %1: %2 account rows, %3 cash rows")
                                  .arg(it.key())
                                  .arg(it.value())
                                  .arg(cash.value(it.key()));
    // The first pass visits only tokens found in the account, so cash rows with no collection
    // behind them need this second pass.
    for (auto it = cash.begin(); it != cash.end(); ++it)
        if (!collections.contains(it.key()))
            out.faults << QStringLiteral("cash row %1 without its collection").arg(it.key());
}

// The counts the reminders and the general report read (the customers' promise days and
// owing or owed customers, their rows' sums by month, how many customers) equal plain SQL over
// the rows.
void checkKeptCounts(db::Database& db, Findings& out)
{
    // Without the kept counts there is nothing to compare, so their absence is one fault and the
    // queries below are left out.
    if (!schema::keptCountsPresent(db)) {
        out.faults << QStringLiteral("kept counts missing");
        return;
    }
    // One row per customer with both sums. The text is put into the queries below as a subquery,
    // so its column names k, b and o are relied on there.
    const QString sums = QStringLiteral("(SELECT Islemid AS k, sum(Borc) AS b, sum(Tahsilat) AS o FROM tblislem "
                                        "GROUP BY Islemid)");
    const auto number = [&db](const QString& sql) { return db.scalar(sql).toLongLong(); };
    // Counts distinct combinations of customer, promise day and row date, so two rows alike in all
    // three count once. The customer must still exist and owe something; if either sum is NULL the
    // difference is NULL and the row drops out.
    const qint64 promises = number(
            QStringLiteral(
                    "SELECT count(*) FROM (SELECT DISTINCT r.Islemid, r.OdemeSozuTarihi, r.Tarih FROM tblislem r "
                    "JOIN %1 s ON s.k = r.Islemid WHERE r.OdemeSozuTarihi IS NOT NULL AND s.b - s.o > 0 AND "
                    "r.Islemid IN (SELECT Sirano FROM tblmusteri)) AS g")
                    .arg(sums));
    // The comparison sign is part of the SQL text, because an operator cannot be bound as a
    // parameter. With 150 in Borc and 100 in Tahsilat a customer counts under ">"; with equal sums
    // under neither sign. A NULL sum counts as 0 here.
    const auto classCount = [&](const char* sign) {
        return number(QStringLiteral("SELECT count(*) FROM %1 AS s WHERE coalesce(b, 0) %2 coalesce(o, 0) AND k IN "
                                     "(SELECT Sirano FROM tblmusteri)")
                              .arg(sums, QLatin1String(sign)));
    };
    // Both strings hold their four numbers in the same order: promises, owing customers, owed
    // customers, all customers. Classes 1 and -1 of the kept count stand against ">" and "<" on
    // the other side, so a change in one string needs the same change in the other.
    const QString kept = QStringLiteral("%1 %2 %3 %4")
                                 .arg(db::keptCountOf(db, schema::customerPromiseCount(), 1))
                                 .arg(db::keptCountOf(db, schema::customerBalanceCount(), 1))
                                 .arg(db::keptCountOf(db, schema::customerBalanceCount(), -1))
                                 .arg(number(QStringLiteral("SELECT sum(Adet) FROM tblmusterisayi")));
    const QString rows = QStringLiteral("%1 %2 %3 %4")
                                 .arg(promises)
                                 .arg(classCount(">"))
                                 .arg(classCount("<"))
                                 .arg(number(QStringLiteral("SELECT count(*) FROM tblmusteri")));
    if (kept != rows) out.faults << QStringLiteral("kept counts %1, rows %2").arg(kept, rows);
    // Each month becomes a piece such as "2026-12=150/100", and the joined strings are compared
    // whole. The inner ORDER BY lines the two sides up, and "-" keeps a NULL sum apart from a sum
    // of 0.
    const QString months =
            db.scalar(QStringLiteral("SELECT group_concat(Ay || '=' || coalesce(ToplamBorc, '-') || '/' || "
                                     "coalesce(ToplamTahsilat, '-'), ' ') FROM (SELECT * FROM %1 AS t ORDER BY Ay)")
                              .arg(db::keptTotals(db, schema::customerMonthSums())))
                    .toString();
    // The first seven characters of the date are its year and month: "2026-12-18" gives "2026-12".
    // Rows without a date belong to no month and are left out.
    const QString monthRows =
            db.scalar(QStringLiteral(
                              "SELECT group_concat(m || '=' || coalesce(b, '-') || '/' || coalesce(t, '-'), ' ') "
                              "FROM (SELECT substr(Tarih, 1, 7) AS m, sum(Borc) b, sum(Tahsilat) t FROM tblislem "
                              "WHERE Tarih IS NOT NULL GROUP BY 1 ORDER BY 1)"))
                    .toString();
    if (months != monthRows) out.faults << QStringLiteral("monthly kept sums %1, rows %2").arg(months, monthRows);
}

// The sums the file keeps (customers' account totals, the cash book's by money type) equal
// the sums over the rows.
void checkKeptSums(db::Database& db, Findings& out)
{
    // Compared as one joined string in key order, so a customer present on one side only is a
    // mismatch just as a wrong sum is.
    const QString kept =
            db.scalar(QStringLiteral("SELECT group_concat(Islemid || '=' || coalesce(ToplamBorc, '-') || '/' || "
                                     "coalesce(ToplamTahsilat, '-'), ' ') FROM (SELECT * FROM %1 AS t "
                                     "ORDER BY Islemid)")
                              .arg(schema::customerTotals(db)))
                    .toString();
    const QString rows =
            db.scalar(QStringLiteral("SELECT group_concat(Islemid || '=' || coalesce(b, '-') || '/' || "
                                     "coalesce(t, '-'), ' ') FROM (SELECT Islemid, sum(Borc) b, sum(Tahsilat) t "
                                     "FROM tblislem GROUP BY Islemid ORDER BY Islemid)"))
                    .toString();
    if (kept != rows) out.faults << QStringLiteral("customers' kept sums %1, rows %2").arg(kept, rows);
    // A money type whose row count has fallen to 0 can keep its row in the kept table, while the
    // GROUP BY below gives no group for it. The filter on Adet leaves such rows out, so they do
    // not look like a mismatch.
    const QString till = db.scalar(QStringLiteral("SELECT group_concat(Tip || '=' || Giren || '/' || Cikan, ' ') FROM "
                                                  "(SELECT * FROM tblkasatoplam WHERE Adet > 0 ORDER BY Tip)"))
                                 .toString();
    const QString tillRows =
            db.scalar(QStringLiteral("SELECT group_concat(Tip || '=' || g || '/' || c, ' ') FROM (SELECT Tip, "
                                     "coalesce(sum(Giren), 0) g, coalesce(sum(Cikan), 0) c FROM tblkasa "
                                     "GROUP BY Tip ORDER BY Tip)"))
                    .toString();
    if (till != tillRows) out.faults << QStringLiteral("cash kept sums %1, rows %2").arg(till, tillRows);
    checkKeptCounts(db, out);
}

} // namespace

Findings checkBooks(const QString& dataFile, const QString& password)
{
    Findings out;
    // An empty journal is left when the kill fell before its first write: nothing to undo.
    out.hotJournal = QFileInfo(dataFile + QStringLiteral("-journal")).size() > 0;
    try {
        auto db = db::Database::open(dataFile, password);
        // The first read has rolled an unfinished transaction back.
        const QString integrity = db->scalar(QStringLiteral("PRAGMA integrity_check")).toString();
        // SQLite answers "ok" when it finds nothing wrong. Any other text is noted, and the checks
        // of the books still run on the file.
        if (integrity != QLatin1String("ok")) out.faults << QStringLiteral("integrity: ") + integrity;
        checkBalances(*db, out);
        checkStock(*db, out);
        checkCash(*db, out);
        checkKeptSums(*db, out);
    } catch (const db::DbError& e) {
        out.faults << QStringLiteral("check failed: ") + e.message();
    }
    return out;
}

} // namespace kv::crashloop
