/*
 * Runs each supplier report by reading its rows from the database, building a layout around them
 * and handing both to one shared preview window. Rows are read inside guarded(), so a failed read
 * becomes a message and a false result. The dues report can also start from rows the caller
 * already has. The spreadsheet export bypasses the preview: it reads the statement, asks for a
 * path and writes the cells itself.
 */
#include "suppliers/report/SupplierReports.h"

#include "base/install/AppContext.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "base/report/DataFeed.h"
#include "core/report/PreviewWindow.h"
#include "core/report/SaveTarget.h"
#include "core/report/XlsxBook.h"
#include "suppliers/report/SupplierReportLayouts.h"

namespace kv {

SupplierReports::SupplierReports(AppContext& app) : app_(app) { }

// Defined here because destroying the unique_ptr needs the complete PreviewWindow type, which the
// header only forward-declares.
SupplierReports::~SupplierReports() = default;

report::PreviewWindow& SupplierReports::preview()
{
    return report::previewIn(preview_, app_.platform(), QStringLiteral("Tfrmtdrapor"));
}

bool SupplierReports::showStatement(const SupplierRecord& supplier, const StatementChoice& choice)
{
    return guarded(app_.platform().messages, [&] {
        const auto rows = statementRows(app_.db(), supplier.kimlik, choice);
        // The totals come from the same rows that are printed, so the sums always match the listed
        // entries and the choice made.
        preview().preview(supplierStatementReport(readCompany(app_.db()), supplier, statementTotals(*rows)), rows);
        preview().showMaximized();
    });
}

QString SupplierReports::exportStatement(qint64 supplier, const StatementChoice& choice)
{
    std::shared_ptr<report::TableData> rows;
    // Reading comes before the save prompt, so a failed read ends the export without asking for a
    // name.
    if (!guarded(app_.platform().messages, [&] { rows = statementRows(app_.db(), supplier, choice, true); }))
        return QString();
    const QString path = report::askSavePath(
            app_.platform(), QStringLiteral("Excele Gönder"), QStringLiteral("Excel Dosyaları|*.xls;*.xlsx"), QString(),
            [](const QString& chosen, const QString&) { return chosen + QStringLiteral(".xlsx"); });
    if (path.isEmpty()) return QString();
    report::XlsxBook book(path);
    const QStringList titles {QStringLiteral("FaturaNo"), QStringLiteral("Açıklama"), QStringLiteral("Tarih"),
                              QStringLiteral("Saat"),     QStringLiteral("Borç"),     QStringLiteral("Ödeme"),
                              QStringLiteral("Bakiye")};
    // The description column gets width 40, the others 14. The titles follow the column order of
    // the rows, so a change to one needs the same change in the other.
    for (int c = 0; c < titles.size(); ++c) book.header(c, titles[c], c == 1 ? 40 : 14);
    for (int r = 0; r < rows->rowCount(); ++r)
        for (int c = 0; c < titles.size(); ++c) {
            // Row 0 holds the titles, so data row 0 lands in sheet row 1. Columns 0, 1 and 3
            // (invoice number, description, time) are written as strings; the date and the amounts
            // keep their variant type.
            const QVariant v = rows->value(r, c);
            if (c <= 1 || c == 3)
                book.text(r + 1, c, v.toString());
            else
                book.write(r + 1, c, v);
        }
    QString error;
    if (!book.close(&error)) {
        app_.platform().messages.error(error, QStringLiteral("Hata"));
        return QString();
    }
    return path;
}

bool SupplierReports::showCreditors(const QString& sector, bool bySector, bool withoutDebt)
{
    return guarded(app_.platform().messages, [&] {
        const auto rows = creditorRows(app_.db(), sector, bySector, withoutDebt);
        preview().preview(creditorReport(readCompany(app_.db()), creditorTotals(*rows)), rows);
        preview().showMaximized();
    });
}

bool SupplierReports::showDues(const QDate& from, const QDate& to)
{
    std::shared_ptr<report::TableData> rows;
    // The read has its own guard, so a failure returns here and the preview keeps its last report.
    if (!guarded(app_.platform().messages, [&] { rows = duesRows(app_.db(), from, to); })) return false;
    return showDues(rows);
}

bool SupplierReports::showDues(std::shared_ptr<const report::ReportData> rows)
{
    return guarded(app_.platform().messages, [&] {
        preview().preview(duesReport(readCompany(app_.db())), std::move(rows));
        preview().showMaximized();
    });
}

bool SupplierReports::showSupplierList()
{
    return guarded(app_.platform().messages, [&] {
        const auto rows = supplierListRows(app_.db());
        const report::CompanyInfo company = readCompany(app_.db());
        preview().preview(supplierListReport(company, report::loadLogo(company, app_.programDir())), rows);
        preview().showMaximized();
    });
}

} // namespace kv
