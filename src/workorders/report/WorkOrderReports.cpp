/*
 * Lays out the printed work order form and the work order list, and builds the row tables that
 * fill them. The layout helpers place their elements at a given y and return the y where the next
 * block starts, so the title band of the form is stacked from top to bottom and gets its height at
 * the end. Layout and data meet only through column names: a name used in a cell has to occur in
 * the table built by the matching rows function.
 */
#include "workorders/report/WorkOrderReports.h"

#include "base/format/RunFormats.h"
#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

namespace {

// Type size in points for captions, values and table cells, unless a place sets its own.
constexpr double pt = 8.5;
// Height of one caption and value row, in the same unit as the positions and widths.
constexpr double rowH = 4.5;

TextStyle boldStyle(double size = pt)
{
    TextStyle s;
    s.pointSize = size;
    s.bold = true;
    return s;
}

// "Label : " bold and right-aligned in its width, the value after it.
double pairRow(Band& band, double x, double y, double labelWidth, double valueWidth, const QString& label,
               const QString& value)
{
    // The caption ends where the value begins, at x + labelWidth, so the colons of stacked rows
    // line up.
    band.add(text(label).at(x, y, labelWidth, rowH).pointSize(pt).bold().right());
    band.add(text(value).at(x + labelWidth, y, valueWidth, rowH).pointSize(pt).wrap());
    return y + rowH;
}

// The title sits between two rules: it fills y + 0.5 to y + 6, the lower rule is at y + 6.5, and
// the returned y + 8 leaves 1.5 free below.
double heading(Band& band, const QString& title, double width, double y)
{
    band.add(hline(0, y, width));
    band.add(text(title).at(0, y + 0.5, width, 5.5).pointSize(10).bold().center());
    band.add(hline(0, y + 6.5, width));
    return y + 8;
}

double customerBlock(Band& band, const CustomerRecord& c, double width, double y)
{
    // Two columns side by side. With a width of 190 each half is 95: 22 for the caption, 71 for
    // the value and 2 as a gap before the next column.
    const double half = width / 2;
    const double lw = 22, vw = half - lw - 2;
    double l = y, r = y;
    // The captions decide what is printed, not the field names: lakabi appears under Marka and
    // telefon under Model, and in the right column tcNo under Plaka, fax under Km and email under
    // Motor No. Pairing them by field name would change the form.
    const QList<std::pair<QString, QString>> left {
            {QStringLiteral("Firma : "), c.firma},   {QStringLiteral("Adı : "), c.adi},
            {QStringLiteral("Soyadı : "), c.soyadi}, {QStringLiteral("Cep : "), c.cep},
            {QStringLiteral("Marka : "), c.lakabi},  {QStringLiteral("Model : "), c.telefon}};
    const QList<std::pair<QString, QString>> right {
            {QStringLiteral("Plaka : "), c.tcNo},       {QStringLiteral("Km : "), c.fax},
            {QStringLiteral("Motor No : "), c.email},   {QStringLiteral("Şasi No : "), c.sasiNo},
            {QStringLiteral("Vergi N. : "), c.vergiNo}, {QStringLiteral("Vergi D. : "), c.vergiDairesi}};
    for (const auto& [label, value] : left) l = pairRow(band, 0, l, lw, vw, label, value);
    for (const auto& [label, value] : right) r = pairRow(band, half, r, lw, vw, label, value);
    // The address starts below the longer of the two columns, so pairs can be added to one side
    // without running into it.
    y = qMax(l, r);
    band.add(text(QStringLiteral("Adres : ")).at(0, y, lw, rowH).pointSize(pt).bold().right());
    // One row high, so that its first line stands level with the caption; it grows as it wraps.
    band.add(text(c.adres).at(lw, y, width - lw, rowH).pointSize(pt).wrap());
    // Two rows are counted for the address although its box is one high, which leaves room for a
    // second line before the next heading.
    return y + rowH * 2;
}

double requestBlock(Band& band, const WorkOrder& o, double width, double y)
{
    const double lw = 28, vw = 50;
    // The complaint stands to the right of the pairs: 28 + 50 + 4 puts its caption at 82 and its
    // text at 100, from where it runs to the right edge.
    const double complaintX = lw + vw + 4;
    band.add(text(QStringLiteral("Şikayet: ")).at(complaintX, y, 18, rowH).pointSize(pt).bold().right());
    band.add(text(o.sikayet).at(complaintX + 18, y, width - complaintX - 18, rowH).pointSize(pt).wrap());
    double l = pairRow(band, 0, y, lw, vw, QStringLiteral("Emir No : "), o.emirNo);
    l = pairRow(band, 0, l, lw, vw, QStringLiteral("Km : "), o.km);
    // A missing date leaves the value empty but keeps its row, so the rows below stay in place on
    // each form.
    l = pairRow(band, 0, l, lw, vw, QStringLiteral("Tarih : "),
                o.tarih.isValid() ? formatDate(o.tarih.date()) : QString());
    l = pairRow(band, 0, l, lw, vw, QStringLiteral("Teslim Tarihi: "),
                o.teslimTarihi.isValid() ? formatDate(o.teslimTarihi) : QString());
    l = pairRow(band, 0, l, lw, vw, QStringLiteral("İlgili Personel: "), o.ilgiliPersonel);
    return l;
}

ColumnTable lineColumns(double width)
{
    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(pt); };
    ColumnTable t;
    // The widths of the five columns that do not stretch, in the order Sıra, Ürün Kodu, Fiyat,
    // Miktar, Tutar. They repeat the numbers passed to add() below and have to change with them.
    const double fixed = 12 + 30 + 26 + 18 + 28;
    // The name takes 60 percent of what is left and the note 40. With a width of 190 that is 76,
    // split into 45.6 and 30.4, so the table fills the width exactly.
    const double rest = width - fixed;
    t.add(QStringLiteral("Sıra"), 12, lineNumber().pointSize(pt))
            .add(QStringLiteral("Ürün Kodu"), 30, cell("UrunKodu").wrap())
            .add(QStringLiteral("Ürün/Hizmet Adı"), rest * 0.6, cell("UrunAdi").wrap())
            .add(QStringLiteral("Fiyat"), 26, cell("Fiyat").format(Format::Amount).right().shrink(6))
            .add(QStringLiteral("Miktar"), 18, cell("Miktar").format(Format::Number).center().shrink(6))
            .add(QStringLiteral("Tutar"), 28, cell("Tutar").format(Format::Amount).right().shrink(6))
            .add(QStringLiteral("Açıklama"), rest * 0.4, cell("Aciklama").wrap());
    return t;
}

} // namespace

