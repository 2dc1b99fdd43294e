/*
 * Lays out the printed list of cheques or notes and builds the data that fills it.
 * paperListReport() sets the page heading, the column titles, the row cells and the totals;
 * paperListData() copies a dataset into a table whose field names are those the cells ask for. The
 * two meet only through these names, so both must be given the same PaperTable, and a column added
 * to columns() needs its field in fieldsOf() as well.
 */
#include "cheques/report/PaperListReport.h"

#include "base/db/Dataset.h"
#include "base/format/RunFormats.h"
#include "cheques/papers/PaperFilter.h"
#include "core/report/ColumnTable.h"

namespace kv {

using namespace report;

namespace {

constexpr double cellPt = 8;

// Compares addresses, not contents: a copy of the cheque table would be printed as notes.
bool isCheques(const PaperTable& table)
{
    return &table == &PaperTable::cheques();
}

// The cheque widths add up to 277, just what landscape A4 (297) leaves between two margins of 10;
// the note widths add up to 275. A column made wider has to take its room from another.
ColumnTable columns(const PaperTable& table)
{
    const auto cell = [](const char* name) { return field(QLatin1String(name)).pointSize(cellPt); };
    ColumnTable t;
    t.add(QStringLiteral("No"), 12, lineNumber().pointSize(cellPt));
    if (isCheques(table)) {
        t.add(QStringLiteral("Çek Türü"), 22, cell("CekTuru").wrap())
                .add(QStringLiteral("Durumu"), 28, cell("Durumu").wrap())
                .add(QStringLiteral("Alacaklı Adı"), 55, cell("Alacakli").wrap())
                .add(QStringLiteral("Hesap Sahibi"), 55, cell("HesapSahibi").wrap())
                .add(QStringLiteral("Vade Tarihi"), 24, cell("KesideTarihi").format(Format::Date))
                .add(QStringLiteral("Banka Adı"), 45, cell("BankaAdi").wrap())
                .add(QStringLiteral("Tutar"), 36, cell("Tutar").format(Format::Money).right());
    } else {
        t.add(QStringLiteral("Senet Türü"), 26, cell("SenetTuru").wrap())
                .add(QStringLiteral("Durumu"), 27, cell("Durumu").wrap())
                .add(QStringLiteral("Alacaklı Adı"), 50, cell("Alacakli").wrap())
                .add(QStringLiteral("Borçlu Adı"), 50, cell("BorcluAdi").wrap())
                .add(QStringLiteral("Cep"), 26, cell("Cep").wrap())
                .add(QStringLiteral("Ödeme Tarihi"), 24, cell("OdemeTarihi").format(Format::Date))
                .add(QStringLiteral("Düz. Tarihi"), 24, cell("DuzenlemeTarihi").format(Format::Date))
                .add(QStringLiteral("Tutar"), 36, cell("Tutar").format(Format::Money).right());
    }
    return t;
}

// The order here is also the order of the values in each row that paperListData() adds.
QStringList fieldsOf(const PaperTable& table)
{
    if (isCheques(table))
        return {QStringLiteral("CekTuru"),     QStringLiteral("Durumu"),       QStringLiteral("Alacakli"),
                QStringLiteral("HesapSahibi"), QStringLiteral("KesideTarihi"), QStringLiteral("BankaAdi"),
                QStringLiteral("Tutar")};
    return {QStringLiteral("SenetTuru"),       QStringLiteral("Durumu"), QStringLiteral("Alacakli"),
            QStringLiteral("BorcluAdi"),       QStringLiteral("Cep"),    QStringLiteral("OdemeTarihi"),
            QStringLiteral("DuzenlemeTarihi"), QStringLiteral("Tutar")};
}

} // namespace

// The totals come in as finished text and are not summed from the rows, so the caller has to pass
// totals that belong to the data it prints with this report.
Report paperListReport(const PaperTable& table, const QString& alinanText, const QString& verilenText,
                       bool summaryShown)
{
    const bool cheques = isCheques(table);
    const QString title = cheques ? QStringLiteral("Çek Listesi") : QStringLiteral("Senet Listesi");
    Report report(PageSetup::a4Landscape().margins(10));
    report.setTitle(title).setExportName(cheques ? QStringLiteral("ceklistesi") : QStringLiteral("senetlistesi"));
    const double width = report.page().contentWidth();

    const ColumnTable table2 = columns(table);
    TextStyle titles;
    titles.pointSize = 9;
    titles.bold = true;
    Band& header = report.band(BandKind::PageHeader);
    // Shares of 0.35, 0.3 and 0.35 keep the title box in the middle whatever the page width.
    header.add(text(title).at(width * 0.35, 0, width * 0.3, 9).pointSize(16).bold().center().frame());
    header.add(printDateTime().format(Format::DateTime).at(width - 50, 2, 50, 5).pointSize(8).right());
    header.add(hline(0, 11, width));
    table2.placeTitles(header, 13, 6, titles);
    header.setHeight(20);
    table2.placeCells(report.band(BandKind::Detail), 5);

    Band& summary = report.band(BandKind::Summary);
    const QString kind = cheques ? QStringLiteral("Çekler") : QStringLiteral("Senetler");
    summary.add(box(0, 0, width, 50, 0).fill(QColor(230, 230, 230)));
    summary.add(text(QStringLiteral("Alınan %1 Toplamı : ").arg(kind) + alinanText)
                        .at(width - 120, 4, 120, 6)
                        .pointSize(10)
                        .bold()
                        .right());
    summary.add(text(QStringLiteral("Verilen %1 Toplamı : ").arg(kind) + verilenText)
                        .at(width - 120, 12, 120, 6)
                        .pointSize(10)
                        .bold()
                        .right());
    // The reminders shrink the band so that no totals show.
    summary.setHeight(summaryShown ? 50 : 0);
    return report;
}

std::shared_ptr<TableData> paperListData(const PaperTable& table, const db::Dataset& rows)
{
    const QStringList fields = fieldsOf(table);
    auto data = std::make_shared<TableData>(fields);
    QList<int> index;
    // Columns are looked up once, before the row loop. A field the dataset does not have gets a
    // negative index and is read below as an empty value instead of stopping the list.
    for (const QString& f : fields) index << rows.fieldIndex(f);
    data->reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        QList<QVariant> values;
        for (int i = 0; i < fields.size(); ++i) {
            const QVariant v = index[i] < 0 ? QVariant() : rows.valueAt(r, index[i]);
            // The amount is stored as a raw whole number and becomes money here, for the cell's
            // money format. An empty or missing amount converts to 0, so it is passed on as a zero
            // amount and not as a blank.
            if (fields[i] == QStringLiteral("Tutar"))
                values << moneyValue(Money::fromRaw(v.toLongLong()));
            else if (fields[i].endsWith(QStringLiteral("Tarihi")))
                values << (v.isNull() ? QVariant() : QVariant(dateFromDb(v.toString())));
            else
                values << v;
        }
        data->addRow(values);
    }
    return data;
}

} // namespace kv
