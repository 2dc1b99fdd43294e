#pragma once

#include "import/JetBooks.h"

#include <QDateTime>
#include <optional>

namespace kv::import {

// The turns from an old value to the program's own, one per kind of column. Each gives
// nothing when the value cannot be taken as that kind.

// Amounts in ten-thousandths: currency as it is, whole numbers as units, floating point
// rounded to four decimals, text as typed in Turkish ("1.234,56") or with a decimal point
// ("1234.56"), with or without "TL" / "₺".
std::optional<qint64> moneyOf(const OldValue& v);
std::optional<qint64> wholeOf(const OldValue& v);
std::optional<double> realOf(const OldValue& v);
// A day and a time of day, without the time zone a QDateTime would look up for each row.
struct DayTime {
    QDate day;
    QTime clock;
    QDate date() const { return day; }
    QTime time() const { return clock; }
};
// A Jet date (days since 30.12.1899, the time as the fraction) or a date typed as text.
std::optional<DayTime> dateOf(const OldValue& v);
std::optional<bool> yesNoOf(const OldValue& v);
QString textOf(const OldValue& v);

// The amounts the program takes: beyond them sums of a book could leave 64 bits.
constexpr qint64 MaxAmount = qint64(10000) * 1000 * 1000 * 1000 * 1000; // 1.000.000.000.000 in ten-thousandths
// The dates the program takes.
bool dateInRange(const QDate& date);

} // namespace kv::import
