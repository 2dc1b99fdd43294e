/*
 * Lays out the printed detail of one account row and turns its line items into the table that the
 * layout reads. detailReport() stacks the account totals, the customer and the account row in the
 * title band, each helper taking a top position and returning its bottom so that the next one can
 * start below it. The item columns fetch their cells by field name, and detailReportRows()
 * supplies those same names. The totals block and the tax note text are also used by the account
 * statement.
 */
#include "customers/report/DetailReport.h"

#include "base/format/Numbers.h"
#include "base/format/RunFormats.h"
#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

namespace {

constexpr double pt = 8;
constexpr double rowHeight = 4;

// A missing amount prints as blank, while an amount of zero is still formatted and shown.
QString moneyText(const std::optional<Money>& amount)
{
    return amount ? amount->format() : QString();
}

TextStyle captionStyle()
{
    TextStyle s;
    s.pointSize = pt;
    s.bold = true;
    s.underline = true;
    return s;
}

// The customer with the vehicle, in three columns.
double addCustomer(Band& band, const DetailPrintout& p, double width, double y)
{
    // Here the captions tell what a field holds, not its name: the vehicle's make is in lakabi,
    // its model in telefon, its first kilometre reading in fax, its engine number in email and its
    // plate in tcNo.
    const AccountCustomer& c = p.customer;
    const double column = width / 3;
    // On the 195 mm wide page a column is 65 mm: column 1 starts at 65, its label takes 19 and its
    // value 42, and the 4 mm left over keep it apart from the next column.
    const auto at = [column](int i) { return LabelPlacement {column * i, 19, column - 23, pt, true, false, false}; };
    double bottom =
            addLabelValues(band, y, at(0),
                           {textPair(QStringLiteral("Adı"), c.adi), textPair(QStringLiteral("Soyadı"), c.soyadi),
                            textPair(QStringLiteral("Marka"), c.lakabi), textPair(QStringLiteral("Model"), c.telefon)});
    // The columns all start at the same y, so the lowest bottom of the three is kept; the rule
    // drawn after this block would otherwise run through the longest one.
    bottom = qMax(bottom,
                  addLabelValues(band, y, at(1),
                                 {textPair(QStringLiteral("Cep"), c.cep), textPair(QStringLiteral("İlk Km"), c.fax),
                                  textPair(QStringLiteral("Motor No"), c.email),
                                  textPair(QStringLiteral("Adres"), c.adres)}));
    bottom = qMax(bottom, addLabelValues(band, y, at(2),
                                         {textPair(QStringLiteral("Plaka"), c.tcNo),
                                          textPair(QStringLiteral("Şasi No"), c.sasiNo),
                                          textPair(QStringLiteral("Net Bakiye"), p.totals.bakiye().format())}));
    return bottom;
}

// The account row: its three texts under their captions, then its figures in columns.
double addRow(Band& band, const DetailPrintout& p, double width, double y)
{
    const AccountRow& row = p.row;
    const TextStyle caption = captionStyle();
    constexpr double captionWidth = 42;
    const QList<std::pair<QString, QString>> texts {{QStringLiteral("Müşteri İsteği/Şikayeti"), row.sikayet},
                                                    {QStringLiteral("Yapılacak İşlem"), row.yapilan},
                                                    {QStringLiteral("İşlem Açıklaması"), row.aciklama}};
    // Each text moves y down by a fixed 4.5 mm. With the 1 mm gap after them and the two 4 mm
    // lines of figures, the whole block is 13.5 + 1 + 8 = 22.5 mm high.
    for (const auto& [title, value] : texts) {
        band.add(text(title).at(0, y, captionWidth, rowHeight).style(caption));
        band.add(text(value).at(captionWidth, y, width - captionWidth, rowHeight).pointSize(pt).wrap());
        y += rowHeight + 0.5;
    }
    y += 1;
    // A row without a price or a date gets empty text, so the date is parsed only when there is
    // one.
    const QString fiyat = row.fiyat ? formatNumber(row.fiyat->toDouble()) : QString();
    const QString tarih = row.tarih.isEmpty() ? QString() : formatDate(dateFromDb(row.tarih));
    const QString saat = formatValue(row.saat, Format::ShortTime);
    const QList<std::pair<QString, QString>> figures {{QStringLiteral("Km"), row.km},
                                                      {QStringLiteral("İşlem Tutarı"), fiyat},
                                                      {QStringLiteral("Tarih"), tarih},
                                                      {QStringLiteral("Saat"), saat},
                                                      {QStringLiteral("Borç"), moneyText(row.borc)},
                                                      {QStringLiteral("Tahsilat"), moneyText(row.tahsilat)}};
    // The width follows from the number of figures: six on 195 mm give 32.5 mm each, and a seventh
    // would narrow them all without further changes.
    const double column = width / static_cast<double>(figures.size());
    for (int i = 0; i < figures.size(); ++i) {
        band.add(text(figures[i].first).at(column * i, y, column, rowHeight).style(caption));
        band.add(text(figures[i].second).at(column * i, y + rowHeight, column, rowHeight).pointSize(pt).wrap());
    }
    return y + 2 * rowHeight;
}

// The widths add up to 12 + 60 + 28 + 19 + 28 + 48 = 195 mm, just what A4 portrait leaves between
// margins of 10 and 5 mm. Widening one column means narrowing another. The names given to cell()
// must match the headings in detailReportRows().
ColumnTable itemColumns()
{
    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(pt); };
    ColumnTable t;
    t.add(QStringLiteral("Sıra"), 12, lineNumber().pointSize(pt))
            .add(QStringLiteral("Yedek Parça/Yapılan iş"), 60, cell("Adi").wrap())
            .add(QStringLiteral("Fiyat"), 28, cell("Fiyat").format(Format::Money).right().shrink(6))
            .add(QStringLiteral("Miktar"), 19, cell("Miktar").format(Format::Number).center().shrink(6))
            .add(QStringLiteral("Tutar"), 28, cell("Tutar").format(Format::Money).right().shrink(6))
            .add(QStringLiteral("Açıklama"), 48, cell("Aciklama").wrap());
    return t;
}

