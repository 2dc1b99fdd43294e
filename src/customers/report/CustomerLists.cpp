/*
 * Reads the data for the customer and maintenance lists and shows them in one shared preview
 * window. Reads run inside guarded(), and a failed one returns before the window is touched. The
 * maintenance variants differ only in how they get their rows; they all end in the overload that
 * takes finished rows, which adds the company details and the logo.
 */
#include "customers/report/CustomerLists.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "core/report/PreviewWindow.h"
#include "customers/report/CustomerListReport.h"
#include "customers/report/MaintenanceListReport.h"

namespace kv {

CustomerLists::CustomerLists(AppContext& app) : app_(app) { }

// Defined here because the header only forward-declares PreviewWindow, and unique_ptr needs the
// complete type to delete it.
CustomerLists::~CustomerLists() = default;

report::PreviewWindow& CustomerLists::preview()
{
    return report::previewIn(preview_, app_.platform(), QStringLiteral("Tfrmmusteri_listesi"));
}

bool CustomerLists::printCustomerList()
{
    return guarded(app_.platform().messages, [&] {
        // Rows and company are both read before preview() is called, so a failed read does not
        // bring up the window.
        const auto rows = customerListRows(app_.db());
        const report::Report layout = customerListReport(readCompany(app_.db()));
        preview().preview(layout, rows);
        preview().showMaximized();
    });
}

bool CustomerLists::showMaintenanceList(const QDate& from, const QDate& to)
{
    std::shared_ptr<report::TableData> rows;
    if (!guarded(app_.platform().messages, [&] { rows = maintenanceRows(app_.db(), from, to); })) return false;
    showMaintenanceList(rows);
    return true;
}

bool CustomerLists::showMaintenanceDueToday()
{
    // The clock is read once, so both ends of the period are the same day even around midnight.
    const QDate today = app_.platform().clock.today();
    return showMaintenanceList(today, today);
}

bool CustomerLists::showMaintenanceList(db::Dataset& customers)
{
    std::shared_ptr<report::TableData> rows;
    if (!guarded(app_.platform().messages, [&] { rows = maintenanceRows(customers); })) return false;
    showMaintenanceList(rows);
    return true;
}

void CustomerLists::showMaintenanceList(std::shared_ptr<const report::ReportData> rows)
{
    // The company row is read again before each print, for a logo chosen in the meantime.
    report::CompanyInfo company;
    if (!guarded(app_.platform().messages, [&] { company = readCompany(app_.db()); })) return;
    const QImage logo = report::loadLogo(company, app_.programDir());
    preview().preview(maintenanceListReport(company, logo), std::move(rows));
    preview().showMaximized();
}

} // namespace kv
