/*
 * Company details are read and the receipt layout is built before the preview window is touched,
 * all in one guarded call, so a failure while reading leaves an open preview unchanged; the
 * receipt has no rows, hence the empty data feed.
 */
#include "customers/windows/Tfrmdekont.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "core/report/PreviewWindow.h"

namespace kv {

Tfrmdekont::Tfrmdekont(AppContext& app) : app_(app) { }

Tfrmdekont::~Tfrmdekont() = default;

report::PreviewWindow& Tfrmdekont::preview()
{
    return report::previewIn(preview_, app_.platform(), QStringLiteral("Tfrmdekont"));
}

bool Tfrmdekont::print(const AccountCustomer& customer, const ReceiptDetails& details)
{
    return guarded(app_.platform().messages, [&] {
        const report::Report layout = receiptReport(details, customer, readCompany(app_.db()));
        preview().preview(layout, std::make_shared<report::NoData>());
        preview().showMaximized();
    });
}

} // namespace kv
