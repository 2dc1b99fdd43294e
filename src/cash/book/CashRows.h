#pragma once

#include "cash/book/CashMovement.h"

#include <vector>

namespace kv::db {
class Database;
class Dataset;
} // namespace kv::db

namespace kv {

// The movement on a dataset's current row of tblkasa.
CashMovement cashMovementAt(const db::Dataset& rows);

struct CashFilter;

// The rows the filter selects, ordered by date, then time of day.
std::vector<CashMovement> readCashRows(db::Database& db, const CashFilter& filter);

// The time of day of a stored Saat: a date with time, or older rows' bare "HH:mm:ss".
QTime timeOfDay(const QString& stored);

} // namespace kv
