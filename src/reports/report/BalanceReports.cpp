/*
 * Lays out three A4 reports: the overall figures, the customers in credit and the payment
 * promises. Each function only describes bands and elements and returns the Report; the two lists
 * name their columns as fields, to be filled from rows supplied elsewhere, while the overall
 * report carries its figures as finished text. Vertical positions are passed along: a block
 * returns its bottom edge, which places the next block or sets the band's height. The creditor
 * list also needs its totals worked out beforehand by customerCreditorTotals.
 */
#include "reports/report/BalanceReports.h"

#include "base/report/Value.h"
#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

namespace {

// Shared by the cells and column titles of both lists, so they change size together.
constexpr double pt = 8;

// The number becomes text here, so the report prints it as it stands and needs no row data for it.
LabelValue count(const QString& label, int value)
{
    return LabelValue {label, Value::text(QString::number(value))};
}

// Uses Money's own formatting, so amounts in headings and sections look alike.
LabelValue amount(const QString& label, Money value)
{
    return LabelValue {label, Value::text(value.format())};
}

// A bold centred heading over two columns of label : value lines; returns the bottom.
double section(Band& band, double y, double x, double width, const QString& heading, const QList<LabelValue>& left,
               const QList<LabelValue>& right)
{
    // The heading takes 6 in height, the rule follows at 6.5 and the pairs start at 8, all
    // measured from y.
    band.add(text(heading).at(x, y, width, 6).pointSize(11).bold().center());
    band.add(hline(x, y + 6.5, width));
    const double top = y + 8;
    // With nothing on the right the left pairs may use the whole width. Otherwise a width of 200
    // gives a half of 100, and the right pairs start at x + 102.
    const double half = right.isEmpty() ? width : width / 2;
    const LabelPlacement l {x, 48, half - 52, 9, true, false, false};
    const LabelPlacement r {x + half + 2, 40, half - 45, 9, true, false, true};
    const double lb = addLabelValues(band, top, l, left);
    const double rb = addLabelValues(band, top, r, right);
    // The longer list decides the bottom, and the extra 4 is the gap before whatever the caller
    // places next.
    return qMax(lb, rb) + 4;
}

} // namespace

Report generalReport(const CompanyInfo& company, const GeneralFigures& f)
{
    Report report(PageSetup::a4Portrait().margins(5));
    report.setTitle(QStringLiteral("Genel Rapor")).setExportName(QStringLiteral("genelrapor"));
    const double width = report.page().contentWidth();
    // All four sections go into the Title band, so their positions count from the top of that one
    // band and its height can be set only after the last of them.
    Band& title = report.band(BandKind::Title);
    Heading heading;
    heading.title = QStringLiteral("Genel Rapor");
    heading.companyName = company.adi;
    double y = addHeading(title, heading, width) + 4;
    // y is overwritten with the returned bottom, so a section that gains a line pushes the later
    // ones down.
    y = section(title, y, 0, width, QStringLiteral("Müşteriler Tablosu"),
                {count(QStringLiteral("Toplam Müşteri Sayısı"), f.musteriSayisi),
                 count(QStringLiteral("Borçlu Müşteri Sayısı"), f.borcluMusteri),
                 count(QStringLiteral("Alacaklı Müşteri Sayısı"), f.alacakliMusteri)},
                {amount(QStringLiteral("Toplam Borç"), f.musteriBorc),
                 amount(QStringLiteral("Toplam Tahsilat"), f.musteriTahsilat),
                 amount(QStringLiteral("Toplam Bakiye"), f.musteriBakiye)});
    y = section(title, y, 0, width, QStringLiteral("Tedarikçiler Tablosu"),
                {count(QStringLiteral("Toplam Tedarikçi Sayısı"), f.tedarikciSayisi),
                 count(QStringLiteral("Alacaklı Tedarikçi Sayısı"), f.alacakliTedarikci),
                 count(QStringLiteral("Borçlu Tedarikçi Sayısı"), f.borcluTedarikci)},
                {amount(QStringLiteral("Toplam Borç"), f.tedarikciBorc),
                 amount(QStringLiteral("Toplam Ödeme"), f.tedarikciOdeme),
                 amount(QStringLiteral("Toplam Bakiye"), f.tedarikciBakiye)});
    // The last two sections share a row. With a content width of 200 each is 98 wide, the first
    // from 0 to 98 and the second from 102 to 200, which leaves a gap of 4.
    const double half = width / 2 - 2;
    const double products = section(title, y, 0, half, QStringLiteral("Ürünler Tablosu"),
                                    {count(QStringLiteral("Toplam Kayıtlı Ürün Sayısı"), f.urunSayisi),
                                     count(QStringLiteral("Elde Bulunan Ürün Sayısı"), f.eldekiUrun),
                                     count(QStringLiteral("Tükenen Ürün Sayısı"), f.tukenenUrun())},
                                    {});
    // Starts at the same y as the products section, which is why that result went into its own
    // variable and not back into y.
    const double till = section(title, y, width / 2 + 2, half, QStringLiteral("Kasa Tablosu"),
                                {amount(QStringLiteral("Toplam Giren"), f.kasaGiren),
                                 amount(QStringLiteral("Toplam Çıkan"), f.kasaCikan),
                                 amount(QStringLiteral("Kalan Miktar"), f.kasaKalan)},
                                {});
    // The two sections may end at different heights; the taller one sets the band so that neither
    // is cut off.
    title.setHeight(qMax(products, till));
    Band& footer = report.band(BandKind::PageFooter);
    footer.setHeight(addCompanyFooter(footer, company, width) + 1);
    return report;
}

