/*
 * Prints one account row's line items to a preview. print() puts the margins into the printout,
 * reads the row's items from the database and hands the report with its rows to the one window
 * that preview() builds on first use and then keeps.
 */
#include "customers/windows/Tfrmislemrapor.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "core/report/PreviewWindow.h"
#include "customers/accountbook/MarginSettings.h"
#include "customers/detail/LineItemStore.h"

namespace kv {

namespace {

// A margin never set prints as the settings' own default.
constexpr double defaultMargin = 10;

} // namespace

Tfrmislemrapor::Tfrmislemrapor(AppContext& app, QWidget* parent) : app_(app), parent_(parent) { }

Tfrmislemrapor::~Tfrmislemrapor() = default;

report::PreviewWindow& Tfrmislemrapor::preview()
{
    if (!preview_) {
        preview_ = new report::PreviewWindow(app_.platform(), parent_);
        // With a parent, Qt deletes the preview together with it; owned_ takes the window only
        // when there is none, so it never has two owners.
        if (!parent_) owned_.reset(preview_);
        preview_->setObjectName(QStringLiteral("Tfrmislemrapor"));
        preview_->setWindowModality(Qt::ApplicationModal);
    }
    return *preview_;
}

bool Tfrmislemrapor::print(DetailPrintout printout)
{
    return guarded(app_.platform().messages, [&] {
        const MarginSettings margins(app_.db(), app_.platform().messages);
        // The printout is this method's own copy, so the margins set here do not reach the
        // caller's.
        printout.topMargin = margins.value(MarginSettings::Margin::DetailTop).value_or(defaultMargin);
        printout.bottomMargin = margins.value(MarginSettings::Margin::DetailBottom).value_or(defaultMargin);
        const auto rows = detailReportRows(LineItemStore(app_.db()).items(printout.row.sirano));
        preview().preview(detailReport(printout, readCompany(app_.db())), rows);
        preview().showMaximized();
    });
}

} // namespace kv
