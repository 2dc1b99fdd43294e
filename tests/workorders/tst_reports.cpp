/*
 * Checks the printed work order form and the work order list by the texts they place on each page.
 * A report description and its rows go into layoutReport(), which returns a document, and
 * texts(page) gives that page's strings in the order they were placed. The tests therefore compare
 * neighbours and slices of that list, so an added or moved text on a report can shift what they
 * find. All input is built in memory and the print time is fixed, so the result does not depend on
 * a database or on the day of the run.
 */
#include "core/report/Layout.h"
#include "workorders/report/WorkOrderReports.h"

#include <QTest>

using namespace kv;

namespace {

const QDateTime printedAt(QDate(2026, 12, 16), QTime(10, 0, 0));

WorkOrderPrintout sample()
{
    // The customer's field names do not match the labels they are printed under: the form shows
    // tcNo as Plaka, fax as the first Km and lakabi as Marka. Both Km values differ on purpose,
    // 90000 for the customer and 125.000 for the order, so that a mix-up is seen.
    WorkOrderPrintout p;
    p.order.emirNo = QStringLiteral("EN-42");
    p.order.km = QStringLiteral("125.000");
    p.order.sikayet = QStringLiteral("ÖN TAKIMDAN SES GELİYOR");
    p.order.tarih = QDateTime(QDate(2026, 12, 10), QTime(9, 15));
    p.order.teslimTarihi = QDate(2026, 12, 12);
    p.order.ilgiliPersonel = QStringLiteral("ŞÜKRÜ");
    p.customer.adi = QStringLiteral("İSMAİL");
    p.customer.soyadi = QStringLiteral("ÇELİK");
    p.customer.tcNo = QStringLiteral("34 ÇĞ 123");
    p.customer.fax = QStringLiteral("90000");
    p.customer.lakabi = QStringLiteral("FİAT");
    p.tax.ticked = true;
    p.tax.percent = 20;
    p.footerNote = QStringLiteral("ARAÇ TESLİMİNDE ÜCRET PEŞİN ALINIR.");
    return p;
}

std::vector<LineItem> lines(int count)
{
    std::vector<LineItem> out;
    // Numbering starts at 1, so codes and names agree with the row number on the form. The amount
    // is set directly to 1.500, which is 1.000 x 1,5; the total is thus count x 1.500. No
    // description is set, which leaves the last column empty.
    for (int i = 1; i <= count; ++i) {
        LineItem l;
        l.barkodu = QStringLiteral("K%1").arg(i);
        l.adi = QStringLiteral("PARÇA %1").arg(i);
        l.fiyat = Money::fromUnits(1000);
        l.miktar = 1.5;
        l.tutar = Money::fromUnits(1500);
        out.push_back(l);
    }
    return out;
}

report::Document laidOut(const WorkOrderPrintout& p, int count)
{
    report::CompanyInfo company;
    company.adi = QStringLiteral("GÜNEŞ OTO");
    // The last argument of workOrderForm() is true when there are no lines, so form and rows have
    // to be given the same count.
    return report::layoutReport(workOrderForm(p, company, count == 0), workOrderFormRows(lines(count)), printedAt);
}

// The text after a label, as placed.
QString after(const QStringList& texts, const QString& label)
{
    // Finds the first occurrence of the label only. A missing label gives "<no ...>", so the
    // failed comparison names it, and a label that is the last text gives an empty string because
    // value() checks the range.
    const int at = texts.indexOf(label);
    return at < 0 ? QStringLiteral("<no %1>").arg(label) : texts.value(at + 1);
}

} // namespace

class ReportsTest : public QObject {
    Q_OBJECT
private slots:
    void formShowsCustomerOrderLinesAndTotal();
    void longOrderRepeatsColumnTitlesAndEndsWithTheTotal();
    void listPrintsTheGivenRows();
};

