#pragma once

#include "base/report/ReportData.h"

#include <QDate>
#include <memory>

namespace kv {

class AppContext;

namespace db {
class Dataset;
}

namespace report {
class PreviewWindow;
}

// The printed customer list and the maintenance list, shown in one preview window that is
// created on first use and reused.
class CustomerLists {
public:
    explicit CustomerLists(AppContext& app);
    ~CustomerLists();

    // "Müşteri Listesi": every customer in the preview, maximised; no printer is needed
    // until the user prints. False when the data could not be read.
    bool printCustomerList();

    // The maintenance list over the customers due in the period (the default, before any
    // caller chooses, is today alone); over a caller's own selection of customer rows; or
    // over rows already read.
    bool showMaintenanceList(const QDate& from, const QDate& to);
    bool showMaintenanceDueToday();
    bool showMaintenanceList(db::Dataset& customers);
    void showMaintenanceList(std::shared_ptr<const report::ReportData> rows);

    // The preview window, created on first use.
    report::PreviewWindow& preview();

private:
    AppContext& app_;
    std::unique_ptr<report::PreviewWindow> preview_;
};

} // namespace kv
