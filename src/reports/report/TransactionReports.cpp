/*
 * Lays out the daily, date range and customer reports, which share one scheme: a page header with
 * totals, a column table, and a closing TOPLAM line. Each function builds its header, fills a
 * ColumnTable, then calls placeTitles and placeTotals with that finished table. The header totals
 * arrive ready made, while the closing sums are taken from the Borc and Tahsilat fields of the
 * rows, so both must come from the same movements to agree.
 */
#include "reports/report/TransactionReports.h"

#include "base/format/RunFormats.h"
#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

namespace {

constexpr double pt = 8;

// Base for the text, number and date cells; callers chain format, alignment or wrapping onto the
// element it returns.
Element cell(const char* name)
{
    return field(QLatin1String(name)).pointSize(pt);
}

// Amounts into the tens of millions print at full size, larger ones smaller, never cut.
Element moneyCell(const char* name)
{
    return cell(name).format(Format::Money).right().shrink(6);
}

// Turns the amount into text at once, so header figures do not depend on the rows being printed.
LabelValue moneyPair(const QString& label, Money amount)
{
    return LabelValue {label, Value::text(amount.format())};
}

// The bold column titles between two rules, on every page.
void placeTitles(Report& report, const ColumnTable& table)
{
    const double width = report.page().contentWidth();
    TextStyle titles;
    titles.bold = true;
    titles.pointSize = pt;
    Band& header = report.band(BandKind::ColumnHeader);
    header.add(hline(0, 0, width));
    // Set 0.5 below the rule drawn at 0, so the titles end at 5.5 and the band's 6.5 leaves 1
    // beneath them.
    table.placeTitles(header, 0.5, 5, titles);
    header.setHeight(6.5);
    // Places the row cells as well, so a report that skips this function has no detail lines. The
    // table needs all its columns by now.
    table.placeCells(report.band(BandKind::Detail), 5);
}

// "TOPLAM" with the sums of the debts and collections under their columns.
void placeTotals(Report& report, const ColumnTable& table, const QString& borcTitle, const QString& tahsilatTitle)
{
    // Printed after the rows. A height of 7 holds the elements, which start at 1 and are 5 high.
    Band& summary = report.band(BandKind::Summary);
    summary.setHeight(7);
    // Starts at the table's left edge with a fixed width of 40 and so belongs to no column, unlike
    // the two sums.
    summary.add(text(QStringLiteral("TOPLAM")).at(table.left(), 1, 40, 5).pointSize(9).bold());
    const auto total = [](const char* name) {
        return sum(QLatin1String(name)).format(Format::Pattern).pointSize(9).bold().shrink(6);
    };
    // The column is looked up by its title, so callers must pass exactly the titles they gave to
    // add(); the summed field names are fixed here.
    summary.add(table.under(borcTitle, total("Borc"), 1, 5));
    summary.add(table.under(tahsilatTitle, total("Tahsilat"), 1, 5));
}

// Common page setup for the three reports: A4 upright with margins of 5, which leaves a content
// width of 200.
Report portrait(const QString& title, const QString& exportName)
{
    Report report(PageSetup::a4Portrait().margins(5));
    report.setTitle(title).setExportName(exportName);
    return report;
}

} // namespace

// Gives the text that suits the range argument of rangeReport; the two ends are formatted as they
// come, without checking their order.
QString rangeText(const DateRange& range)
{
    return formatDate(range.from) + QStringLiteral("---") + formatDate(range.to);
}

// Needs only the company's name, as this report has no company footer. rowCount is printed as
// given and is not compared with the rows, so the caller must count the same rows it feeds in.
Report dailyReport(const QString& companyName, const MovementTotals& totals, int rowCount)
{
    Report report = portrait(QStringLiteral("Günlük Rapor"), QStringLiteral("gunlukrapor"));
    const double width = report.page().contentWidth();
    Band& header = report.band(BandKind::PageHeader);
    Heading heading;
    heading.title = QStringLiteral("Günlük Rapor");
    heading.companyName = companyName;
    heading.third = LabelValue {QStringLiteral("İşlem Sayısı"), Value::text(QString::number(rowCount))};
    // bakiye() is worked out by the totals object, so the balance cannot drift from the debt and
    // collection shown above it.
    heading.right = {moneyPair(QStringLiteral("Toplam Borç"), totals.borc),
                     moneyPair(QStringLiteral("Toplam Tahsilat"), totals.tahsilat),
                     moneyPair(QStringLiteral("Toplam Bakiye"), totals.bakiye())};
    header.setHeight(addHeading(header, heading, width) + 1);

    ColumnTable table;
    // The widths come to 198 of the 200 available, so only 2 can be added before another column
    // has to give way.
    table.add(QStringLiteral("No"), 12, lineNumber().pointSize(pt))
            .add(QStringLiteral("Adı"), 45, cell("Adi").wrap())
            .add(QStringLiteral("Soyadı"), 45, cell("Soyadi").wrap())
            .add(QStringLiteral("Cep Telefonu"), 30, cell("Cep").wrap())
            .add(QStringLiteral("Borç"), 33, moneyCell("Borc"))
            .add(QStringLiteral("Tahsilat"), 33, moneyCell("Tahsilat"));
    placeTitles(report, table);
    placeTotals(report, table, QStringLiteral("Borç"), QStringLiteral("Tahsilat"));
    return report;
}