// With blank set, the form gets the same title and column headings, but a frame to write in takes
// the place of the totals, and the early return leaves out the page footer too.
Report workOrderForm(const WorkOrderPrintout& p, const CompanyInfo& company, bool blank)
{
    Report r(PageSetup::a4Portrait().margins(10, 10, 10, 10));
    r.setTitle(QStringLiteral("İş Emri Formu")).setExportName(QStringLiteral("isemriformu"));
    const double width = r.page().contentWidth();

    Band& title = r.band(BandKind::Title);
    // From here y runs through the blocks, each starting where the last one ended plus a small
    // gap; the order of these calls is the order on paper.
    double y = addCompanyHeader(title, company, {QStringLiteral("İş Emri Formu"), p.logo}, width) + 2;
    y = heading(title, QStringLiteral("Müşteri Bilgileri"), width, y);
    y = customerBlock(title, p.customer, width, y) + 1;
    y = heading(title, QStringLiteral("Bakım/Onarım İstek-Şikayet Bilgileri"), width, y);
    y = requestBlock(title, p.order, width, y) + 3;
    // Only now is the height known, as it is the sum of all blocks above.
    title.setHeight(y);

    const ColumnTable table = lineColumns(width);
    Band& header = r.band(BandKind::ColumnHeader);
    header.add(hline(0, 0, width));
    table.placeTitles(header, 0.5, 5, boldStyle());
    header.setHeight(6.5);
    table.placeCells(r.band(BandKind::Detail), 5);

    Band& summary = r.band(BandKind::Summary);
    if (blank) {
        // The lines are written in by hand.
        summary.setHeight(121).add(box(0, 1, width, 120));
        return r;
    }
    summary.setHeight(22);
    // The frame grows with the footer text.
    summary.add(box(0, 1, width, 20).stretch());
    summary.add(text(taxNoteText(p.tax)).at(2, 2, width * 0.6, 5).pointSize(9).bold());
    // The total is summed from the Tutar column of the rows, so it follows the printed lines. Its
    // box ends 2 before the right edge, inside the frame.
    summary.add(expression(Value::sum(QStringLiteral("Tutar")))
                        .format(Format::Money)
                        .at(width * 0.6, 2, width * 0.4 - 2, 5)
                        .pointSize(9)
                        .bold()
                        .right());
    summary.add(text(p.footerNote).at(2, 8, width - 4, 12).pointSize(8).bold().justify().wrap());

    Band& footer = r.band(BandKind::PageFooter);
    footer.setHeight(7);
    footer.add(expression(Value::printDate()).format(Format::FooterDate).at(0, 1, 40, 5).pointSize(8));
    footer.add(pageText(QStringLiteral("[PAGE#] / [TOTALPAGES#]")).at(width - 40, 1, 40, 5).pointSize(8).right());
    return r;
}

