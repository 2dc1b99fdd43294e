#pragma once

#include "base/report/CompanyInfo.h"
#include "base/report/ReportData.h"
#include "core/report/Report.h"

#include <QDate>
#include <memory>

namespace kv {

namespace db {
class Database;
class Dataset;
} // namespace db

// "Bakımı Gelen Müşteriler" (rpr_bakim): A4 landscape, the company header with its logo on
// the first page, one numbered line per customer, the date ("dd:mm:yyyy") and "page / pages"
// at the foot of every page.
report::Report maintenanceListReport(const report::CompanyInfo& company, const QImage& logo);

// The customers whose maintenance falls in the period, both days included, by date.
std::shared_ptr<report::TableData> maintenanceRows(db::Database& db, const QDate& from, const QDate& to);
// Customer rows chosen by a caller's own statement, put in the list's order (by date).
std::shared_ptr<report::TableData> maintenanceRows(db::Dataset& customers);

} // namespace kv
