#pragma once

#include "report/Document.h"

namespace kv::report {

// Lays a report out into pages over its rows. printedAt is the "now" that the print
// date and time expressions show. An empty data set still gives one page with its headers
// and footer.
Document layoutReport(const Report& report, std::shared_ptr<const ReportData> data,
                      const QDateTime& printedAt);

// The spreadsheet columns of a report: its detail band's values from left to right, each
// titled by its own column title or by the column header text standing above it.
QList<SheetColumn> sheetColumnsOf(const Report& report);

} // namespace kv::report
