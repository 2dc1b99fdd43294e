/*
 * Counts what is due, shows the counts in a modal window and connects each row of it to the list
 * behind the count. The window is built on first use with three viewers of its own; the other
 * three rows get theirs through the setters, which should be called before run. The settings and
 * today's date are read again for each count and each viewer, not stored.
 */
#include "reports/windows/StartupReminders.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/report/PreviewWindow.h"
#include "customers/report/CustomerLists.h"
#include "reports/windows/BalanceReportWindows.h"
#include "reports/windows/Tfrmbakimigelenler.h"
#include "stock/report/ProductListReport.h"

namespace kv {

// The three references are stored as given, so those objects must outlive this one.
StartupReminders::StartupReminders(AppContext& app, BalanceReportWindows& balances, CustomerLists& customers,
                                   ProductListPreview productList)
        : app_(app), balances_(balances), customers_(customers), productList_(std::move(productList))
{ }

StartupReminders::~StartupReminders() = default;

ReminderSettings StartupReminders::settings()
{
    // Read afresh each time, so a list shows what its count counted.
    return AppSettings(app_.db()).reminders();
}

Tfrmhatirlatma& StartupReminders::window()
{
    if (!window_) {
        window_ = std::make_unique<Tfrmhatirlatma>(app_);
        using Row = Tfrmhatirlatma::Row;
        // The viewers capture this, which is sound because the window is owned here and goes with
        // it.
        window_->setViewer(Row::HesapDefteri, [this] {
            const QDate today = app_.platform().clock.today();
            const bool earlier = settings().godeme;
            // With godeme set there is no start date, so overdue promises are included; otherwise
            // start and end are both today.
            balances_.previewPromises(earlier ? std::nullopt : std::optional<QDate>(today), today,
                                      PromiseLines::DaySums);
        });
        window_->setViewer(Row::Bakim, [this] {
            guarded(app_.platform().messages, [this] {
                customers_.showMaintenanceList(
                        maintenanceDue(app_.db(), settings().gbakim, app_.platform().clock.today()));
            });
        });
        window_->setViewer(Row::StokAzalan, [this] {
            guarded(app_.platform().messages, [this] {
                const ReminderSettings s = settings();
                // Settings may have changed since the count, so a switched-off stock reminder
                // shows nothing.
                if (!s.gstok) return;
                report::PreviewWindow& preview = productList_();
                preview.preview(productListReport(), productsBelow(app_.db(), s.gmiktar));
                preview.showMaximized();
            });
        });
    }
    return *window_;
}

// Links a row to an outside list, using a pointer to member to name the flag that list depends on.
// This may be the call that first creates the window.
void StartupReminders::setRow(Tfrmhatirlatma::Row row, DueList show, bool ReminderSettings::*setting)
{
    if (!show) {
        // An empty viewer disables the button; wrapping the empty function in a lambda would
        // enable it and throw when pressed.
        window().setViewer(row, {});
        return;
    }
    // The flag is looked up when the button is pressed, not when the viewer is set.
    window().setViewer(row, [this, show = std::move(show), setting] { show(settings().*setting); });
}

void StartupReminders::setSupplierPromises(DueList show)
{
    setRow(Tfrmhatirlatma::TedarikciDefteri, std::move(show), &ReminderSettings::tgodeme);
}

void StartupReminders::setNotes(DueList show)
{
    setRow(Tfrmhatirlatma::SenetDefteri, std::move(show), &ReminderSettings::gsenet);
}

void StartupReminders::setCheques(DueList show)
{
    setRow(Tfrmhatirlatma::CekDefteri, std::move(show), &ReminderSettings::gcek);
}

void StartupReminders::run()
{
    ReminderCounts counts;
    // Settings, date and counts are all read inside the guard, so a failure in any of them ends
    // the run before a window appears.
    if (!guarded(app_.platform().messages,
                 [&] { counts = countReminders(app_.db(), settings(), app_.platform().clock.today()); }))
        return;
    if (!counts.any()) return;
    window().setCounts(counts);
    app_.platform().modal.exec(window());
}

Tfrmbakimigelenler& StartupReminders::maintenanceWindow()
{
    if (!maintenance_)
        maintenance_ = std::make_unique<Tfrmbakimigelenler>(
                app_, [this](const QDate& from, const QDate& to) { return customers_.showMaintenanceList(from, to); });
    return *maintenance_;
}

void StartupReminders::openMaintenanceList()
{
    app_.platform().modal.exec(maintenanceWindow());
}

} // namespace kv
