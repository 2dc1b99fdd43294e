#pragma once

#include "reports/report/TransactionReports.h"

#include <memory>
#include <optional>

namespace kv {

class AppContext;
class Tfrmmusterirapor;
class Tfrmtariharasi;

namespace report {
class PreviewWindow;
}

// The three transaction reports: "Günlük Rapor" straight from the main window, and the
// windows of the date-range and customer reports with their previews. Windows and previews
// are created on first use and kept.
class TransactionReportWindows {
public:
    explicit TransactionReportWindows(AppContext& app);
    ~TransactionReportWindows();

    // "Günlük Rapor": today's rows of every customer in the preview.
    bool printDailyReport();
    void openRangeReport();
    void openCustomerReport();

    // What the windows call.
    bool previewRange(const DateRange& range, Movements movements);
    bool exportRange(const DateRange& range, Movements movements);
    bool previewCustomer(const ReportCustomer& customer, const std::optional<DateRange>& range, Movements movements);
    bool exportCustomer(const ReportCustomer& customer, const std::optional<DateRange>& range, Movements movements);

    Tfrmtariharasi& rangeWindow();
    Tfrmmusterirapor& customerWindow();
    report::PreviewWindow& dailyPreview();
    report::PreviewWindow& rangePreview();
    report::PreviewWindow& customerPreview();

private:
    AppContext& app_;
    std::unique_ptr<Tfrmtariharasi> range_;
    std::unique_ptr<Tfrmmusterirapor> customer_;
    std::unique_ptr<report::PreviewWindow> dailyPreview_;
    std::unique_ptr<report::PreviewWindow> rangePreview_;
    std::unique_ptr<report::PreviewWindow> customerPreview_;
};

} // namespace kv
