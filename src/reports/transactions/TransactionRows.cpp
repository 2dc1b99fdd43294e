/*
 * Fetches the account rows behind the daily, date-range and customer reports and adds up their
 * heading totals. Two of the row functions run their own query and hand the opened result to the
 * shared conversion, while the customer one delegates the whole job. totalsOf then works on a
 * finished table, so the totals come from the same rows that are printed.
 */
#include "reports/transactions/TransactionRows.h"

#include "base/db/Query.h"
#include "base/report/Value.h"
#include "customers/statement/AccountReportRows.h"

namespace kv {

std::shared_ptr<report::TableData> dailyRows(db::Database& db, const QDate& day)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, tblislem.Borc, tblislem.Tahsilat"));
    q.add(QStringLiteral("FROM tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid"));
    q.add(QStringLiteral("WHERE tblislem.Tarih = prm_bugun"));
    q.setParam(QStringLiteral("prm_bugun"), day);
    q.open();
    // The rows are ordered on the opened result, since the SQL text carries no ORDER BY.
    q.sort(QStringLiteral("Adi ASC"));
    return accountReportRows(q);
}

std::shared_ptr<report::TableData> rangeRows(db::Database& db, const DateRange& range, Movements movements)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT * FROM tblislem"));
    // BETWEEN includes both end dates. The condition is joined straight onto the parameter name,
    // so text it returns must begin with its own separator.
    q.add(QStringLiteral("WHERE Tarih BETWEEN prm_ilk AND prm_son") + movementCondition(movements));
    q.add(QStringLiteral("ORDER BY Tarih ASC, Sirano ASC"));
    q.setParam(QStringLiteral("prm_ilk"), range.from);
    q.setParam(QStringLiteral("prm_son"), range.to);
    q.open();
    return accountReportRows(q);
}

std::shared_ptr<report::TableData> customerRows(db::Database& db, qint64 sirano, const std::optional<DateRange>& range,
                                                Movements movements)
{
    return customerAccountRows(db, sirano, range, movements);
}

MovementTotals totalsOf(const report::ReportData& rows)
{
    MovementTotals totals;
    const int borc = rows.fieldIndex(QStringLiteral("Borc"));
    const int tahsilat = rows.fieldIndex(QStringLiteral("Tahsilat"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        // A table without the column leaves that sum at its initial value. Borc 100 and 50 with
        // Tahsilat 30 give 150 and 30, so bakiye() is 120.
        if (borc >= 0) totals.borc = totals.borc + report::toMoney(rows.value(r, borc));
        if (tahsilat >= 0) totals.tahsilat = totals.tahsilat + report::toMoney(rows.value(r, tahsilat));
    }
    return totals;
}

} // namespace kv
