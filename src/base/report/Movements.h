#pragma once

#include <QDate>
#include <QString>

namespace kv {

// "Hesap Hareketleri" of the account reports: every account row, only debts or only
// collections.
enum class Movements { All, Debts, Collections };

struct DateRange {
    QDate from;
    QDate to; // both days included
};

// The condition on tblislem that keeps the chosen rows: empty, " AND Borc > 0" or
// " AND Tahsilat > 0".
QString movementCondition(Movements movements);

} // namespace kv
