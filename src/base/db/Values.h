#pragma once

#include "base/format/RunFormats.h"

#include <QDate>
#include <QVariant>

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

} // namespace kv::db