// Values are stored by position, so addRow() has to keep the order of the names given here, and
// those names have to match the cells of lineColumns(). An amount or quantity that is not set
// becomes an empty value, not a zero.
std::shared_ptr<TableData> workOrderFormRows(const std::vector<LineItem>& lines)
{
    auto data = std::make_shared<TableData>(QStringList {QStringLiteral("UrunKodu"), QStringLiteral("UrunAdi"),
                                                         QStringLiteral("Fiyat"), QStringLiteral("Miktar"),
                                                         QStringLiteral("Tutar"), QStringLiteral("Aciklama")});
    data->reserve(static_cast<int>(lines.size()));
    const auto money = [](const std::optional<Money>& m) { return m ? moneyValue(*m) : QVariant(); };
    for (const LineItem& l : lines)
        data->addRow({l.barkodu, l.adi, money(l.fiyat), l.miktar ? QVariant(*l.miktar) : QVariant(), money(l.tutar),
                      l.aciklama});
    return data;
}

Report workOrderListReport()
{
    Report r(PageSetup::a4Landscape().margins(10, 10, 10, 10));
    r.setTitle(QStringLiteral("İş Emri Listesi")).setExportName(QStringLiteral("isemrilistesi"));
    const double width = r.page().contentWidth();
    r.band(BandKind::Title)
            .setHeight(13)
            .add(text(QStringLiteral("İş Emri Listesi")).at(0, 0, width, 10).pointSize(14).bold().center().frame());

    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(pt); };
    ColumnTable t;
    // The 186 further down is the sum of the eight widths from Sıra to Tarih, and 38 is the last
    // column. With a width of 277 the complaint gets 277 - 186 - 38 = 53. Changing one of these
    // widths means changing the 186 as well, or the table no longer fits the page.
    t.add(QStringLiteral("Sıra"), 12, lineNumber().pointSize(pt))
            .add(QStringLiteral("Adi"), 28, cell("Adi").wrap())
            .add(QStringLiteral("Soyadi"), 28, cell("Soyadi").wrap())
            .add(QStringLiteral("Cep"), 26, cell("Cep").wrap())
            .add(QStringLiteral("Plaka"), 22, cell("TcNo").wrap())
            .add(QStringLiteral("EmirNo"), 27, cell("EmirNo").wrap())
            .add(QStringLiteral("Km"), 22, cell("Km").wrap())
            .add(QStringLiteral("Tarih"), 21, cell("Tarih").format(Format::Date))
            .add(QStringLiteral("İstek/Şikayet"), width - 186 - 38, cell("Sikayet").wrap())
            .add(QStringLiteral("İlgili Personel"), 38, cell("ilgiliPersonel").wrap());
    t.placeTitles(r.band(BandKind::ColumnHeader), 0, 6, boldStyle(9));
    r.band(BandKind::ColumnHeader).setHeight(7);
    t.placeCells(r.band(BandKind::Detail), 5);

    // The rule at the top of this band closes the table at the foot of the page; the print time
    // stands on the left, the page number on the right.
    Band& footer = r.band(BandKind::PageFooter);
    footer.setHeight(7).add(hline(0, 0, width));
    footer.add(printDateTime().at(0, 1, 60, 5).pointSize(8));
    footer.add(pageText(QStringLiteral("Page [Page#]")).at(width - 50, 1, 50, 5).pointSize(8).right());
    return r;
}

// Feeds workOrderListReport() and keeps the orders in the sequence given. Tarih is handed over as
// a date without its time, and an invalid one as an empty value. As above, values and names have
// to stay in the same order.
std::shared_ptr<TableData> workOrderListRows(const std::vector<WorkOrder>& orders)
{
    auto data = std::make_shared<TableData>(
            QStringList {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("Cep"), QStringLiteral("TcNo"),
                         QStringLiteral("EmirNo"), QStringLiteral("Km"), QStringLiteral("Tarih"),
                         QStringLiteral("Sikayet"), QStringLiteral("ilgiliPersonel")});
    data->reserve(static_cast<int>(orders.size()));
    for (const WorkOrder& o : orders)
        data->addRow({o.adi, o.soyadi, o.cep, o.tcNo, o.emirNo, o.km,
                      o.tarih.isValid() ? QVariant(o.tarih.date()) : QVariant(), o.sikayet, o.ilgiliPersonel});
    return data;
}

} // namespace kv
