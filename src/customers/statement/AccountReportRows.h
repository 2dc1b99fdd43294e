#pragma once

#include "base/report/Movements.h"
#include "base/report/ReportData.h"

#include <memory>
#include <optional>

namespace kv {

namespace db {
class Database;
class Dataset;
} // namespace db

// Account rows (tblislem) as reports read them: the stored ten-thousandths of the money
// columns made money values.
std::shared_ptr<report::TableData> accountReportRows(const db::Dataset& rows);

// One customer's account rows, within the range when one is given (both days included),
// only the chosen movements, in date-and-time order.
std::shared_ptr<report::TableData> customerAccountRows(db::Database& db, qint64 sirano,
                                                       const std::optional<DateRange>& range, Movements movements);

} // namespace kv