// Whole millimetres, kept on the paper whatever was typed into the setting.
double marginMm(double value)
{
    // 12.6 becomes 13, -4 becomes 0 and 250 becomes 100.
    return qBound(0.0, static_cast<double>(qRound(value)), 100.0);
}

} // namespace

double addAccountTotals(Band& band, const AccountTotals& totals, const CompanyInfo& company, double width, double y)
{
    // On 195 mm the left pair of label and value ends at 94.5 and the right one starts at 113.1,
    // so the two sides cannot meet. Both are measured from the width because pages of different
    // widths use this block.
    const LabelPlacement left {0, 24, width * 0.5 - 27, pt, true, false, false};
    const LabelPlacement right {width * 0.58, 28, width * 0.42 - 31, pt, true, false, true};
    const double l =
            addLabelValues(band, y, left,
                           {textPair(QStringLiteral("Firma Adı"), company.adi),
                            LabelValue {QStringLiteral("Rapor Tarihi"), Value::printDateTime(), Format::DateTime},
                            LabelValue {QStringLiteral("İşlem Sayısı"), Value::rowCount(), Format::Auto}});
    const double r = addLabelValues(band, y, right,
                                    {textPair(QStringLiteral("Toplam Borç"), totals.borc.format()),
                                     textPair(QStringLiteral("Toplam Tahsilat"), totals.tahsilat.format()),
                                     textPair(QStringLiteral("Bakiye"), totals.bakiye().format())});
    return qMax(l, r);
}

QString taxNoteText(const TaxNote& note)
{
    if (!note.ticked) return QString();
    // arg() replaces only the %1; the percent sign before it is followed by a space and stays, so
    // a rate of 18 reads "% 18 KDV".
    return note.included ? QStringLiteral("Fiyatlarımıza % %1 KDV dahildir.").arg(note.percent)
                         : QStringLiteral("Fiyatlarımızda % %1 KDV hariçtir.").arg(note.percent);
}

