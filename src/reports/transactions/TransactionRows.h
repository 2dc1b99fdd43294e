#pragma once

#include "base/format/Money.h"
#include "base/report/Movements.h"
#include "base/report/ReportData.h"

#include <QDate>
#include <memory>
#include <optional>

namespace kv {

namespace db {
class Database;
}

// The account rows of every customer on one day, with the customer's name and mobile
// number, by name.
std::shared_ptr<report::TableData> dailyRows(db::Database& db, const QDate& day);
// The account rows of every customer in the range, by date.
std::shared_ptr<report::TableData> rangeRows(db::Database& db, const DateRange& range, Movements movements);
// One customer's account rows, in the range when one is given, by date and time.
std::shared_ptr<report::TableData> customerRows(db::Database& db, qint64 sirano, const std::optional<DateRange>& range,
                                                Movements movements);

// The totals a report's heading shows, summed exactly over its rows.
struct MovementTotals {
    Money borc;
    Money tahsilat;
    Money bakiye() const { return borc - tahsilat; }
};
MovementTotals totalsOf(const report::ReportData& rows);

} // namespace kv
