/*
 * Builds the printed product list in two halves that meet in the field names: productListReport
 * lays out the page, and productListRows makes the table it prints. allProductRows and
 * expiringProductRows run a query and hand its result to productListRows. AlisTutari and
 * SatisTutari are added by productListRows, so renaming them means changing the layout and the
 * rows together.
 */
#include "stock/report/ProductListReport.h"

#include "base/db/Query.h"
#include "base/format/Money.h"
#include "base/report/Value.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

Report productListReport()
{
    Report report(PageSetup::a4Landscape().margins(5, 10, 10, 5));
    report.setTitle(QStringLiteral("Ürün Listesi")).setExportName(QStringLiteral("urunlistesi"));
    const double width = report.page().contentWidth();
    constexpr double pt = 7.5;

    // Amounts into the tens of millions print at full size; larger ones (the stock values
    // and their sums run into the hundreds of billions) take a smaller type, never cut.
    constexpr double floor = 6;
    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(pt); };
    const auto money = [&](const char* name) { return cell(name).format(Format::Money).right().shrink(floor); };
    ColumnTable table;
    // The widths add up to 282, the 297 mm of a landscape A4 page less side margins of 5 and 10,
    // so a wider column has to take its room from another. Long texts wrap, while quantities and
    // amounts shrink.
    table.add(QStringLiteral("No"), 10, lineNumber().pointSize(pt))
            .add(QStringLiteral("Barkodu"), 23, cell("Barkodu").wrap())
            .add(QStringLiteral("Oem No"), 21, cell("OemNo").wrap())
            .add(QStringLiteral("Adı"), 44, cell("Adi").wrap())
            .add(QStringLiteral("Miktar"), 15, cell("Adet").format(Format::Number).right().shrink(floor))
            .add(QStringLiteral("Birim"), 14, cell("Birim").wrap())
            .add(QStringLiteral("Alış Fiyatı"), 23, money("AlisFiyati"))
            .add(QStringLiteral("Satış Fiyatı"), 23, money("SatisFiyati"))
            .add(QStringLiteral("Alış Tutarı"), 27, money("AlisTutari"))
            .add(QStringLiteral("Satış Tutarı"), 27, money("SatisTutari"))
            .add(QStringLiteral("Adresi"), 28, cell("Adres").wrap())
            .add(QStringLiteral("Alındığı Yer"), 27, cell("AlinanYer").wrap());

    Band& header = report.band(BandKind::PageHeader);
    // Starting at 0.35 with a width of 0.3 leaves 0.35 on the right too, so the title sits in the
    // middle.
    header.add(text(QStringLiteral("Ürün Listesi"))
                       .at(width * 0.35, 0, width * 0.3, 9)
                       .pointSize(14)
                       .bold()
                       .center()
                       .frame());
    header.add(printDateTime().at(width - 45, 2, 45, 5).pointSize(8).right());
    TextStyle titles;
    titles.bold = true;
    titles.pointSize = pt;
    table.placeTitles(header, 11, 5, titles);
    header.setHeight(17);
    table.placeCells(report.band(BandKind::Detail), 4.5);

    Band& summary = report.band(BandKind::Summary);
    summary.setHeight(7);
    const auto total = [&](const char* name) {
        return sum(QLatin1String(name)).format(Format::Pattern).pointSize(8).bold().shrink(floor);
    };
    // The first text names the column to stand under and must match a title given to table.add;
    // the second is the field to sum.
    for (const auto& [title, name] :
         {std::pair {"Alış Fiyatı", "AlisFiyati"}, std::pair {"Satış Fiyatı", "SatisFiyati"},
          std::pair {"Alış Tutarı", "AlisTutari"}, std::pair {"Satış Tutarı", "SatisTutari"}})
        summary.add(table.under(QString::fromUtf8(title), total(name), 1, 5));
    return report;
}

std::shared_ptr<TableData> productListRows(const db::Dataset& products)
{
    QStringList fields = products.fieldNames();
    // A column the data set lacks gives a negative index, which matches no column in the loop
    // below and leaves the stock values empty.
    const int adet = products.fieldIndex(QStringLiteral("Adet"));
    const int alis = products.fieldIndex(QStringLiteral("AlisFiyati"));
    const int satis = products.fieldIndex(QStringLiteral("SatisFiyati"));
    // The two added fields come last, and each row appends its values in the same order.
    fields << QStringLiteral("AlisTutari") << QStringLiteral("SatisTutari");
    auto out = std::make_shared<TableData>(fields);
    out->reserve(products.recordCount());
    // Null stays null, so an unknown price does not turn into 0.
    const auto money = [](const QVariant& v) {
        return v.isNull() ? QVariant() : moneyValue(Money::fromRaw(v.toLongLong()));
    };
    for (int r = 0; r < products.recordCount(); ++r) {
        QList<QVariant> values;
        for (int c = 0; c < products.fieldNames().size(); ++c) {
            const QVariant v = products.valueAt(r, c);
            values << (c == alis || c == satis ? money(v) : v);
        }
        const double quantity = adet < 0 ? 0 : products.valueAt(r, adet).toDouble();
        // Price times quantity, as 12.50 × 4 = 50.00; a quantity that is null, 0 or below gives an
        // empty value. A null price is read as 0 and gives 0 here, although its price cell stays
        // empty.
        const auto stockValue = [&](int priceColumn) {
            if (quantity <= 0 || priceColumn < 0) return QVariant();
            // A value beyond what an amount holds is left empty rather than wrong.
            const std::optional<Money> value =
                    Money::fromRaw(products.valueAt(r, priceColumn).toLongLong()).times(quantity);
            return value ? moneyValue(*value) : QVariant();
        };
        values << stockValue(alis) << stockValue(satis);
        out->addRow(std::move(values));
    }
    return out;
}

std::shared_ptr<TableData> allProductRows(db::Database& db)
{
    db::Query q(db);
    q.add(QStringLiteral("Select * from tblstok"));
    q.open();
    // The statement has no ORDER BY; the order comes from this sort, which has to run before the
    // rows are copied.
    q.sort(QStringLiteral("Adi ASC"));
    return productListRows(q);
}

// A null quantity fails Adet > 0, so inStockOnly drops such products too. No sort follows, so the
// rows stay as the query returned them.
std::shared_ptr<TableData> expiringProductRows(db::Database& db, const QDate& from, const QDate& to, bool inStockOnly)
{
    db::Query q(db);
    q.add(QStringLiteral("Select *"));
    q.add(QStringLiteral("FROM tblstok"));
    q.add(QStringLiteral("WHERE SonKullanmaTarihi BETWEEN prm_ilk AND prm_son") +
          (inStockOnly ? QStringLiteral(" AND Adet > 0") : QString()));
    q.setParam(QStringLiteral("prm_ilk"), from);
    q.setParam(QStringLiteral("prm_son"), to);
    q.open();
    return productListRows(q);
}

} // namespace kv
