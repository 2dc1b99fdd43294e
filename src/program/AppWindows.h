#pragma once

#include "core/startup/Startup.h"

#include <memory>

namespace kv {

class AppContext;
class Tfrmmain;
class Tfrmlogin;
class Tfrmilk;
class Tfrmhakkinda;
class Tfrmayarlar;
class Tfrmfirmabilgileri;
class CustomerWindows;
class Tfrmkasa;
class ProductWindows;
class TransactionReportWindows;
class BalanceReportWindows;
class StartupReminders;
class WorkOrderWindows;
class PaperWindows;
class SupplierWindows;
class UpdateWindows;
class Tfrmaktarim;
class CustomerIndex;
class WorkOrderIndex;

// The windows of the run, each created once on first use and kept until the end. It wires
// the main window's buttons to the windows they open.
class AppWindows : public StartupHandover {
public:
    explicit AppWindows(AppContext& app);
    ~AppWindows() override;

    Tfrmmain& main();
    Tfrmlogin& login();
    Tfrmilk& firstUse();
    Tfrmhakkinda& about();
    Tfrmayarlar& settings();
    Tfrmfirmabilgileri& company();
    CustomerWindows& customers();
    Tfrmkasa& cashBook();
    ProductWindows& products();
    TransactionReportWindows& transactionReports();
    BalanceReportWindows& balanceReports();
    StartupReminders& reminders();
    WorkOrderWindows& workOrders();
    PaperWindows& papers();
    SupplierWindows& suppliers();
    UpdateWindows& updates();
    Tfrmaktarim& conversion();
    void openCashBook();

    void showLogin() override;
    void showMain() override;
    void showFirstUse() override;
    // "Yardım": the first-use guide without its "Tekrar Gösterme" box.
    void showHelp();
    void showAbout();
    void openSettings();
    void openCompany();

private:
    void wireMain(Tfrmmain& window);
    void fillListsBehind();
    // After a conversion or a move of the books to or from the server the program starts
    // again on the new place and this run ends, even when the new run cannot be started: it
    // must not write on into the books it left.
    void restartProgram();

    AppContext& app_;
    // Filled behind the main window; kept for the run, as the windows that use them are.
    std::shared_ptr<CustomerIndex> customerIndex_;
    std::shared_ptr<WorkOrderIndex> workOrderIndex_;
    std::unique_ptr<Tfrmmain> main_;
    std::unique_ptr<Tfrmlogin> login_;
    std::unique_ptr<Tfrmilk> firstUse_;
    std::unique_ptr<Tfrmhakkinda> about_;
    std::unique_ptr<Tfrmayarlar> settings_;
    std::unique_ptr<Tfrmfirmabilgileri> company_;
    std::unique_ptr<CustomerWindows> customers_;
    std::unique_ptr<Tfrmkasa> cashBook_;
    std::unique_ptr<ProductWindows> products_;
    std::unique_ptr<TransactionReportWindows> transactionReports_;
    std::unique_ptr<BalanceReportWindows> balanceReports_;
    std::unique_ptr<StartupReminders> reminders_;
    std::unique_ptr<WorkOrderWindows> workOrders_;
    // Uses the customer finder and the cash book: declared after them, destroyed first.
    std::unique_ptr<PaperWindows> papers_;
    std::unique_ptr<SupplierWindows> suppliers_;
    std::unique_ptr<Tfrmaktarim> conversion_;
    std::unique_ptr<UpdateWindows> updates_;
};

} // namespace kv
