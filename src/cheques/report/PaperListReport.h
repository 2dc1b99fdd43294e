#pragma once

#include "base/report/ReportData.h"
#include "core/report/Report.h"

#include <memory>

namespace kv::db {
class Dataset;
}

namespace kv {

struct PaperTable;

// The cheque list ("Çek Listesi") or the note list ("Senet Listesi"): landscape A4, one
// line per listed row in the list's order, the two total lines in a grey summary band.
// The start-up reminders print the same lists with summaryShown false.
report::Report paperListReport(const PaperTable& table, const QString& alinanText, const QString& verilenText,
                               bool summaryShown = true);

// The rows of a book's dataset in its current order, as the list prints them.
std::shared_ptr<report::TableData> paperListData(const PaperTable& table, const db::Dataset& rows);

} // namespace kv
