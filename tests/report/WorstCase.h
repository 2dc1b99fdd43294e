#pragma once

#include "base/report/ReportData.h"
#include "core/report/Report.h"

#include <QHash>
#include <QVariant>
#include <memory>

namespace kv::test {

// Text of exactly `length` characters in words of the widest capitals, every Turkish one
// among them (W, M, Ğ, Ü, Ş, İ, Ö, Ç): the hardest text of that length to fit.
QString wideText(int length);
// Digits only, `length` of them: plate numbers, kilometres, phone-like codes.
QString digits(int length);

// Worst-case rows for a report. values maps a field name (letter case ignored) to what
// every row shows, or to a QVariantList whose entries the rows take in turn (dates at both
// ends, for example). Every field the report's bands print must have a value; the names of
// those without one are added to missing.
std::shared_ptr<report::TableData> worstRows(const report::Report& report, const QHash<QString, QVariant>& values,
                                             int rows, QStringList* missing);

} // namespace kv::test
