#pragma once

#include "base/report/ReportData.h"
#include "core/report/Report.h"

#include <QDate>
#include <memory>

namespace kv {

namespace db {
class Database;
class Dataset;
} // namespace db

// "Ürün Listesi": A4 landscape, the title, print time and column titles on every page, one
// framed line per product with its stock values, the sums of the four amounts at the end.
report::Report productListReport();

// Product rows (tblstok) for the list: prices as money, and the stock values AlisTutari and
// SatisTutari (price × quantity) only for products with a quantity above zero.
std::shared_ptr<report::TableData> productListRows(const db::Dataset& products);

// Every product, by name.
std::shared_ptr<report::TableData> allProductRows(db::Database& db);
// The products whose expiry date falls in the period, both days included; with
// inStockOnly, only those with a quantity above zero. In stored order.
std::shared_ptr<report::TableData> expiringProductRows(db::Database& db, const QDate& from, const QDate& to,
                                                       bool inStockOnly);

} // namespace kv
