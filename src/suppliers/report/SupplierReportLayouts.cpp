/*
 * Builds the layouts of four printed supplier lists: the account statement, the creditors, the
 * dues and the supplier list. No rows are read here; cells and sums refer to row fields by name,
 * so those names have to match the tables the reports are printed with. Each function sets up the
 * page, fills the heading bands, describes its columns once in a ColumnTable and lets that place
 * both titles and cells. Bands whose content decides their height get it after the content has
 * been added, from the position the helper returns.
 */
#include "suppliers/report/SupplierReportLayouts.h"

#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

namespace {

// The amount becomes text while the report is being built, so it shows the caller's total and is
// not summed from the printed rows.
LabelValue moneyPair(const QString& label, Money amount)
{
    return LabelValue {label, Value::text(amount.format())};
}

TextStyle titleStyle(double pointSize)
{
    TextStyle s;
    s.bold = true;
    s.pointSize = pointSize;
    return s;
}

// The name is the row's field, such as "Adi", not the column's title.
Element cell(const char* name, double pt)
{
    return field(QLatin1String(name)).pointSize(pt);
}

// Amounts into the tens of millions print at full size, larger ones smaller, never cut.
Element amountCell(const char* name, double pt, Format format = Format::Amount)
{
    return field(QLatin1String(name)).format(format).pointSize(pt).right().shrink(6);
}

// "TOPLAM" and the pattern sums under the named columns.
void addSums(Report& r, const ColumnTable& table, const QList<std::pair<QString, Value>>& sums)
{
    Band& summary = r.band(BandKind::Summary);
    summary.setHeight(7);
    summary.add(text(QStringLiteral("TOPLAM")).at(table.left(), 1, 30, 5).pointSize(9).bold());
    // The column is found by its title, so the first text of each pair has to equal the one given
    // to the table: "Borç" is the title, while "Borc" is the field being summed.
    for (const auto& [column, value] : sums)
        summary.add(table.under(column, expression(value).format(Format::Pattern).pointSize(9).bold().shrink(6), 1, 5));
}

} // namespace

// The figures beside the heading come from totals, while the TOPLAM line adds up the rows. The two
// agree only when the caller computes totals from the same rows.
Report supplierStatementReport(const CompanyInfo& company, const SupplierRecord& s, const LedgerTotals& totals)
{
    Report r(PageSetup::a4Portrait().margins(10, 5, 10, 5));
    r.setTitle(QStringLiteral("Hesap Ekstresi")).setExportName(QStringLiteral("tedarikciekstre"));
    const double width = r.page().contentWidth();
    r.band(BandKind::PageHeader)
            .setHeight(11)
            .add(text(QStringLiteral("Hesap Ekstresi"))
                         .at(width * 0.3, 0, width * 0.4, 9)
                         .pointSize(16)
                         .bold()
                         .center()
                         .frame());

    Band& title = r.band(BandKind::Title);
    // With a content width of 190, the left block has a label of 26 and a value of 65, ending at
    // 91. The right one starts at 104.5, so the two do not meet.
    const LabelPlacement left {0, 26, width * 0.5 - 30, 9, true, false, false};
    const LabelPlacement right {width * 0.55, 30, width * 0.45 - 33, 9, true, true, true};
    double y = addLabelValues(title, 0, left,
                              {textPair(QStringLiteral("Firma Adı"), company.adi),
                               LabelValue {QStringLiteral("Rapor Tarihi"), Value::printDateTime(), Format::DateTime},
                               LabelValue {QStringLiteral("İşlem Sayısı"), Value::rowCount()}});
    const double yr = addLabelValues(title, 0, right,
                                     {moneyPair(QStringLiteral("Toplam Borç"), totals.borc),
                                      moneyPair(QStringLiteral("Toplam Ödeme"), totals.odeme),
                                      moneyPair(QStringLiteral("Bakiye"), totals.bakiye())});
    // The blocks start at the same height, and the line goes below whichever reaches lower.
    y = qMax(y, yr) + 1;
    title.add(hline(0, y, width));
    y += 1.5;
    const double third = width / 3;
    constexpr double pt = 9;
    // Returns the position below the pairs it added. Without a valueWidth the value gets a third
    // of the page less 34: 30 for the label and 4 as a gap to the next column. At a width of 190
    // that is about 29.
    const auto column = [&](double x, double top, const QList<LabelValue>& pairs, double valueWidth = 0) {
        const LabelPlacement at {x, 30, valueWidth > 0 ? valueWidth : third - 34, pt, true, false, false};
        return addLabelValues(title, top, at, pairs);
    };
    // The name and the address take the whole width; the rest stands in three columns.
    y = column(0, y, {textPair(QStringLiteral("Tedarikçi Firma"), s.adi)}, width - 34);
    // The three columns share the top y, and bottom keeps the lowest end among them, so the
    // contact's names start below the tallest.
    double bottom = column(0, y,
                           {textPair(QStringLiteral("Sektörü"), s.sektoru),
                            textPair(QStringLiteral("Telefon"), s.telefon), textPair(QStringLiteral("Cep"), s.cep)});
    bottom = qMax(bottom, column(third, y,
                                 {textPair(QStringLiteral("Fax"), s.fax), textPair(QStringLiteral("Email"), s.email)}));
    bottom = qMax(bottom, column(2 * third, y,
                                 {textPair(QStringLiteral("Vergi Dairesi"), s.vergiDairesi),
                                  textPair(QStringLiteral("Vergi No"), s.vergiNumarasi)}));
    // Placed before the first name because the next line moves bottom; in this order both names
    // start at the same height, side by side.
    column(third, bottom, {textPair(QStringLiteral("Yetkili Soyadı"), s.kisiSoyadi)});
    bottom = column(0, bottom, {textPair(QStringLiteral("Yetkili Adı"), s.kisiAdi)});
    bottom = column(0, bottom, {textPair(QStringLiteral("Adres"), s.adres)}, width - 34);
    // Only known now, since the address is the last thing added to the band.
    title.setHeight(bottom + 2);

    constexpr double small = 8;
    ColumnTable table;
    // The widths add up to 190, the 210 of an A4 page less a margin of 10 on both sides. Widening
    // one column means narrowing another.
    table.add(QStringLiteral("No"), 9, lineNumber().pointSize(small))
            .add(QStringLiteral("Fatura No"), 20, cell("FaturaNo", small).wrap())
            .add(QStringLiteral("Açıklama"), 44, cell("Aciklama", small).wrap())
            .add(QStringLiteral("Tarih"), 20, cell("Tarih", small).format(Format::Date))
            .add(QStringLiteral("Saat"), 17, cell("Saat", small))
            .add(QStringLiteral("Borç"), 26, amountCell("Borc", small, Format::Money))
            .add(QStringLiteral("Ödeme"), 26, amountCell("Odeme", small, Format::Money))
            .add(QStringLiteral("Bakiye"), 28, amountCell("YuruyenBakiye", small, Format::Money));
    table.placeTitles(r.band(BandKind::ColumnHeader), 0, 5, titleStyle(small));
    r.band(BandKind::ColumnHeader).setHeight(6);
    table.placeCells(r.band(BandKind::Detail), 5);
    // The balance cannot be summed from its own column, which holds running balances. A debt of
    // 500 and a payment of 200 show 500 and 300, which would add up to 800; debt less payment per
    // row gives 500 - 200 = 300.
    addSums(r, table,
            {{QStringLiteral("Borç"), Value::sum(QStringLiteral("Borc"))},
             {QStringLiteral("Ödeme"), Value::sum(QStringLiteral("Odeme"))},
             {QStringLiteral("Bakiye"), Value::sum([](const RowView& row) {
                  return moneyValue(row.money(QStringLiteral("Borc")) - row.money(QStringLiteral("Odeme")));
              })}});
    return r;
}

