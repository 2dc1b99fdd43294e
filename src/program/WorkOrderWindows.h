#pragma once

#include <memory>

namespace kv {

class AppContext;
class CustomerWindows;
class Tfrmisemirleri;

// The work order windows of the run and their way to the customer finder: the entry
// window receives the finder's choice in mode "isemirleri".
class WorkOrderWindows {
public:
    WorkOrderWindows(AppContext& app, CustomerWindows& customers);
    ~WorkOrderWindows();

    Tfrmisemirleri& list();
    // The main window's "İş Emirleri" buttons.
    void openList();

private:
    AppContext& app_;
    CustomerWindows& customers_;
    std::unique_ptr<Tfrmisemirleri> list_;
};

} // namespace kv
