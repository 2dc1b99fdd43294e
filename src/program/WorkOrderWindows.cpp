/*
 * Builds the work order list on first use and links its entry window to the customer finder shared
 * with the customer windows. The list asks for a customer through a callback, and the finder
 * delivers the choice to the entry window.
 */
#include "program/WorkOrderWindows.h"

#include "base/install/AppContext.h"
#include "base/platform/Platform.h"
#include "customers/windows/Tfrmmusteribul.h"
#include "program/CustomerWindows.h"
#include "workorders/windows/Tfrmisemirleri.h"
#include "workorders/windows/Tfrmisemriekle.h"

namespace kv {

WorkOrderWindows::WorkOrderWindows(AppContext& app, CustomerWindows& customers) : app_(app), customers_(customers) { }

// Needs customers_ to be still alive. The body runs before list_ is destroyed; without a list no
// target was registered.
WorkOrderWindows::~WorkOrderWindows()
{
    // The finder outlives the entry window it hands its choice to.
    if (list_) customers_.finder().setTarget(QStringLiteral("isemirleri"), nullptr);
}

Tfrmisemirleri& WorkOrderWindows::list()
{
    if (!list_) {
        list_ = std::make_unique<Tfrmisemirleri>(app_);
        customers_.finder().setTarget(QStringLiteral("isemirleri"), &list_->entryWindow());
        WorkOrderFinder finder;
        finder.pick = [this] {
            customers_.finder().setDisplay(QStringLiteral("isemirleri"));
            app_.platform().modal.exec(customers_.finder());
        };
        finder.closeList = [this] { customers_.finder().closeList(); };
        list_->setFinder(std::move(finder));
    }
    return *list_;
}

void WorkOrderWindows::openList()
{
    app_.platform().modal.exec(list());
}

} // namespace kv
