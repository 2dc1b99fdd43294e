#pragma once

#include "reports/windows/Tfrmhatirlatma.h"

#include <functional>
#include <memory>

namespace kv {

namespace report {
class PreviewWindow;
}

class AppContext;
class BalanceReportWindows;
class CustomerLists;
class Tfrmbakimigelenler;

// The reminders of the start and the maintenance list on demand. The lists of the supplier,
// note and cheque books come from their own windows and are given by the program; a row
// without its list keeps its button disabled.
class StartupReminders {
public:
    // The product list's preview, from the product windows.
    using ProductListPreview = std::function<report::PreviewWindow&()>;
    StartupReminders(AppContext& app, BalanceReportWindows& balances, CustomerLists& customers,
                     ProductListPreview productList);
    ~StartupReminders();

    // Each takes "today or earlier" (true) or "today only" (false), as the settings say.
    using DueList = std::function<void(bool orEarlier)>;
    void setSupplierPromises(DueList show);
    void setNotes(DueList show);
    void setCheques(DueList show);

    // Counts what is due; shows the reminder window modally when anything is. A count that
    // fails shows the data layer's message once and nothing else.
    void run();

    Tfrmhatirlatma& window();
    Tfrmbakimigelenler& maintenanceWindow();
    // "Bakımı Gelenler Listesi" of the main window.
    void openMaintenanceList();

private:
    void setRow(Tfrmhatirlatma::Row row, DueList show, bool ReminderSettings::*setting);
    ReminderSettings settings();

    AppContext& app_;
    BalanceReportWindows& balances_;
    CustomerLists& customers_;
    ProductListPreview productList_;
    std::unique_ptr<Tfrmhatirlatma> window_;
    std::unique_ptr<Tfrmbakimigelenler> maintenance_;
};

} // namespace kv
