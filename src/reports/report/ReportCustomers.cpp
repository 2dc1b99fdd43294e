/*
 * Reads customers for the report's selection, either all of them or those whose name or surname
 * contains a text. The three public functions differ only in the condition and order they pass to
 * read(), which builds the statement, binds the values and collects the rows.
 */
#include "reports/report/ReportCustomers.h"

#include "base/db/Database.h"
#include "base/db/LikePattern.h"
#include "base/db/TurkishCollation.h"

namespace kv {

namespace {

std::vector<ReportCustomer> read(db::Database& db, const QString& where, const QString& order,
                                 const QVariantMap& params)
{
    // where and order become part of the SQL text, so searched text must come in through params.
    QString sql = QStringLiteral("SELECT Sirano, Adi, Soyadi, Cep FROM tblmusteri");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + order;
    db::Statement st(db, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it) st.bind(it.key(), it.value());
    std::vector<ReportCustomer> out;
    // The positions follow the SELECT list and the member order of ReportCustomer; change all
    // three together.
    while (st.step())
        out.push_back(
                {st.value(0).toLongLong(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString()});
    return out;
}

QString byName()
{
    // Sirano settles the order of customers with equal names, so the list comes out the same each
    // time.
    return QStringLiteral("Adi Collate ") + turkishCollation + QStringLiteral(", Sirano");
}

} // namespace

std::vector<ReportCustomer> allReportCustomers(db::Database& db)
{
    return read(db, QString(), byName(), {});
}

std::vector<ReportCustomer> reportCustomersByName(db::Database& db, const QString& adi)
{
    // The name given to likeTest must be the key in the map, or the searched text is not bound to
    // the condition.
    return read(db, db::likeTest(QStringLiteral("Adi"), QStringLiteral("prm_adi")), byName(),
                {{QStringLiteral("prm_adi"), db::likeContaining(adi)}});
}

std::vector<ReportCustomer> reportCustomersBySurname(db::Database& db, const QString& soyadi)
{
    return read(db, db::likeTest(QStringLiteral("Soyadi"), QStringLiteral("prm_soyadi")), QStringLiteral("Sirano"),
                {{QStringLiteral("prm_soyadi"), db::likeContaining(soyadi)}});
}

} // namespace kv
