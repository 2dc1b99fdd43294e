/*
 * Reads transaction rows and turns them into a preview or an Excel sheet. The input dialogs
 * receive a reference to this object and call its preview and export methods from their buttons.
 * Each of those methods runs its whole work inside guarded(): it reads the rows, then either
 * builds a layout with totals for the preview window or passes the rows on with a column list.
 */
#include "reports/windows/TransactionReportWindows.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "core/report/Document.h"
#include "core/report/GridExport.h"
#include "core/report/PreviewWindow.h"
#include "reports/windows/Tfrmmusterirapor.h"
#include "reports/windows/Tfrmtariharasi.h"

namespace kv {

namespace {

using report::Format;
using report::SheetColumn;

// Pairs a heading with the row field that fills it. The format stays Auto unless the caller names
// one, as the date and time columns do.
SheetColumn column(const QString& title, const QString& field, Format format = Format::Auto)
{
    return SheetColumn {title, report::Value::field(field), format, 30};
}

// Headings and field names are separate texts: Borç is what the user reads, Borc the field in the
// rows. A field renamed in the query has to be renamed here too.
QList<SheetColumn> rangeSheet()
{
    return {column(QStringLiteral("Satılan Ürün/Yapılan İş"), QStringLiteral("Yapilan")),
            column(QStringLiteral("Fiyat"), QStringLiteral("Fiyat")),
            column(QStringLiteral("Adet"), QStringLiteral("Adet")),
            column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), Format::Date),
            column(QStringLiteral("Saat"), QStringLiteral("Saat"), Format::Time),
            column(QStringLiteral("Tahsilat"), QStringLiteral("Tahsilat")),
            column(QStringLiteral("Borç"), QStringLiteral("Borc"))};
}

// Kept apart from rangeSheet() because it has no Saat column and puts Borç before Tahsilat.
QList<SheetColumn> customerSheet()
{
    return {column(QStringLiteral("Satılan Ürün/Yapılan İş"), QStringLiteral("Yapilan")),
            column(QStringLiteral("Fiyat"), QStringLiteral("Fiyat")),
            column(QStringLiteral("Adet"), QStringLiteral("Adet")),
            column(QStringLiteral("Tarih"), QStringLiteral("Tarih"), Format::Date),
            column(QStringLiteral("Borç"), QStringLiteral("Borc")),
            column(QStringLiteral("Tahsilat"), QStringLiteral("Tahsilat"))};
}

} // namespace

TransactionReportWindows::TransactionReportWindows(AppContext& app) : app_(app) { }

// Defaulted here because unique_ptr needs complete types to destroy, and the header only
// forward-declares the dialogs and PreviewWindow.
TransactionReportWindows::~TransactionReportWindows() = default;

report::PreviewWindow& TransactionReportWindows::dailyPreview()
{
    // Each report has its own pointer and window, so a new daily preview does not replace a range
    // or customer preview.
    return report::previewIn(dailyPreview_, app_.platform(), QStringLiteral("Tfrmgunlukrapor"));
}

report::PreviewWindow& TransactionReportWindows::rangePreview()
{
    return report::previewIn(rangePreview_, app_.platform(), QStringLiteral("Tfrmtariharasirapor"));
}

report::PreviewWindow& TransactionReportWindows::customerPreview()
{
    return report::previewIn(customerPreview_, app_.platform(), QStringLiteral("Tfrmmusteriraportasarim"));
}

Tfrmtariharasi& TransactionReportWindows::rangeWindow()
{
    // Built without a parent, so the unique_ptr is the sole owner. The same dialog comes back on
    // later calls with the state its controls were left in.
    if (!range_) range_ = std::make_unique<Tfrmtariharasi>(app_, *this);
    return *range_;
}

Tfrmmusterirapor& TransactionReportWindows::customerWindow()
{
    if (!customer_) customer_ = std::make_unique<Tfrmmusterirapor>(app_, *this);
    return *customer_;
}

void TransactionReportWindows::openRangeReport()
{
    app_.platform().modal.exec(rangeWindow());
}

void TransactionReportWindows::openCustomerReport()
{
    app_.platform().modal.exec(customerWindow());
}

bool TransactionReportWindows::printDailyReport()
{
    return guarded(app_.platform().messages, [&] {
        const auto rows = dailyRows(app_.db(), app_.platform().clock.today());
        // Totals and row count are taken from the very rows that are previewed, so the sums agree
        // with the lines without a second query.
        const report::Report layout = dailyReport(readCompany(app_.db()).adi, totalsOf(*rows), rows->rowCount());
        dailyPreview().preview(layout, rows);
        dailyPreview().showMaximized();
    });
}

bool TransactionReportWindows::previewRange(const DateRange& range, Movements movements)
{
    // The result of guarded() goes back to the dialog, which closes on true. Reading, layout and
    // showing therefore all belong inside the lambda.
    return guarded(app_.platform().messages, [&] {
        const auto rows = rangeRows(app_.db(), range, movements);
        rangePreview().preview(rangeReport(readCompany(app_.db()), totalsOf(*rows), rangeText(range)), rows);
        rangePreview().showMaximized();
    });
}

bool TransactionReportWindows::exportRange(const DateRange& range, Movements movements)
{
    return guarded(app_.platform().messages, [&] {
        // Same call as in previewRange(), so equal dates and movements select by the same rule in
        // both.
        const auto rows = rangeRows(app_.db(), range, movements);
        report::exportRowsToExcel(app_.platform(), *rows, rangeSheet());
    });
}

bool TransactionReportWindows::previewCustomer(const ReportCustomer& customer, const std::optional<DateRange>& range,
                                               Movements movements)
{
    return guarded(app_.platform().messages, [&] {
        // Only sirano selects the rows; the customer as a whole goes to the layout. A range
        // without a value sets no date limits.
        const auto rows = customerRows(app_.db(), customer.sirano, range, movements);
        customerPreview().preview(customerReport(readCompany(app_.db()), customer, totalsOf(*rows)), rows);
        customerPreview().showMaximized();
    });
}

bool TransactionReportWindows::exportCustomer(const ReportCustomer& customer, const std::optional<DateRange>& range,
                                              Movements movements)
{
    return guarded(app_.platform().messages, [&] {
        const auto rows = customerRows(app_.db(), customer.sirano, range, movements);
        report::exportRowsToExcel(app_.platform(), *rows, customerSheet());
    });
}

} // namespace kv
