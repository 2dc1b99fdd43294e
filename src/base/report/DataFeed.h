#pragma once

#include "base/report/CompanyInfo.h"
#include "base/report/ReportData.h"

#include <memory>

namespace kv {

namespace db {
class Database;
class Dataset;
} // namespace db

// The company details printed on reports: the single row of tblfirma.
report::CompanyInfo readCompany(db::Database& db);

// The rows of a dataset in its current order (sorted, filtered), for a report.
std::shared_ptr<report::TableData> rowsOf(const db::Dataset& rows);
// The same, with the stored ten-thousandths of the named money columns made money values.
std::shared_ptr<report::TableData> rowsOf(const db::Dataset& rows, const QStringList& moneyFields);
// The rows of a dataset read where they stand, without a copy (for long lists): in its
// order when handed over, the named money columns made money values as they are read. The
// dataset is the report's alone from then on.
std::shared_ptr<const report::ReportData> rowsIn(std::shared_ptr<const db::Dataset> rows,
                                                 const QStringList& moneyFields);

} // namespace kv
