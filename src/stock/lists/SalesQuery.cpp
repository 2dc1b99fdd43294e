/*
 * Builds the sales query from a period and an optional product name, and supplies the names to
 * choose from. The text grows clause by clause, and prm_urun is set only when a condition using it
 * was added.
 */
#include "stock/lists/SalesQuery.h"

#include "base/db/Query.h"
#include "base/report/DataFeed.h"

namespace kv {

QString allSalesChoice()
{
    // salesRows() does not know this text: only an empty product means every sale there, so a
    // caller must translate it.
    return QStringLiteral("TÜM SATIŞLAR");
}

std::shared_ptr<const report::ReportData> salesRows(db::Database& db, const SalesCriteria& criteria)
{
    auto rows = std::make_shared<db::Query>(db);
    db::Query& q = *rows;
    q.add(QStringLiteral(
            "SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, tblislem.Yapilan, tblislem.Tarih, "
            "tblislemdetay.Adi AS UrunAdi, tblislemdetay.Fiyat, tblislemdetay.Miktar, tblislemdetay.Tutar"));
    // The left join keeps a sale without line items as one row with empty item columns; a sale
    // with three items gives three rows.
    q.add(QStringLiteral("FROM (tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid) "
                         "LEFT JOIN tblislemdetay ON tblislem.Sirano = tblislemdetay.IslemKimlik"));
    q.add(QStringLiteral("WHERE tblislem.Tarih BETWEEN prm_ilk AND prm_son AND tblislem.Borc > 0"));
    q.setParam(QStringLiteral("prm_ilk"), criteria.from);
    q.setParam(QStringLiteral("prm_son"), criteria.to);
    if (!criteria.product.isEmpty()) {
        // By line item, only the matching items appear; by Yapilan, a matching sale keeps all its
        // items.
        q.add(criteria.byLineItem ? QStringLiteral("AND tblislemdetay.Adi = prm_urun")
                                  : QStringLiteral("AND tblislem.Yapilan = prm_urun"));
        q.setParam(QStringLiteral("prm_urun"), criteria.product);
    }
    q.open();
    return rowsIn(std::move(rows), {QStringLiteral("Fiyat"), QStringLiteral("Tutar")});
}

QStringList salesProductChoices(db::Database& db)
{
    db::Query q(db);
    q.add(QStringLiteral("Select Adi From tblstok"));
    q.open();
    QStringList out {allSalesChoice()};
    for (q.first(); !q.eof(); q.next()) out << q.field(QStringLiteral("Adi")).asString();
    return out;
}

} // namespace kv