// Adds up the three amount columns ahead of the layout, because the page heading shows them as
// ready text. With no rows the loop does not run and the totals stay as constructed. Pass the same
// rows the report will print, or the heading will disagree with the TOPLAM line, which is summed
// separately from the row fields.
CustomerCreditorTotals customerCreditorTotals(const ReportData& rows)
{
    CustomerCreditorTotals t;
    for (int r = 0; r < rows.rowCount(); ++r) {
        t.borc = t.borc + toMoney(rows.value(r, QStringLiteral("ToplamBorc")));
        t.tahsilat = t.tahsilat + toMoney(rows.value(r, QStringLiteral("ToplamTahsilat")));
        t.alacak = t.alacak + toMoney(rows.value(r, QStringLiteral("Alacak")));
    }
    return t;
}

Report customerCreditorReport(const CompanyInfo& company, const CustomerCreditorTotals& totals)
{
    Report report(PageSetup::a4Portrait().margins(5));
    report.setTitle(QStringLiteral("Alacaklı Listesi")).setExportName(QStringLiteral("alacaklilistesi"));
    const double width = report.page().contentWidth();
    Band& header = report.band(BandKind::PageHeader);
    Heading heading;
    heading.title = QStringLiteral("Alacaklı Listesi");
    heading.companyName = company.adi;
    // No count is passed in; the value stands for the number of rows the report is run with.
    heading.third = LabelValue {QStringLiteral("Alacaklı Müşteri"), Value::rowCount(), Format::Auto};
    heading.right = {amount(QStringLiteral("Toplam Borç"), totals.borc),
                     amount(QStringLiteral("Toplam Tahsilat"), totals.tahsilat),
                     amount(QStringLiteral("Toplam Alacak"), totals.alacak)};
    // addHeading returns the bottom of what it placed, so the band grows with the heading; 1 is
    // left as space below.
    header.setHeight(addHeading(header, heading, width) + 1);

    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(pt); };
    const auto money = [&](const char* name) { return cell(name).format(Format::Money).right(); };
    ColumnTable table;
    // The widths add up to 200, the 210 of an A4 page less a margin of 5 on each side. Widening
    // one column means taking the same amount from another.
    table.add(QStringLiteral("No"), 10, lineNumber().pointSize(pt))
            .add(QStringLiteral("Adı"), 40, cell("Adi").wrap())
            .add(QStringLiteral("Soyadı"), 40, cell("Soyadi").wrap())
            .add(QStringLiteral("Telefon"), 28, cell("Cep"))
            .add(QStringLiteral("Toplam Borç"), 27, money("ToplamBorc").shrink(6))
            .add(QStringLiteral("Toplam Tahsilat"), 27, money("ToplamTahsilat").shrink(6))
            .add(QStringLiteral("Alacak"), 28, money("Alacak").shrink(6));
    TextStyle titles;
    titles.bold = true;
    titles.underline = true;
    titles.pointSize = pt;
    Band& columnHeader = report.band(BandKind::ColumnHeader);
    table.placeTitles(columnHeader, 0, 5, titles, false);
    // The titles are printed once and not repeated on later pages, unlike the page heading above
    // them.
    columnHeader.setHeight(6).setEveryPage(false);
    table.placeCells(report.band(BandKind::Detail), 4.5);

    Band& summary = report.band(BandKind::Summary);
    summary.setHeight(7);
    // under() finds its column by the title text, so the titles used here and below must match
    // those given to add() letter for letter.
    summary.add(table.under(QStringLiteral("Telefon"), text(QStringLiteral("TOPLAM")).pointSize(9).bold(), 1, 5));
    // Takes the field name, while under() takes the column title: the sum of "ToplamBorc" goes
    // below "Toplam Borç".
    const auto total = [](const char* name) {
        return sum(QLatin1String(name)).format(Format::Pattern).pointSize(9).bold().shrink(6);
    };
    summary.add(table.under(QStringLiteral("Toplam Borç"), total("ToplamBorc"), 1, 5));
    summary.add(table.under(QStringLiteral("Toplam Tahsilat"), total("ToplamTahsilat"), 1, 5));
    summary.add(table.under(QStringLiteral("Alacak"), total("Alacak"), 1, 5));

    Band& footer = report.band(BandKind::PageFooter);
    // The height follows from what the company footer needs, so more company lines make the band
    // taller.
    footer.setHeight(addCompanyFooter(footer, company, width) + 1);
    return report;
}

