/*
 * Builds the list of customers due for maintenance in two independent halves: the page layout, and
 * the rows to fill it. The layout refers to the rows only by column names of tblmusteri, so a
 * caller's own statement must supply those columns too. Both ways of getting rows end in the same
 * overload, which sorts them.
 */
#include "customers/report/MaintenanceListReport.h"

#include "base/db/Query.h"
#include "base/report/DataFeed.h"
#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

Report maintenanceListReport(const CompanyInfo& company, const QImage& logo)
{
    Report r(PageSetup::a4Landscape().margins(10));
    r.setTitle(QStringLiteral("Bakımı Gelen Müşteriler")).setExportName(QStringLiteral("bakimigelenler"));
    const double width = r.page().contentWidth();

    Band& title = r.band(BandKind::Title);
    title.setHeight(addCompanyHeader(title, company, {QStringLiteral("Bakımı Gelen Müşteriler"), logo}, width) + 3);

    constexpr double pt = 8.5;
    ColumnTable columns;
    // The widths add up to 12 + 70 + 4 * 30 + 45 + 30 = 277 mm, the whole of A4 landscape between
    // two margins of 10 mm.
    columns.add(QStringLiteral("Sıra"), 12, lineNumber().pointSize(pt))
            .add(QStringLiteral("Adı Soyadı"), 70,
                 computed([](const RowView& row) {
                     return QVariant(row.text(QStringLiteral("Adi")) + QLatin1Char(' ') +
                                     row.text(QStringLiteral("Soyadi")));
                 })
                         .pointSize(pt)
                         .wrap())
            .add(QStringLiteral("Cep"), 30, field(QStringLiteral("Cep")).pointSize(pt).wrap())
            .add(QStringLiteral("Marka"), 30, field(QStringLiteral("Lakabi")).pointSize(pt).wrap())
            .add(QStringLiteral("Model"), 30, field(QStringLiteral("Telefon")).pointSize(pt).wrap())
            .add(QStringLiteral("Plaka"), 30, field(QStringLiteral("TcNo")).pointSize(pt).wrap())
            .add(QStringLiteral("Şasi No : "), 45, field(QStringLiteral("SasiNo")).pointSize(pt).wrap())
            .add(QStringLiteral("Bakım Tarihi"), 30,
                 field(QStringLiteral("BakimTarihi")).format(Format::Date).pointSize(pt));
    TextStyle titles;
    titles.bold = true;
    titles.pointSize = 9;
    columns.placeTitles(r.band(BandKind::ColumnHeader), 0, 6, titles);
    // band() returns the same band each time for a kind, so this sets the height of the band just
    // filled with titles.
    r.band(BandKind::ColumnHeader).setHeight(7);
    columns.placeCells(r.band(BandKind::Detail), 5.5);

    Band& footer = r.band(BandKind::PageFooter);
    footer.setHeight(7);
    footer.add(expression(Value::printDate()).format(Format::FooterDate).at(0, 1, 40, 5).pointSize(8));
    footer.add(pageText(QStringLiteral("[PAGE#] / [TOTALPAGES#]")).at(width - 40, 1, 40, 5).pointSize(8).right());
    return r;
}

std::shared_ptr<TableData> maintenanceRows(db::Database& db, const QDate& from, const QDate& to)
{
    db::Query q(db);
    q.add(QStringLiteral("SELECT *"));
    q.add(QStringLiteral("FROM tblmusteri"));
    // The statement has no ORDER BY because the overload called at the end sorts the rows.
    q.add(QStringLiteral("WHERE BakimTarihi Between prm_ilk And prm_son"));
    q.setParam(QStringLiteral("prm_ilk"), from);
    q.setParam(QStringLiteral("prm_son"), to);
    q.open();
    return maintenanceRows(q);
}

std::shared_ptr<TableData> maintenanceRows(db::Dataset& customers)
{
    // The caller's dataset itself is sorted, hence the non-const reference; it must already be
    // open.
    customers.sort(QStringLiteral("BakimTarihi ASC"));
    return rowsOf(customers);
}

} // namespace kv
