/*
 * Supplies the layout of the printed customer list and, separately, its rows. The two are tied
 * together only by column names: each field in the layout names a tblmusteri column that the row
 * query must return. The layout itself is built without touching the database.
 */
#include "customers/report/CustomerListReport.h"

#include "base/db/Query.h"
#include "base/report/DataFeed.h"
#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

Report customerListReport(const CompanyInfo& company)
{
    Report r(PageSetup::a4Portrait().margins(5, 10, 5, 10));
    r.setTitle(QStringLiteral("Müşteri Listesi")).setExportName(QStringLiteral("musterilistesi"));
    const double width = r.page().contentWidth();

    Band& header = r.band(BandKind::PageHeader);
    header.setHeight(14);
    // The title leaves 60 free on either side, and the print date takes the last 45 on the right,
    // so a gap of 15 stays between them.
    header.add(
            text(QStringLiteral("Müşteri Listesi")).at(60, 0, width - 120, 10).pointSize(16).bold().center().frame());
    header.add(printDateTime().at(width - 45, 3, 45, 5).pointSize(8).right());

    constexpr double small = 7.5;
    // The widths add up to 10 + 16 + 37 + 37 + 26 + 24 + 25 + 25 = 200, so widening one column
    // means narrowing another to stay on A4's 210 mm.
    ColumnTable columns;
    columns.add(QStringLiteral("No"), 10, lineNumber().pointSize(small))
            .add(QStringLiteral("Kodu"), 16, field(QStringLiteral("Sirano")).pointSize(small).shrink(6))
            .add(QStringLiteral("Adı"), 37, field(QStringLiteral("Adi")).pointSize(small).wrap())
            .add(QStringLiteral("Soyadı"), 37, field(QStringLiteral("Soyadi")).pointSize(small).wrap())
            .add(QStringLiteral("Cep"), 26, field(QStringLiteral("Cep")).pointSize(small).wrap())
            .add(QStringLiteral("Plaka"), 24, field(QStringLiteral("TcNo")).pointSize(small).wrap())
            .add(QStringLiteral("Marka"), 25, field(QStringLiteral("Lakabi")).pointSize(small).wrap())
            .add(QStringLiteral("Model"), 25, field(QStringLiteral("Telefon")).pointSize(small).wrap());
    TextStyle titles;
    titles.bold = true;
    titles.pointSize = 8;
    columns.placeTitles(r.band(BandKind::ColumnHeader), 0, 5, titles);
    r.band(BandKind::ColumnHeader).setHeight(6);
    columns.placeCells(r.band(BandKind::Detail), 4.5);

    Band& footer = r.band(BandKind::PageFooter);
    footer.setHeight(addCompanyFooter(footer, company, width) + 1);
    return r;
}

std::shared_ptr<TableData> customerListRows(db::Database& db)
{
    db::Query q(db);
    q.add(QStringLiteral("Select * from tblmusteri"));
    q.open();
    // Sorted after opening instead of by an Order By. Adi is the only sort key, so the order among
    // customers of the same name is not fixed here.
    q.sort(QStringLiteral("Adi ASC"));
    return rowsOf(q);
}

} // namespace kv