// Takes no totals, since nothing here is summed; the only figure in the heading is the row count.
Report promiseListReport(const CompanyInfo& company)
{
    Report report(PageSetup::a4Portrait().margins(5));
    report.setTitle(QStringLiteral("Ödeme Sözü Listesi")).setExportName(QStringLiteral("odemesozulistesi"));
    const double width = report.page().contentWidth();
    Band& header = report.band(BandKind::PageHeader);
    Heading heading;
    heading.title = QStringLiteral("Ödeme Sözü Listesi");
    heading.framed = false;
    heading.companyName = company.adi;
    heading.third = LabelValue {QStringLiteral("İşlem Sayısı"), Value::rowCount(), Format::Auto};
    header.setHeight(addHeading(header, heading, width) + 1);

    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(pt); };
    ColumnTable table;
    // Again the widths fill 200: 37 + 37 + 26 + 29 + 29 + 21 + 21. Bakiye is the person's balance
    // and Borc the amount of the single entry, so they stay separate columns.
    table.add(QStringLiteral("Adı"), 37, cell("Adi").wrap())
            .add(QStringLiteral("Soyadı"), 37, cell("Soyadi").wrap())
            .add(QStringLiteral("Telefon"), 26, cell("Cep").center())
            .add(QStringLiteral("Bakiye"), 29, cell("Bakiye").format(Format::Money).right().shrink(6))
            .add(QStringLiteral("İşlem Borcu"), 29, cell("Borc").format(Format::Money).right().shrink(6))
            .add(QStringLiteral("İşlem Tarihi"), 21, cell("Tarih").format(Format::Date).right())
            .add(QStringLiteral("Vade Tarihi"), 21, cell("OdemeSozuTarihi").format(Format::Date).right());
    TextStyle titles;
    titles.bold = true;
    titles.pointSize = pt;
    table.placeTitles(report.band(BandKind::ColumnHeader), 0, 5, titles);
    // Asks for the ColumnHeader band a second time and relies on getting the one that just
    // received the titles.
    report.band(BandKind::ColumnHeader).setHeight(6);
    table.placeCells(report.band(BandKind::Detail), 4.5);
    return report;
}

} // namespace kv
