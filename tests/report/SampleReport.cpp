/*
 * Builds the company, rows and report that the layout and export tests work on. The rows and the
 * report meet only through field names such as "Borc", which the report's cells and sums look up
 * in the table when it is laid out. The values follow from the row index, so a test can work out
 * what a cell or a sum must show. Changing a text, a column or an amount here changes results that
 * those tests spell out.
 */
#include "SampleReport.h"

#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"

namespace kv::test {

using namespace report;

// The header test compares these texts word for word. No logo is set; tests that need one fill in
// logoYolu themselves.
CompanyInfo sampleCompany()
{
    CompanyInfo c;
    c.adi = QStringLiteral("Güneş Oto Servis");
    c.yetkili = QStringLiteral("Şükrü Öztürk");
    c.adres = QStringLiteral("Sanayi Sitesi 4. Blok No:12 Çankaya/Ankara");
    c.telefon = QStringLiteral("(312)555-1234");
    c.email = QStringLiteral("servis@gunesoto.com.tr");
    c.web = QStringLiteral("www.gunesoto.com.tr");
    c.vergiDairesi = QStringLiteral("Çankaya");
    c.vergiNo = QStringLiteral("1234567890");
    c.iban = QStringLiteral("TR12 0006 4000 0011 2345 6789 01");
    return c;
}

std::shared_ptr<TableData> sampleRows(int count, int longEvery)
{
    static const QStringList names {QStringLiteral("AHMET"), QStringLiteral("ÇAĞRI"), QStringLiteral("İSMAİL"),
                                    QStringLiteral("ÖZGÜR"), QStringLiteral("ŞEYMA"), QStringLiteral("ÜMİT")};
    auto rows = std::make_shared<TableData>(QStringList {
            QStringLiteral("Sirano"), QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("Aciklama"),
            QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Borc")});
    rows->reserve(count);
    for (int i = 0; i < count; ++i) {
        QString description = QStringLiteral("Yağ değişimi %1").arg(i + 1);
        // Row 0 is tested first because 0 % longEvery is 0 too; otherwise the long description
        // would replace the Turkish letters.
        if (i == 0)
            description = TurkishWord;
        else if (longEvery > 0 && i % longEvery == 0)
            description = QStringLiteral("Ön takım rotbaşı ve rot kolu değişti, balans ayarı yapıldı, "
                                         "fren balataları kontrol edildi, müşteri bilgilendirildi.");
        // The values must stand in the order of the field names above. Dates run from 1 to 28
        // December 2026 and then start over. Raw money counts ten-thousandths: i = 0 gives 12500,
        // or 1,25, and i = 79 gives 802500, or 80,25.
        rows->addRow({i + 1, names[i % names.size()], QStringLiteral("YILMAZ"), description,
                      QDate(2026, 12, 1).addDays(i % 28), QStringLiteral("14:35:10"),
                      moneyValue(Money::fromRaw(static_cast<qint64>(i + 1) * 10000 + 2500))});
    }
    return rows;
}

Report sampleReport(const CompanyInfo& company)
{
    Report report(PageSetup::a4Portrait().margins(10, 10, 5, 10));
    report.setTitle(QStringLiteral("Müşteri Listesi")).setExportName(QStringLiteral("musterilistesi"));
    const double width = report.page().contentWidth();

    Band& header = report.band(BandKind::PageHeader);
    // The heading reports the height it took, so the band is sized from its content with 1 mm to
    // spare.
    header.setHeight(
            addHeading(header,
                       Heading {QStringLiteral("Müşteri Listesi"),
                                true,
                                company.adi,
                                {QStringLiteral("İşlem Sayısı"), Value::rowCount()},
                                {{QStringLiteral("Toplam Borç"), Value::sum(QStringLiteral("Borc")), Format::Money}}},
                       width) +
            1);

    Band& title = report.band(BandKind::Title);
    title.setHeight(addCompanyHeader(title, company, {QStringLiteral("Servis Raporu"), QImage()}, width) + 2);

    ColumnTable table;
    // The widths add up to 195, and "Borç" starts at 165. The first column prints a line number
    // made by the report, not the Sirano field.
    table.add(QStringLiteral("No"), 10, lineNumber().right().pointSize(8))
            .add(QStringLiteral("Adı"), 30, field(QStringLiteral("Adi")).pointSize(8))
            .add(QStringLiteral("Soyadı"), 30, field(QStringLiteral("Soyadi")).pointSize(8))
            .add(QStringLiteral("Açıklama"), 60, field(QStringLiteral("Aciklama")).pointSize(8).wrap())
            .add(QStringLiteral("Tarih"), 20, field(QStringLiteral("Tarih")).format(Format::Date).pointSize(8))
            .add(QStringLiteral("Saat"), 15, field(QStringLiteral("Saat")).format(Format::ShortTime).pointSize(8))
            .add(QStringLiteral("Borç"), 30, field(QStringLiteral("Borc")).format(Format::Money).right().pointSize(8));
    TextStyle titles;
    titles.bold = true;
    titles.pointSize = 8;
    table.placeTitles(report.band(BandKind::ColumnHeader), 0, 5, titles);
    table.placeCells(report.band(BandKind::Detail), 5);

    Band& summary = report.band(BandKind::Summary);
    summary.setHeight(8);
    summary.add(box(0, 0, table.width(), 8).fill(QColor(0xDD, 0xDD, 0xDD)).stretch());
    summary.add(text(QStringLiteral("TOPLAM")).at(120, 1, 30, 5).bold());
    // under() finds the column by its title, so "Borç" must be spelled as in add() above. The sum
    // then follows its column when widths change.
    summary.add(table.under(QStringLiteral("Borç"), sum(QStringLiteral("Borc")).format(Format::Pattern).bold(), 1, 5));

    Band& footer = report.band(BandKind::PageFooter);
    const double bottom = addCompanyFooter(footer, company, width);
    // Both texts start 0.5 below the company block and are 4 high, so they end at bottom + 4.5,
    // inside the band height of bottom + 5.
    footer.add(expression(Value::printDate()).format(Format::FooterDate).at(0, bottom + 0.5, 40, 4).pointSize(7.5));
    footer.add(pageText(QStringLiteral("[PAGE#] / [TOTALPAGES#]"))
                       .at(width - 40, bottom + 0.5, 40, 4)
                       .right()
                       .pointSize(7.5));
    footer.setHeight(bottom + 5);
    return report;
}

} // namespace kv::test