Report creditorReport(const CompanyInfo& company, const CreditorTotals& totals)
{
    Report r(PageSetup::a4Portrait().margins(5));
    r.setTitle(QStringLiteral("Alacaklı Tedarikçiler")).setExportName(QStringLiteral("alacaklitedarikciler"));
    const double width = r.page().contentWidth();
    Band& header = r.band(BandKind::PageHeader);
    const Heading heading {QStringLiteral("Alacaklı Tedarikçiler"),
                           true,
                           company.adi,
                           LabelValue {QStringLiteral("Alacaklı Tedarikçi"), Value::rowCount()},
                           {moneyPair(QStringLiteral("Toplam Borç"), totals.toplamBorc),
                            moneyPair(QStringLiteral("Toplam Ödeme"), totals.toplamOdeme),
                            moneyPair(QStringLiteral("Toplam Bakiye"), totals.bakiye)}};
    // The heading's own height decides the band's, with 1 left free below it.
    header.setHeight(addHeading(header, heading, width) + 1);

    constexpr double pt = 8;
    ColumnTable table;
    // The widths add up to 198 of the 200 between the margins.
    table.add(QStringLiteral("No"), 10, lineNumber().pointSize(pt))
            .add(QStringLiteral("Tedarikçi Firma"), 55, cell("Adi", pt).wrap())
            .add(QStringLiteral("Sektörü"), 30, cell("Sektoru", pt).wrap())
            .add(QStringLiteral("Telefon"), 25, cell("Telefon", pt))
            .add(QStringLiteral("Toplam Borç"), 26, amountCell("ToplamBorc", pt))
            .add(QStringLiteral("Toplam Ödeme"), 26, amountCell("ToplamOdeme", pt))
            .add(QStringLiteral("Bakiye"), 26, amountCell("Bakiye", pt));
    // The column titles stand in the Title band here, as the ColumnHeader band is not used in this
    // report.
    table.placeTitles(r.band(BandKind::Title), 0, 5, titleStyle(pt));
    r.band(BandKind::Title).setHeight(6);
    table.placeCells(r.band(BandKind::Detail), 5, true);
    addSums(r, table,
            {{QStringLiteral("Toplam Borç"), Value::sum(QStringLiteral("ToplamBorc"))},
             {QStringLiteral("Toplam Ödeme"), Value::sum(QStringLiteral("ToplamOdeme"))},
             {QStringLiteral("Bakiye"), Value::sum(QStringLiteral("Bakiye"))}});
    return r;
}

