#pragma once

#include "base/report/CompanyInfo.h"
#include "base/report/ReportData.h"
#include "core/report/Report.h"

#include <memory>

namespace kv {

namespace db {
class Database;
}

// "Müşteri Listesi": A4 portrait, every customer on a numbered line under the title, the
// print date and the column titles, with the company's details at the foot of each page.
report::Report customerListReport(const report::CompanyInfo& company);
// Every customer, by name.
std::shared_ptr<report::TableData> customerListRows(db::Database& db);

} // namespace kv
