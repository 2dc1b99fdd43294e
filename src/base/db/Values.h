#pragma once

#include "base/format/Money.h"
#include "base/format/RunFormats.h"

#include <QDate>
#include <QVariant>
#include <optional>

namespace kv::db {

// A column that is empty rather than blank: an empty text or an invalid date is stored as
// NULL.
inline QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

inline QVariant dateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(dbDate(date)) : QVariant();
}

// A money column as read back: ten-thousandths, a computed real rounded to them, or a text
// in the typed form ("1.234,56") that older files may hold. Nothing when the column is
// empty or holds a text that is no amount.
std::optional<Money> moneyFromDb(const QVariant& stored);

} // namespace kv::db
