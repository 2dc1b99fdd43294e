/*
 * Counts what falls due and opens or builds the lists behind those counts, with each kind of
 * reminder free to look at today alone or at earlier days too. Condition helpers are shared by
 * counts and lists, so both pick the same rows. Looking back over all supplier or customer
 * promises would be the costly case, so promisesUpTo takes a stored total and subtracts the future
 * ones when that total exists. Statement text and parameters are built apart, and each map must
 * hold the names its statement uses.
 */
#include "reports/report/ReminderRows.h"

#include "base/db/Database.h"
#include "base/db/KeptSums.h"
#include "base/db/Query.h"
#include "base/report/DataFeed.h"
#include "base/schema/Schema.h"
#include "customers/report/MaintenanceListReport.h"
#include "reports/balances/BalanceRows.h"
#include "stock/report/ProductListReport.h"

namespace kv {

namespace {

// "= today" or "<= today" on a date column, today bound.
QString dueCondition(const QString& column, bool orEarlier)
{
    // The column name goes into the text as it is and only the date is bound, so pass a fixed
    // name.
    return column + (orEarlier ? QStringLiteral(" <= :prm_bugun") : QStringLiteral(" = :prm_bugun"));
}

QString notesWhere(bool orEarlier)
{
    // Unpaid notes only: one whose Durumu has any other value drops out however old its date is.
    return dueCondition(QStringLiteral("OdemeTarihi"), orEarlier) + QStringLiteral(" AND Durumu = 'Ödenmedi'");
}

QString chequesWhere(bool orEarlier)
{
    // Two states count as open for a cheque. The brackets keep the date test applying to both, as
    // AND binds before OR.
    return dueCondition(QStringLiteral("KesideTarihi"), orEarlier) +
           QStringLiteral(" AND (Durumu = 'Tahsil Edilmedi' OR Durumu = 'Ödenmedi')");
}

QString maintenanceWhere(bool orEarlier)
{
    // BETWEEN includes both ends, so the first and the last day of the window are part of it.
    return orEarlier ? QStringLiteral("BakimTarihi <= :prm_son")
                     : QStringLiteral("BakimTarihi BETWEEN :prm_ilk AND :prm_son");
}

int countOf(db::Database& db, const QString& statement, const QVariantMap& params)
{
    // Counts the rows the inner statement returns; toInt() turns a result that is no number into
    // 0.
    return db.scalar(QStringLiteral("SELECT count(*) FROM (") + statement + QStringLiteral(") AS t"), params).toInt();
}

// As the customers' promises: the promises due grouped from the index on their date, then
// each of their suppliers' balances read once from the kept sums.
QString supplierPromisesIn(db::Database& db, const QString& due)
{
    // The entries are summed in g before the joins, so joining cannot multiply ToplamBorc. k works
    // out the balance: 1000 owed and 700 paid leaves 300 and the supplier stays, 700 and 700
    // leaves 0 and the row is dropped. The inner joins also drop a supplier without a row in the
    // totals. Both texts go in through one arg() call, so a % sign inside the first is not taken
    // for a place marker.
    return QStringLiteral(
                   "SELECT t.Adi AS Adi, t.Sektoru AS Sektoru, t.Telefon AS Telefon, k.Bakiye AS Bakiye, "
                   "g.ToplamBorc AS ToplamBorc, g.OdemeSozuTarihi AS OdemeSozuTarihi, g.Tarih AS Tarih "
                   "FROM (SELECT OdemeSozuTarihi, TedarikciKimlik, Tarih, Sum(Borc) AS ToplamBorc FROM tbltedarikciislem "
                   "WHERE %1 GROUP BY OdemeSozuTarihi, TedarikciKimlik, Tarih) AS g "
                   "INNER JOIN (SELECT TedarikciKimlik, ToplamBorc-ToplamOdeme AS Bakiye FROM %2 AS s) AS k "
                   "ON k.TedarikciKimlik = g.TedarikciKimlik "
                   "INNER JOIN tbltedarikci t ON t.Kimlik = g.TedarikciKimlik "
                   "WHERE k.Bakiye > 0")
            .arg(due, schema::supplierTotals(db));
}

// Promises looking back over every year: the kept count of every promise of those who owe,
// less the few due after today; without the kept count, the statement itself.
int promisesUpTo(db::Database& db, const db::KeptCount& kept, const QString& after, const QVariantMap& today,
                 const QString& upTo)
{
    // With 120 promises kept and 5 due after today the answer is 115, and only the 5 had to be
    // looked up. This holds only while the kept count covers the same groups, under the same
    // balance rule, as the statement in after.
    if (db::keptCountPresent(db, kept))
        return static_cast<int>(db::keptCountOf(db, kept, 1)) - countOf(db, after, today);
    // Either statement is run with the same map, so after and upTo must use the same parameter
    // names.
    return countOf(db, upTo, today);
}

} // namespace

QString supplierPromises(db::Database& db, bool orEarlier)
{
    return supplierPromisesIn(db, dueCondition(QStringLiteral("OdemeSozuTarihi"), orEarlier));
}

// The exact complement of the "today or earlier" form for dated promises, which is what lets
// promisesUpTo subtract it.
QString supplierPromisesAfter(db::Database& db)
{
    return supplierPromisesIn(db, QStringLiteral("OdemeSozuTarihi > :prm_bugun"));
}

ReminderCounts countReminders(db::Database& db, const ReminderSettings& s, const QDate& today)
{
    const QVariantMap day {{QStringLiteral("prm_bugun"), today}};
    ReminderCounts c;
    // The customer statements name their dates differently from the rest: prm_son is the upper
    // end, and for today alone prm_ilk is set to the same day.
    QVariantMap promises {{QStringLiteral("prm_son"), today}};
    if (!s.godeme) promises.insert(QStringLiteral("prm_ilk"), today);
    c.hesapDefteri = s.godeme ? promisesUpTo(db, schema::customerPromiseCount(), customerPromisesAfter(db), promises,
                                             customerPromises(db, false))
                              : countOf(db, customerPromises(db, true), promises);
    // The subtraction serves only the look-back case; a single day cannot be had from an overall
    // total and is counted directly.
    c.tedarikciDefteri = s.tgodeme ? promisesUpTo(db, schema::supplierPromiseCount(), supplierPromisesAfter(db), day,
                                                  supplierPromises(db, true))
                                   : countOf(db, supplierPromises(db, false), day);
    c.senetDefteri = countOf(db, QStringLiteral("SELECT Kimlik FROM tblsenet WHERE ") + notesWhere(s.gsenet), day);
    c.cekDefteri = countOf(db, QStringLiteral("SELECT Kimlik FROM tblcek WHERE ") + chequesWhere(s.gcek), day);
    // On 10 May the window closes on 24 May; without gbakim it opens on 11 May, with it there is
    // no lower end.
    QVariantMap period {{QStringLiteral("prm_son"), today.addDays(14)}};
    if (!s.gbakim) period.insert(QStringLiteral("prm_ilk"), today.addDays(1));
    c.bakim = countOf(db, QStringLiteral("SELECT Sirano FROM tblmusteri WHERE ") + maintenanceWhere(s.gbakim), period);
    // The test is strictly below: with gmiktar at 5 a product with 4 left is counted and one with
    // 5 is not. With gstok off the count stays 0.
    if (s.gstok)
        c.stokAzalan = countOf(db, QStringLiteral("SELECT Kimlik FROM tblstok WHERE Adet < :prm_miktar"),
                               {{QStringLiteral("prm_miktar"), s.gmiktar}});
    return c;
}

std::shared_ptr<report::TableData> supplierPromisesDue(db::Database& db, bool orEarlier, const QDate& today)
{
    db::Query q(db);
    // The same statement countReminders wraps for today alone, so that count equals the number of
    // rows here.
    q.add(supplierPromises(db, orEarlier));
    q.setParam(QStringLiteral("prm_bugun"), today);
    q.open();
    return rowsOf(q, {QStringLiteral("Bakiye"), QStringLiteral("ToplamBorc")});
}

void openNotesDue(db::Query& q, bool orEarlier, const QDate& today)
{
    // Removes whatever the caller's query held before; reading and closing the result is left to
    // the caller.
    q.clear();
    q.add(QStringLiteral("SELECT * FROM tblsenet WHERE ") + notesWhere(orEarlier));
    q.setParam(QStringLiteral("prm_bugun"), today);
    q.open();
}

void openChequesDue(db::Query& q, bool orEarlier, const QDate& today)
{
    q.clear();
    q.add(QStringLiteral("SELECT * FROM tblcek WHERE ") + chequesWhere(orEarlier));
    q.setParam(QStringLiteral("prm_bugun"), today);
    q.open();
}

std::shared_ptr<report::TableData> maintenanceDue(db::Database& db, bool orEarlier, const QDate& today)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT * FROM tblmusteri WHERE ") + maintenanceWhere(orEarlier));
    // The look-back text has no lower date, so the parameter is set only for the bounded window.
    if (!orEarlier) q.setParam(QStringLiteral("prm_ilk"), today.addDays(1));
    q.setParam(QStringLiteral("prm_son"), today.addDays(14));
    q.open();
    return maintenanceRows(q);
}

std::shared_ptr<report::TableData> productsBelow(db::Database& db, int threshold)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT * FROM tblstok WHERE Adet < :prm_miktar"));
    q.setParam(QStringLiteral("prm_miktar"), threshold);
    q.open();
    return productListRows(q);
}

} // namespace kv