// range is finished text and is printed as it stands in the heading.
Report rangeReport(const CompanyInfo& company, const MovementTotals& totals, const QString& range)
{
    Report report = portrait(QStringLiteral("İşlem Bazında Rapor"), QStringLiteral("islembazindarapor"));
    const double width = report.page().contentWidth();
    Band& header = report.band(BandKind::PageHeader);
    Heading heading;
    heading.title = QStringLiteral("İşlem Bazında Rapor");
    heading.framed = false;
    heading.companyName = company.adi;
    heading.third = LabelValue {QStringLiteral("Rapor Tarih Aralığı"), Value::text(range)};
    heading.right = {moneyPair(QStringLiteral("Toplam Borç"), totals.borc),
                     moneyPair(QStringLiteral("Toplam Tahsilat"), totals.tahsilat),
                     moneyPair(QStringLiteral("Bakiye"), totals.bakiye())};
    header.setHeight(addHeading(header, heading, width) + 1);

    ColumnTable table;
    // These widths use the full 200. Borç and Tahsilat are also the titles placeTotals searches
    // for, so rename them in both places.
    table.add(QStringLiteral("No"), 9, lineNumber().pointSize(pt))
            .add(QStringLiteral("Satılan Ürün/Yapılan İş"), 46, cell("Yapilan").wrap())
            .add(QStringLiteral("Fiyat"), 27, moneyCell("Fiyat"))
            .add(QStringLiteral("Miktar"), 19, cell("Adet").format(Format::Number).shrink(6))
            .add(QStringLiteral("Tarih"), 20, cell("Tarih").format(Format::Date).right())
            .add(QStringLiteral("Saat"), 17, cell("Saat").format(Format::Time))
            .add(QStringLiteral("Borç"), 31, moneyCell("Borc"))
            .add(QStringLiteral("Tahsilat"), 31, moneyCell("Tahsilat"));
    placeTitles(report, table);
    placeTotals(report, table, QStringLiteral("Borç"), QStringLiteral("Tahsilat"));

    Band& footer = report.band(BandKind::PageFooter);
    // The footer band is made as high as the company lines require, plus 1.
    footer.setHeight(addCompanyFooter(footer, company, width) + 1);
    return report;
}

// Builds its header by hand in place of the common Heading, with the customer's details on the
// left and the totals on the right. The company appears in the page footer alone.
Report customerReport(const CompanyInfo& company, const ReportCustomer& customer, const MovementTotals& totals)
{
    Report report = portrait(QStringLiteral("Müşteri Raporu"), QStringLiteral("musteriraporu"));
    const double width = report.page().contentWidth();
    Band& header = report.band(BandKind::PageHeader);
    // On a width of 200 the title runs from 40 to 160, so it is centred on the page.
    header.add(text(QStringLiteral("Müşteri Raporu")).at(width * 0.2, 0, width * 0.6, 9).pointSize(14).bold().center());
    // On a width of 200 the left pairs start at 0 and the right ones at 110. Both are given as
    // shares of the width, so they move with the page size.
    const LabelPlacement left {0, 26, width * 0.5 - 30, 9, true, false, false};
    const LabelPlacement right {width * 0.55, 32, width * 0.45 - 35, 9, true, true, true};
    // Both blocks begin at 11, which is 2 below the title's height of 9.
    const double leftBottom = addLabelValues(header, 11, left,
                                             {textPair(QStringLiteral("Adı"), customer.adi),
                                              textPair(QStringLiteral("Soyadı"), customer.soyadi),
                                              textPair(QStringLiteral("Cep Telefonu"), customer.cep)});
    const double rightBottom = addLabelValues(header, 11, right,
                                              {moneyPair(QStringLiteral("Toplam Borç"), totals.borc),
                                               moneyPair(QStringLiteral("Toplam Tahsilat"), totals.tahsilat),
                                               moneyPair(QStringLiteral("Toplam Bakiye"), totals.bakiye())});
    // Whichever block reaches lower sets the height, so a change in the number of lines on either
    // side needs no other adjustment.
    header.setHeight(qMax(leftBottom, rightBottom) + 2);

    ColumnTable table;
    // Same field names and widths as in the range report, so rows of the same shape can feed both;
    // the fourth title and the alignment of date and time differ.
    table.add(QStringLiteral("No"), 9, lineNumber().pointSize(pt))
            .add(QStringLiteral("Satılan Ürün/Yapılan İş"), 46, cell("Yapilan").wrap())
            .add(QStringLiteral("Fiyat"), 27, moneyCell("Fiyat"))
            .add(QStringLiteral("Adet"), 19, cell("Adet").format(Format::Number).shrink(6))
            .add(QStringLiteral("Tarih"), 20, cell("Tarih").format(Format::Date))
            .add(QStringLiteral("Saat"), 17, cell("Saat").format(Format::Time).right())
            .add(QStringLiteral("Borç"), 31, moneyCell("Borc"))
            .add(QStringLiteral("Tahsilat"), 31, moneyCell("Tahsilat"));
    placeTitles(report, table);
    placeTotals(report, table, QStringLiteral("Borç"), QStringLiteral("Tahsilat"));

    Band& footer = report.band(BandKind::PageFooter);
    footer.setHeight(addCompanyFooter(footer, company, width) + 1);
    return report;
}

} // namespace kv
