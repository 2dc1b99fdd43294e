/*
 * Lays out the printed cash list and turns movements into the table it prints. cashListReport
 * describes the bands without seeing any row; cashListData supplies the rows, and the two meet
 * through the field names, which must match letter for letter. The range and the totals in the
 * heading arrive as ready texts, whereas the closing totals are summed from the printed rows.
 */
#include "cash/report/CashListReport.h"

#include "base/format/RunFormats.h"
#include "cash/book/CashFilter.h"
#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

// Gives the same text for a single day, with the date on both sides.
QString cashDateRange(const CashFilter& filter)
{
    return formatDate(filter.ilkTarih) + QStringLiteral(" --- ") + formatDate(filter.sonTarih);
}

namespace {

// Shared by the cells and the column titles, so both change together.
constexpr double pt = 8;

ColumnTable columns()
{
    // Field names pass through Latin-1, which holds for the plain "Tur" and "Cikan"; the titles
    // with Turkish letters such as "Çıkan" are written as QStringLiteral.
    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(pt); };
    ColumnTable t;
    // The widths add up to 190, which is the A4 width of 210 less a margin of 10 on each side.
    // Widening one column means taking the same from another.
    t.add(QStringLiteral("No"), 10, lineNumber().pointSize(pt))
            .add(QStringLiteral("Tarih"), 20, cell("Tarih").format(Format::Date))
            .add(QStringLiteral("Saat"), 12, cell("Saat").format(Format::ShortTime))
            .add(QStringLiteral("Tür"), 14, cell("Tur").wrap())
            .add(QStringLiteral("Tip"), 14, cell("Tip").wrap())
            .add(QStringLiteral("Açıklama"), 62, cell("Aciklama").wrap())
            .add(QStringLiteral("Giren"), 29, cell("Giren").format(Format::Money).right())
            .add(QStringLiteral("Çıkan"), 29, cell("Cikan").format(Format::Money).right());
    return t;
}

} // namespace

Report cashListReport(const CashListHeading& heading, const CompanyInfo& company)
{
    Report report(PageSetup::a4Portrait().margins(10));
    report.setTitle(QStringLiteral("Kasa Raporu")).setExportName(QStringLiteral("kasaraporu"));
    const double width = report.page().contentWidth();

    // The box starts at 0.3 of the width and takes 0.4 of it, which centres it: on 190 it runs
    // from 57 to 133.
    report.band(BandKind::PageHeader)
            .setHeight(12)
            .add(text(QStringLiteral("Kasa Raporu"))
                         .at(width * 0.3, 0, width * 0.4, 9)
                         .pointSize(14)
                         .bold()
                         .center()
                         .frame());

    Band& title = report.band(BandKind::Title);
    title.add(hline(0, 0, width));
    // The two blocks stand side by side, the left one measured from 0 and the right one from 0.55
    // of the width, so their widths follow the page.
    const LabelPlacement left {0, 37, width * 0.5 - 40, 9, true, false, false};
    const LabelPlacement right {width * 0.55, 28, width * 0.45 - 31, 9, true, true, true};
    const double l =
            addLabelValues(title, 1.5, left,
                           {textPair(QStringLiteral("Firma Adı"), company.adi),
                            LabelValue {QStringLiteral("Rapor Tarihi"), Value::printDateTime(), Format::DateTime},
                            textPair(QStringLiteral("Rapor Tarih Aralığı"), heading.dateRange)});
    const double r = addLabelValues(title, 1.5, right,
                                    {textPair(QStringLiteral("Toplan Giren"), heading.toplamGiren),
                                     textPair(QStringLiteral("Toplam Çıkan"), heading.toplamCikan),
                                     textPair(QStringLiteral("Kalan Miktar"), heading.kalanMiktar)});
    // The blocks can end at different heights, so the closing line goes below the lower one. With
    // ends at 18 and 16.5 it lies at 19.5, and the band becomes 20.5 high.
    const double bottom = qMax(l, r) + 1.5;
    title.add(hline(0, bottom, width));
    title.setHeight(bottom + 1);

    const ColumnTable table = columns();
    TextStyle titles;
    titles.bold = true;
    titles.underline = true;
    titles.pointSize = pt;
    Band& columnHeader = report.band(BandKind::ColumnHeader);
    table.placeTitles(columnHeader, 0, 5, titles, false);
    // The titles are not repeated on following pages.
    columnHeader.setEveryPage(false);
    // Cells come from the same ColumnTable as the titles, which keeps both on the same left edges.
    table.placeCells(report.band(BandKind::Detail), 5);

    Band& summary = report.band(BandKind::Summary);
    summary.setHeight(7);
    summary.add(text(QStringLiteral("TOPLAM")).at(table.left(), 1, 40, 5).pointSize(9).bold());
    // A long book's sums run past the column at full size: they print smaller, never cut.
    const auto total = [](const char* name) {
        return sum(QLatin1String(name)).format(Format::Pattern).pointSize(9).bold().shrink(6);
    };
    // The column is looked up by its printed title and the sum by its field name, so "Çıkan" and
    // "Cikan" in the next line are both needed as they are.
    summary.add(table.under(QStringLiteral("Giren"), total("Giren"), 1, 5));
    summary.add(table.under(QStringLiteral("Çıkan"), total("Cikan"), 1, 5));

    Band& footer = report.band(BandKind::PageFooter);
    // The height comes from what the company lines took up, so it must be set after they are
    // added.
    footer.setHeight(addCompanyFooter(footer, company, width) + 1);
    return report;
}

std::shared_ptr<TableData> cashListData(const std::vector<CashMovement>& rows)
{
    // The names follow the order of the values in addRow below; a column added or moved here needs
    // the same change there. An empty list gives a table with columns and no rows.
    auto data = std::make_shared<TableData>(
            QStringList {QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Tur"), QStringLiteral("Tip"),
                         QStringLiteral("Aciklama"), QStringLiteral("Giren"), QStringLiteral("Cikan")});
    data->reserve(static_cast<int>(rows.size()));
    for (const CashMovement& m : rows)
        data->addRow({m.tarih, m.saat, m.tur, m.tip, m.aciklama, moneyValue(m.giren), moneyValue(m.cikan)});
    return data;
}

} // namespace kv