// Takes no totals: the heading shows only the number of rows, and the one sum is made from the
// rows themselves.
Report duesReport(const CompanyInfo& company)
{
    Report r(PageSetup::a4Portrait().margins(5));
    r.setTitle(QStringLiteral("Vadeli Borçlar Listesi")).setExportName(QStringLiteral("vadeliborclar"));
    const double width = r.page().contentWidth();
    constexpr double pt = 8;
    ColumnTable table;
    // The widths fill the 200 between the margins exactly. ToplamBorc is titled "İşlem Borcu"
    // because it holds the debts of that row's dates, not everything the supplier was ever owed.
    table.add(QStringLiteral("No"), 9, lineNumber().pointSize(pt))
            .add(QStringLiteral("Tedarikçi Firma"), 40, cell("Adi", pt).wrap())
            .add(QStringLiteral("Sektörü"), 25, cell("Sektoru", pt).wrap())
            .add(QStringLiteral("Telefon"), 26, cell("Telefon", pt))
            .add(QStringLiteral("Bakiye"), 27, amountCell("Bakiye", pt))
            .add(QStringLiteral("İşlem Borcu"), 27, amountCell("ToplamBorc", pt))
            .add(QStringLiteral("İşlem Tarihi"), 23, cell("Tarih", pt).format(Format::Date).center())
            .add(QStringLiteral("Vade Tarihi"), 23, cell("OdemeSozuTarihi", pt).format(Format::Date).center());
    Band& header = r.band(BandKind::PageHeader);
    const Heading heading {QStringLiteral("Vadeli Borçlar Listesi"),
                           false,
                           company.adi,
                           LabelValue {QStringLiteral("İşlem Sayısı"), Value::rowCount()},
                           {}};
    // The column titles share the page header with the heading and start 1 below it. A heading 20
    // high puts them at 21 and makes the band 27.
    const double top = addHeading(header, heading, width) + 1;
    table.placeTitles(header, top, 5, titleStyle(pt));
    header.setHeight(top + 6);
    table.placeCells(r.band(BandKind::Detail), 5);
    // Bakiye is left without a sum because it belongs to the supplier, not the row. One with a
    // balance of 900 and two due dates has two rows, and a sum would count 1800.
    addSums(r, table, {{QStringLiteral("İşlem Borcu"), Value::sum(QStringLiteral("ToplamBorc"))}});
    Band& footer = r.band(BandKind::PageFooter);
    footer.setHeight(addCompanyFooter(footer, company, width) + 1);
    return r;
}

// Landscape gives a width of 277, the 297 of A4 less two margins of 10, and the seven columns use
// all of it.
Report supplierListReport(const CompanyInfo& company, const QImage& logo)
{
    Report r(PageSetup::a4Landscape().margins(10));
    r.setTitle(QStringLiteral("Tedarikçi Listesi")).setExportName(QStringLiteral("tedarikcilistesi"));
    const double width = r.page().contentWidth();
    Band& title = r.band(BandKind::Title);
    title.setHeight(addCompanyHeader(title, company, {QStringLiteral("Tedarikçi Listesi"), logo}, width) + 3);

    constexpr double pt = 8.5;
    const QColor darkRed(128, 0, 0);
    ColumnTable table;
    table.add(QStringLiteral("Sıra"), 14, lineNumber().pointSize(pt))
            .add(QStringLiteral("Firma Adı"), 75, cell("Adi", pt).wrap())
            .add(QStringLiteral("Sektörü"), 40, cell("Sektoru", pt).wrap())
            .add(QStringLiteral("Telefon"), 30, cell("Telefon", pt))
            .add(QStringLiteral("Cep"), 30, cell("Cep", pt))
            .add(QStringLiteral("Yetkili Adı"), 44, cell("KisiAdi", pt).wrap())
            .add(QStringLiteral("Yetkili Soyadı"), 44, cell("KisiSoyadi", pt).wrap());
    // A copy of the shared title style, so the dark red stays with this report.
    TextStyle heading = titleStyle(9);
    heading.color = darkRed;
    table.placeTitles(r.band(BandKind::ColumnHeader), 0, 6, heading);
    r.band(BandKind::ColumnHeader).setHeight(7);
    table.placeCells(r.band(BandKind::Detail), 5.5);

    Band& footer = r.band(BandKind::PageFooter);
    footer.setHeight(7);
    footer.add(expression(Value::printDate()).format(Format::FooterDate).at(0, 1, 40, 5).pointSize(8));
    // Starts 40 before the right edge and is aligned right, so the page number ends at the margin,
    // opposite the print date.
    footer.add(pageText(QStringLiteral("[PAGE#] / [TOTALPAGES#]")).at(width - 40, 1, 40, 5).pointSize(8).right());
    return r;
}

} // namespace kv
