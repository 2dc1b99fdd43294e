/*
 * Fetches one customer's movements, optionally limited by date and kind, and hands them on as
 * report rows with the money columns named. Callers that already hold a dataset use the first
 * function directly.
 */
#include "customers/statement/AccountReportRows.h"

#include "base/db/Query.h"
#include "base/report/DataFeed.h"

namespace kv {

std::shared_ptr<report::TableData> accountReportRows(const db::Dataset& rows)
{
    return rowsOf(rows, {QStringLiteral("Fiyat"), QStringLiteral("Borc"), QStringLiteral("Tahsilat"),
                         QStringLiteral("YuruyenBakiye")});
}

std::shared_ptr<report::TableData> customerAccountRows(db::Database& db, qint64 sirano,
                                                       const std::optional<DateRange>& range, Movements movements)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT * FROM tblislem"));
    QString where = QStringLiteral("WHERE Islemid = :prmkimlikid");
    // The same test guards setParam() below, so the date parameters are set only when the
    // statement contains them.
    if (range) where += QStringLiteral(" AND Tarih BETWEEN prm_ilk AND prm_son");
    // Joined without a separator, so a condition must bring its own leading space.
    q.add(where + movementCondition(movements));
    q.add(QStringLiteral("ORDER BY Tarih ASC, Saat ASC, Sirano ASC"));
    q.setParam(QStringLiteral(":prmkimlikid"), sirano);
    if (range) {
        q.setParam(QStringLiteral("prm_ilk"), range->from);
        q.setParam(QStringLiteral("prm_son"), range->to);
    }
    q.open();
    return accountReportRows(q);
}

} // namespace kv