void ReportsTest::formShowsCustomerOrderLinesAndTotal()
{
    const report::Document doc = laidOut(sample(), 2);
    QCOMPARE(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    QCOMPARE(texts.first(), QStringLiteral("İş Emri Formu"));
    QVERIFY(texts.contains(QStringLiteral("GÜNEŞ OTO")));
    // Labels have to match to the last blank: some have a space before the colon, others do not.
    // For "Km : ", which the form prints twice, after() finds the customer's value.
    const std::pair<const char*, const char*> pairs[] = {
            {"Adı : ", "İSMAİL"},           {"Soyadı : ", "ÇELİK"},
            {"Plaka : ", "34 ÇĞ 123"},      {"Km : ", "90000"},
            {"Marka : ", "FİAT"},           {"Emir No : ", "EN-42"},
            {"Tarih : ", "10.12.2026"},     {"Teslim Tarihi: ", "12.12.2026"},
            {"İlgili Personel: ", "ŞÜKRÜ"}, {"Şikayet: ", "ÖN TAKIMDAN SES GELİYOR"}};
    for (const auto& [label, value] : pairs) QCOMPARE(after(texts, QString::fromUtf8(label)), QString::fromUtf8(value));
    // The order's own reading follows the vehicle's first one.
    QCOMPARE(texts.mid(texts.lastIndexOf(QStringLiteral("Km : ")), 2), (QStringList {"Km : ", "125.000"}));
    const int titles = texts.indexOf(QStringLiteral("Sıra"));
    QCOMPARE(texts.mid(titles, 7),
             (QStringList {"Sıra", "Ürün Kodu", "Ürün/Hizmet Adı", "Fiyat", "Miktar", "Tutar", "Açıklama"}));
    // Six texts for seven columns: the empty description places nothing.
    QCOMPARE(texts.mid(titles + 7, 6), (QStringList {"1", "K1", "PARÇA 1", "1.000,00", "1,5", "1.500,00"}));
    QVERIFY(texts.contains(QStringLiteral("Fiyatlarımıza % 20 KDV dahildir.")));
    // Two lines of 1.500 each.
    QVERIFY(texts.contains(QStringLiteral("3.000,00 ₺")));
    QVERIFY(texts.contains(QStringLiteral("ARAÇ TESLİMİNDE ÜCRET PEŞİN ALINIR.")));
    // The print date comes from printedAt and is written with colons, unlike the order's dates
    // with dots.
    QVERIFY(texts.contains(QStringLiteral("16:12:2026")));
    QVERIFY(texts.contains(QStringLiteral("1 / 1")));

    WorkOrderPrintout plain = sample();
    plain.tax.ticked = false;
    QVERIFY(laidOut(plain, 2).texts(0).filter(QStringLiteral("KDV")).isEmpty());
}

void ReportsTest::longOrderRepeatsColumnTitlesAndEndsWithTheTotal()
{
    const report::Document doc = laidOut(sample(), 80);
    // With a single page, first and last would be the same and the loop below could not tell a
    // repeated heading from one printed once.
    QVERIFY(doc.pageCount() >= 2);
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QStringList texts = doc.texts(page);
        QVERIFY(texts.contains(QStringLiteral("Ürün/Hizmet Adı")));
        QCOMPARE(texts.contains(QStringLiteral("Müşteri Bilgileri")), page == 0);
        // 80 lines x 1.500 = 120.000. The total may appear on the last page only.
        QCOMPARE(texts.contains(QStringLiteral("120.000,00 ₺")), page == doc.pageCount() - 1);
        QVERIFY(texts.contains(QStringLiteral("%1 / %2").arg(page + 1).arg(doc.pageCount())));
    }
}

void ReportsTest::listPrintsTheGivenRows()
{
    // The second order has just a name and a number; the first lacks surname, mobile number, plate
    // and km. These gaps are what the row comparison below relies on.
    std::vector<WorkOrder> orders(2);
    orders[0].adi = QStringLiteral("ÖMER");
    orders[0].emirNo = QStringLiteral("EN-7");
    orders[0].tarih = QDateTime(QDate(2026, 12, 3), QTime(8, 0));
    orders[0].sikayet = QStringLiteral("YAĞ");
    orders[0].ilgiliPersonel = QStringLiteral("AYŞE");
    orders[1].adi = QStringLiteral("İPEK");
    orders[1].emirNo = QStringLiteral("EN-5");
    const report::Document doc = report::layoutReport(workOrderListReport(), workOrderListRows(orders), printedAt);
    const QStringList texts = doc.texts(0);
    QCOMPARE(texts.first(), QStringLiteral("İş Emri Listesi"));
    const int titles = texts.indexOf(QStringLiteral("Sıra"));
    // The ten titles follow each other without a gap, so the first row starts at titles + 10. That
    // row fills six of its ten cells, and the seventh text compared is already the number of the
    // second row.
    QCOMPARE(texts.mid(titles, 10), (QStringList {"Sıra", "Adi", "Soyadi", "Cep", "Plaka", "EmirNo", "Km", "Tarih",
                                                  "İstek/Şikayet", "İlgili Personel"}));
    // Empty cells print nothing.
    QCOMPARE(texts.mid(titles + 10, 7), (QStringList {"1", "ÖMER", "EN-7", "03.12.2026", "YAĞ", "AYŞE", "2"}));
    QVERIFY(texts.contains(QStringLiteral("Page 1")));
    QCOMPARE(workOrderListReport().exportName(), QStringLiteral("isemrilistesi"));
}

QTEST_MAIN(ReportsTest)
#include "tst_reports.moc"
