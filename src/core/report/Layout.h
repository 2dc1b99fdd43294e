#pragma once

#include "core/report/Document.h"

#include <memory>

namespace kv::report {

class LayoutEngine;

// A report laid out a few pages at a time into doc, so that its first page can be shown
// while the rest follow. doc holds the pages so far; every page but the last is finished.
class LayoutRun {
public:
    LayoutRun(const Report& report, std::shared_ptr<const ReportData> data, const QDateTime& printedAt, Document& doc);
    ~LayoutRun();
    LayoutRun(const LayoutRun&) = delete;
    LayoutRun& operator=(const LayoutRun&) = delete;

    // Lays out until at least `pages` pages are finished, or to the end.
    void advance(int pages);
    bool done() const;
    int finishedPages() const;
    // A text on the pages shows the page count: nothing can be shown before the end.
    bool needsPageCount() const { return needsPageCount_; }

private:
    std::unique_ptr<LayoutEngine> engine_;
    bool needsPageCount_;
};

// Lays a report out into pages over its rows. printedAt is the "now" that the print
// date and time expressions show. An empty data set still gives one page with its headers
// and footer.
Document layoutReport(const Report& report, std::shared_ptr<const ReportData> data, const QDateTime& printedAt);

// The spreadsheet columns of a report: its detail band's values from left to right, each
// titled by its own column title or by the column header text standing above it.
QList<SheetColumn> sheetColumnsOf(const Report& report);

// Whether a page text of the report shows the page count ("[TOTALPAGES#]").
bool usesPageCount(const Report& report);

} // namespace kv::report
