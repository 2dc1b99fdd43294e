/*
 * Builds the account statement as a report of bands, from a printout description that carries the
 * customer, the totals, the tax note and the page orientation. The title band is laid out from the
 * top down: each block is placed at a running y and hands back where the next may start. One
 * column table then serves three bands, giving the titles, the detail cells and the positions of
 * the totals beneath them, so a change of width moves all three together. Orientation decides the
 * margins, the columns, the address wrapping and the page footer.
 */
#include "statement/StatementReport.h"

#include "report/Blocks.h"
#include "report/ColumnTable.h"

namespace kv {

using namespace report;

namespace {

constexpr double pt = 8;

// The customer with the vehicle in three columns; the address wraps in the portrait layout.
double addCustomer(Band& band, const StatementPrintout& p, double width, double y)
{
    // Each third holds a label 20 wide and a value of col - 22, which leaves a gap of 2 before the
    // next. With a width of 195, col is 65 and the value gets 43.
    const AccountCustomer& c = p.customer;
    const double col = width / 3;
    const auto at = [&](int column) { return LabelPlacement{col * column, 20, col - 22, pt, true, false, false}; };
    const double a = addLabelValues(band, y, at(0),
                           {textPair(QStringLiteral("Adı"), c.adi), textPair(QStringLiteral("Soyadı"), c.soyadi),
                            textPair(QStringLiteral("Cep"), c.cep), textPair(QStringLiteral("Firma"), c.firma)});
    const double b = addLabelValues(band, y, at(1),
                           {textPair(QStringLiteral("Marka"), c.lakabi), textPair(QStringLiteral("Model"), c.telefon),
                            textPair(QStringLiteral("Plaka"), c.tcNo), textPair(QStringLiteral("İlk Km"), c.fax)});
    const double d = addLabelValues(band, y, at(2),
                           {textPair(QStringLiteral("Motor No"), c.email), textPair(QStringLiteral("Şasi No"), c.sasiNo),
                            textPair(QStringLiteral("Vergi N."), c.vergiNo), textPair(QStringLiteral("Vergi D."), c.vergiDairesi)});
    // The lowest of the three columns sets the next row, so the address clears the longest one.
    double bottom = qMax(a, qMax(b, d)) + 0.5;
    // The address across two columns, the net balance in the third.
    band.add(text(QStringLiteral("Adres : ")).at(0, bottom, 20, 4).pointSize(pt).bold());
    // Line breaks and runs of blanks in the address become single spaces. At a width of 195 the
    // value runs from 20 to 128, 2 short of the third column at 130.
    Element address = text(c.adres.simplified()).at(20, bottom, col * 2 - 22, 4).pointSize(pt);
    if (!p.landscape) address.wrap();
    band.add(address);
    addLabelValue(band, bottom, at(2),
                  textPair(p.landscape ? QStringLiteral("Net Bakiye") : QStringLiteral("Bakiye"), p.totals.bakiye().format()));
    return bottom + 5;
}

// The fixed widths add up to 187 in portrait; landscape gains the complaint column (55) and 20
// more for the work done, 262 in all. A new or wider column has to fit the page's content width.
ColumnTable columns(bool landscape)
{
    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(pt); };
    const auto money = [&](const char* name) { return cell(name).format(Format::Money).right(); };
    ColumnTable t;
    t.add(QStringLiteral("No"), 9, lineNumber().pointSize(pt));
    if (landscape) t.add(QStringLiteral("Müşteri isteği/Şikayeti"), 55, cell("Sikayet").wrap());
    t.add(QStringLiteral("Satılan Ürün / Yapılan İş"), landscape ? 65 : 45, cell("Yapilan").wrap())
        .add(QStringLiteral("Km"), 12, cell("Km"))
        .add(QStringLiteral("Fiyat"), 19, money("Fiyat"))
        .add(QStringLiteral("Miktar"), 11, cell("Adet").format(Format::Number))
        .add(QStringLiteral("Tarih"), 17, cell("Tarih").format(Format::Date))
        .add(QStringLiteral("Saat"), 13, cell("Saat").format(Format::Time))
        .add(QStringLiteral("Borç"), 20, money("Borc"))
        .add(QStringLiteral("Tahsilat"), 20, money("Tahsilat"))
        .add(QStringLiteral("Bakiye"), 21, money("YuruyenBakiye"));
    return t;
}

} // namespace

Report statementReport(const StatementPrintout& p, const CompanyInfo& company)
{
    // The caller's top and bottom margins count in portrait only; landscape uses fixed ones.
    Report report(p.landscape ? PageSetup::a4Landscape().margins(10, 10, 5, 5)
                              : PageSetup::a4Portrait().margins(10, p.topMargin, 5, p.bottomMargin));
    report.setTitle(QStringLiteral("Hesap Ekstresi")).setExportName(QStringLiteral("hesapekstresi"));
    const double width = report.page().contentWidth();

    report.band(BandKind::PageHeader)
        .setHeight(11)
        .add(text(QStringLiteral("Hesap Ekstresi")).at(width * 0.3, 0, width * 0.4, 9).pointSize(14).bold().center().frame());

    Band& title = report.band(BandKind::Title);
    title.add(hline(0, 0, width));
    double y = addAccountTotals(title, p.totals, company, width, 1.5) + 1;
    title.add(hline(0, y, width));
    y = addCustomer(title, p, width, y + 1.5);
    title.add(hline(0, y, width));
    // The height can be set only now, as it depends on where the last block ended.
    title.setHeight(y + 1.5);

    const ColumnTable table = columns(p.landscape);
    TextStyle titles;
    titles.bold = true;
    titles.underline = true;
    titles.pointSize = pt;
    Band& columnHeader = report.band(BandKind::ColumnHeader);
    table.placeTitles(columnHeader, 0, 5, titles, false);
    columnHeader.setHeight(5.5).setEveryPage(false);
    table.placeCells(report.band(BandKind::Detail), 4.5);

    Band& summary = report.band(BandKind::Summary);
    summary.setHeight(7);
    summary.add(text(taxNoteText(p.tax)).at(0, 1, width * 0.45, 5).pointSize(pt));
    // Totals find their column by its title, so the titles given here must be spelled as in
    // columns(). The word stands under the time column, just left of the first sum.
    summary.add(table.under(QStringLiteral("Saat"), text(QStringLiteral("TOPLAM")).pointSize(9).bold(), 1, 5));
    const auto total = [](const char* name) { return sum(QLatin1String(name)).format(Format::Pattern).pointSize(9).bold(); };
    summary.add(table.under(QStringLiteral("Borç"), total("Borc"), 1, 5));
    summary.add(table.under(QStringLiteral("Tahsilat"), total("Tahsilat"), 1, 5));

    if (!p.landscape) {
        Band& footer = report.band(BandKind::PageFooter);
        // The footer call both adds the company lines and returns the height they need.
        footer.setHeight(addCompanyFooter(footer, company, width, FooterLayout::ThreeColumnsWithIban) + 1);
    }
    return report;
}

} // namespace kv