Report detailReport(const DetailPrintout& printout, const CompanyInfo& company)
{
    Report r(PageSetup::a4Portrait().margins(10, marginMm(printout.topMargin), 5, marginMm(printout.bottomMargin)));
    r.setTitle(QStringLiteral("İşlem Detayı")).setExportName(QStringLiteral("islemdetayi"));
    const double width = r.page().contentWidth();

    r.band(BandKind::PageHeader)
            .setHeight(12)
            .add(text(QStringLiteral("İşlem Detayı"))
                         .at(width * 0.3, 0, width * 0.4, 9)
                         .pointSize(14)
                         .bold()
                         .center()
                         .frame());

    Band& title = r.band(BandKind::Title);
    title.add(hline(0, 0, width));
    // From here y is handed from block to block: each starts 1.5 mm under a rule, and the next
    // rule is drawn 1.5 mm under the bottom it returns. The band's height can therefore be set
    // only after the last block is placed.
    double y = addAccountTotals(title, printout.totals, company, width, 1.5) + 1.5;
    title.add(hline(0, y, width));
    y = addCustomer(title, printout, width, y + 1.5) + 1.5;
    title.add(hline(0, y, width));
    y = addRow(title, printout, width, y + 1.5) + 1.5;
    title.add(hline(0, y, width));
    title.setHeight(y + 1);

    const ColumnTable table = itemColumns();
    Band& columnHeader = r.band(BandKind::ColumnHeader);
    table.placeTitles(columnHeader, 0, 5, captionStyle());
    // The column titles are printed once, not repeated on the pages that follow.
    columnHeader.setEveryPage(false);
    table.placeCells(r.band(BandKind::Detail), 5);

    Band& summary = r.band(BandKind::Summary);
    summary.setHeight(8);
    summary.add(text(taxNoteText(printout.tax)).at(0, 1.5, 76, 5).pointSize(9).bold());
    // under() finds a column by its title, so the titles used in this band must be changed
    // together with those in itemColumns().
    summary.add(table.under(QStringLiteral("Fiyat"), text(QStringLiteral("Toplam :")).pointSize(9).bold(), 1.5, 5));
    // The total hangs under the amounts and may reach over the quantities, so that a long
    // one is never cut.
    const double sumLeft = table.under(QStringLiteral("Miktar"), text(QString()), 1.5, 5).rect().left();
    Element total =
            table.under(QStringLiteral("Tutar"),
                        sum(QStringLiteral("Tutar")).format(Format::Money).pointSize(9).bold().shrink(6), 1.5, 5);
    summary.add(total.at(sumLeft, 1.5, total.rect().right() - sumLeft, 5));

    Band& footer = r.band(BandKind::PageFooter);
    footer.setHeight(addCompanyFooter(footer, company, width, FooterLayout::TwoColumns) + 1);
    return r;
}

// Each row's values must follow the order of these headings, since they are matched by position. A
// missing price, quantity or amount becomes a null QVariant, which keeps it distinct from a real
// zero.
std::shared_ptr<TableData> detailReportRows(const std::vector<LineItem>& items)
{
    auto data = std::make_shared<TableData>(QStringList {QStringLiteral("Adi"), QStringLiteral("Fiyat"),
                                                         QStringLiteral("Miktar"), QStringLiteral("Tutar"),
                                                         QStringLiteral("Aciklama")});
    data->reserve(static_cast<int>(items.size()));
    const auto money = [](const std::optional<Money>& m) { return m ? moneyValue(*m) : QVariant(); };
    for (const LineItem& i : items)
        data->addRow({i.adi, money(i.fiyat), i.miktar ? QVariant(*i.miktar) : QVariant(), money(i.tutar), i.aciklama});
    return data;
}

} // namespace kv
