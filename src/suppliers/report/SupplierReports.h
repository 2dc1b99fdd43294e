#pragma once

#include "suppliers/book/SupplierReportData.h"
#include "suppliers/records/SupplierRecord.h"

#include <memory>

namespace kv {

class AppContext;

namespace report {
class PreviewWindow;
}

// Runs the supplier reports into one preview window, created on first use and reused, and
// writes the statement's spreadsheet. Every data-layer failure is told to the user.
class SupplierReports {
public:
    explicit SupplierReports(AppContext& app);
    ~SupplierReports();

    // "Raporla" of the statement window (the book made the printer check).
    bool showStatement(const SupplierRecord& supplier, const StatementChoice& choice);
    // "Excele Gönder": asks for a name and writes the rows with ".xlsx" added to it as typed.
    // The path written, or empty when cancelled or failed.
    QString exportStatement(qint64 supplier, const StatementChoice& choice);
    // "Alacaklı Tedarikçiler", after the printer check.
    bool showCreditors(const QString& sector, bool bySector, bool withoutDebt);
    // "Vadeli Borçlar Listesi" for the period, after the printer check.
    bool showDues(const QDate& from, const QDate& to);
    // The same report over rows read elsewhere (the start-up reminders), no printer check.
    bool showDues(std::shared_ptr<const report::ReportData> rows);
    // "Tedarikçi Listesi": every supplier, no printer check.
    bool showSupplierList();

    report::PreviewWindow& preview();

private:
    AppContext& app_;
    std::unique_ptr<report::PreviewWindow> preview_;
};

} // namespace kv
