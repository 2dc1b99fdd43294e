/*
 * Lays out a customer's account statement as a portrait or a landscape sheet, with one flag
 * choosing the paper, type size, columns and footer. The title band is built downwards, each block
 * returning the bottom from which the next is placed. The columns are defined once for both sheets
 * and then used three times: for the titles, for the cells and to line up the sums under their
 * amounts. The first block and the tax note come from the detail report.
 */
#include "customers/report/StatementReport.h"

#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

namespace {

constexpr double pt = 8;

// The customer with the vehicle in three columns; the address wraps in the portrait layout.
double addCustomer(Band& band, const StatementPrintout& p, double width, double y)
{
    const AccountCustomer& c = p.customer;
    const double col = width / 3;
    const auto at = [&](int column) { return LabelPlacement {col * column, 20, col - 23, pt, true, false, false}; };
    const double a =
            addLabelValues(band, y, at(0),
                           {textPair(QStringLiteral("Adı"), c.adi), textPair(QStringLiteral("Soyadı"), c.soyadi),
                            textPair(QStringLiteral("Cep"), c.cep), textPair(QStringLiteral("Firma"), c.firma)});
    const double b =
            addLabelValues(band, y, at(1),
                           {textPair(QStringLiteral("Marka"), c.lakabi), textPair(QStringLiteral("Model"), c.telefon),
                            textPair(QStringLiteral("Plaka"), c.tcNo), textPair(QStringLiteral("İlk Km"), c.fax)});
    const double d = addLabelValues(
            band, y, at(2),
            {textPair(QStringLiteral("Motor No"), c.email), textPair(QStringLiteral("Şasi No"), c.sasiNo),
             textPair(QStringLiteral("Vergi N."), c.vergiNo), textPair(QStringLiteral("Vergi D."), c.vergiDairesi)});
    // All three columns start at y, so the address goes below the longest of them.
    double bottom = qMax(a, qMax(b, d)) + 0.5;
    // The address across two columns, the net balance in the third.
    band.add(text(QStringLiteral("Adres : ")).at(0, bottom, 20, 4).pointSize(pt).bold());
    // simplified() turns line breaks and repeated spaces into single spaces, so an address typed
    // on several lines flows as one text. It ends 2 mm before the third column, where the balance
    // stands.
    band.add(text(c.adres.simplified()).at(20, bottom, col * 2 - 22, 4).pointSize(pt).wrap());
    addLabelValue(band, bottom, at(2),
                  textPair(p.landscape ? QStringLiteral("Net Bakiye") : QStringLiteral("Bakiye"),
                           p.totals.bakiye().format()));
    return bottom + 5;
}

// Room for a date, a time and amounts into the tens of millions at full size; a larger
// amount or quantity takes a smaller type rather than being cut. The portrait sheet sets
// its rows a size smaller to leave room for what was sold.
constexpr double amountFloor = 6;

double cellSize(bool landscape)
{
    // The titles use this size as well as the cells, so both change together.
    return landscape ? 8 : 7;
}

ColumnTable columns(bool landscape)
{
    const double size = cellSize(landscape);
    const auto cell = [=](const char* name) { return field(QLatin1String(name)).pointSize(size); };
    const auto money = [&](const char* name) { return cell(name).format(Format::Money).right().shrink(amountFloor); };
    // Widths in the portrait sheet, scaled up to the landscape one's larger type.
    const double k = landscape ? 8.0 / 7.0 : 1;
    ColumnTable t;
    t.add(QStringLiteral("No"), 8 * k, lineNumber().pointSize(size));
    // Columns stand in the order they are added, so the request column has to come in here,
    // between the number and the work done.
    if (landscape) t.add(QStringLiteral("Müşteri isteği/Şikayeti"), 50, cell("Sikayet").wrap());
    t.add(QStringLiteral("Satılan Ürün / Yapılan İş"), landscape ? 57 : 42, cell("Yapilan").wrap())
            .add(QStringLiteral("Km"), 13 * k, cell("Km").wrap())
            .add(QStringLiteral("Fiyat"), 21 * k, money("Fiyat"))
            .add(QStringLiteral("Miktar"), 15 * k, cell("Adet").format(Format::Number).shrink(amountFloor))
            .add(QStringLiteral("Tarih"), 17.5 * k, cell("Tarih").format(Format::Date))
            .add(QStringLiteral("Saat"), 14.5 * k, cell("Saat").format(Format::Time))
            .add(QStringLiteral("Borç"), 21 * k, money("Borc"))
            .add(QStringLiteral("Tahsilat"), 21 * k, money("Tahsilat"))
            .add(QStringLiteral("Bakiye"), 22 * k, money("YuruyenBakiye"));
    return t;
}

} // namespace

Report statementReport(const StatementPrintout& p, const CompanyInfo& company)
{
    // The margins given by the caller apply to the portrait sheet only; the landscape one has
    // fixed margins.
    Report report(p.landscape ? PageSetup::a4Landscape().margins(10, 10, 5, 5)
                              : PageSetup::a4Portrait().margins(10, p.topMargin, 5, p.bottomMargin));
    report.setTitle(QStringLiteral("Hesap Ekstresi")).setExportName(QStringLiteral("hesapekstresi"));
    const double width = report.page().contentWidth();

    report.band(BandKind::PageHeader)
            .setHeight(11)
            .add(text(QStringLiteral("Hesap Ekstresi"))
                         .at(width * 0.3, 0, width * 0.4, 9)
                         .pointSize(14)
                         .bold()
                         .center()
                         .frame());

    Band& title = report.band(BandKind::Title);
    title.add(hline(0, 0, width));
    double y = addAccountTotals(title, p.totals, company, width, 1.5) + 1;
    title.add(hline(0, y, width));
    y = addCustomer(title, p, width, y + 1.5);
    title.add(hline(0, y, width));
    // The height is known only now, since it depends on how far the blocks above reached.
    title.setHeight(y + 1.5);

    const ColumnTable table = columns(p.landscape);
    TextStyle titles;
    titles.bold = true;
    titles.underline = true;
    titles.pointSize = cellSize(p.landscape);
    Band& columnHeader = report.band(BandKind::ColumnHeader);
    table.placeTitles(columnHeader, 0, 5, titles, false);
    columnHeader.setHeight(5.5).setEveryPage(false);
    table.placeCells(report.band(BandKind::Detail), 4.5);

    Band& summary = report.band(BandKind::Summary);
    summary.setHeight(7);
    summary.add(text(taxNoteText(p.tax)).at(0, 1, width * 0.45, 5).pointSize(pt));
    // under() looks a column up by its title, so renaming one in columns() means renaming it here
    // and in the two sums below.
    summary.add(table.under(QStringLiteral("Tarih"), text(QStringLiteral("TOPLAM")).pointSize(8).bold(), 1, 5).right());
    // These sums are taken over the rows printed, while the totals in the title band come from the
    // whole account. For a statement limited to some rows the two can therefore differ.
    const auto total = [](const char* name) {
        return sum(QLatin1String(name)).format(Format::Pattern).pointSize(8).bold().shrink(amountFloor);
    };
    summary.add(table.under(QStringLiteral("Borç"), total("Borc"), 1, 5));
    summary.add(table.under(QStringLiteral("Tahsilat"), total("Tahsilat"), 1, 5));

    if (!p.landscape) {
        Band& footer = report.band(BandKind::PageFooter);
        footer.setHeight(addCompanyFooter(footer, company, width, FooterLayout::ThreeColumnsWithIban) + 1);
    }
    return report;
}

} // namespace kv
