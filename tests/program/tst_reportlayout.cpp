#include "LayoutCheck.h"
#include "book/CashMovement.h"
#include "collection/Receipt.h"
#include "detail/DetailReport.h"
#include "format/RunFormats.h"
#include "lists/CustomerListReport.h"
#include "lists/MaintenanceListReport.h"
#include "report/CashListReport.h"
#include "report/Layout.h"
#include "support/TestFolder.h"

#include <QTest>

using namespace kv;

// Every report built so far, laid out with the longest values a workshop realistically
// types into each field (within the data file's field widths) and amounts up to tens of
// millions: nothing may be cut, and no two texts may run together.
namespace {

const QDateTime printedAt(QDate(2026, 12, 16), QTime(10, 0, 0));

report::CompanyInfo longCompany()
{
    report::CompanyInfo c;
    c.adi = QStringLiteral("GÜNEŞ OTOMOTİV SERVİS BAKIM ONARIM SANAYİ VE TİCARET LİMİTED ŞİRKETİ");
    c.yetkili = QStringLiteral("MEHMET ALİ YILDIRIMOĞLU");
    c.adres = QStringLiteral("İKİTELLİ ORGANİZE SANAYİ BÖLGESİ ESKOOP SANAYİ SİTESİ B2 BLOK NO:145 "
                             "BAŞAKŞEHİR İSTANBUL");
    c.telefon = QStringLiteral("(0212)555-1234");
    c.email = QStringLiteral("servis.randevu@gunesotomotivservis.com.tr");
    c.web = QStringLiteral("www.gunesotomotivservis.com.tr");
    c.vergiDairesi = QStringLiteral("BÜYÜK MÜKELLEFLER");
    c.vergiNo = QStringLiteral("1234567890");
    c.iban = QStringLiteral("TR12 0006 1005 1978 6457 8413 26");
    return c;
}

AccountCustomer longCustomer()
{
    AccountCustomer c;
    c.adi = QStringLiteral("MUHAMMED ALİ ABDURRAHMAN");
    c.soyadi = QStringLiteral("KARAMUSTAFAOĞULLARI");
    c.lakabi = QStringLiteral("MERCEDES-BENZ");
    c.telefon = QStringLiteral("SPRINTER 316 CDI UZUN ŞASİ YÜKSEK TAVAN");
    c.cep = QStringLiteral("(532)111-2233");
    c.fax = QStringLiteral("1.250.000");
    c.email = QStringLiteral("OM651955-30-123456");
    c.adres = QStringLiteral("KIZILTOPRAK MAH. BAĞDAT CAD. ŞAŞKINBAKKAL APT. NO:123/4 D:5 KADIKÖY İSTANBUL");
    c.tcNo = QStringLiteral("34 ABC 1234");
    c.sasiNo = QStringLiteral("WDB9066331S123456");
    c.firma = QStringLiteral("KARAMUSTAFAOĞULLARI NAKLİYAT LOJİSTİK TURİZM İNŞAAT SANAYİ VE TİCARET A.Ş.");
    return c;
}

const QString longText = QStringLiteral(
    "ARAÇ SOĞUK HAVADA GEÇ ÇALIŞIYOR, RÖLANTİDE TİTREME VAR, FRENE BASINCA DİREKSİYONDA TİTREŞİM HİSSEDİLİYOR "
    "VE ÖN TAKIMDAN SES GELİYOR. MÜŞTERİ AYRICA KLİMANIN SOĞUTMADIĞINI VE ARKA SOL CAMIN GEÇ KAPANDIĞINI "
    "BELİRTTİ. YAĞ VE FİLTRELER DEĞİŞECEK, TEKRAR KONTROL.");

const QString longName = QStringLiteral(
    "ÖN FREN BALATASI TAKIMI SERAMİK DÜŞÜK TOZLU BOSCH 0 986 494 123 MERCEDES SPRINTER 906 UYUMLU ORİJİNAL");

Money big(qint64 units, int cents = 99)
{
    return Money::fromRaw(units * 10000 + cents * 100);
}

void expectReadable(const report::Document& doc)
{
    QVERIFY(doc.pageCount() > 0);
    const QStringList problems = test::layoutProblems(doc);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

} // namespace

class ReportLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void init() { RunFormats::setCurrencySymbol(QStringLiteral("₺")); }

    void lineItems()
    {
        DetailPrintout p;
        p.customer = longCustomer();
        p.row.sirano = 7;
        p.row.sikayet = longText;
        p.row.yapilan = longName;
        p.row.aciklama = longText;
        p.row.km = QStringLiteral("1.250.000");
        p.row.fiyat = big(9999999);
        p.row.tarih = QStringLiteral("2026-12-01");
        p.row.saat = QStringLiteral("14:05:09");
        p.row.borc = big(9999999);
        p.row.tahsilat = big(9999999);
        p.totals.borc = big(99999999);
        p.totals.tahsilat = big(99999999);
        p.tax.ticked = true;
        p.tax.percent = 100;
        p.tax.included = false;
        std::vector<LineItem> items;
        for (int i = 0; i < 40; ++i) {
            LineItem item;
            item.adi = longName;
            item.fiyat = big(999999);
            item.miktar = 1234.5;
            item.tutar = big(9999999);
            item.aciklama = longText;
            items.push_back(item);
        }
        expectReadable(report::layoutReport(detailReport(p, longCompany()), detailReportRows(items), printedAt));
    }

    void receipt()
    {
        const ReceiptDetails details{longText, QStringLiteral("16.12.2026"), QStringLiteral("10:00:00"),
                                     big(9999999).format(), big(-99999999).format()};
        expectReadable(report::layoutReport(receiptReport(details, longCustomer(), longCompany()),
                                            std::make_shared<report::NoData>(), printedAt));
    }

    void customerAndMaintenanceLists()
    {
        test::TestFolder folder;
        auto db = folder.open();
        const AccountCustomer c = longCustomer();
        for (int i = 0; i < 60; ++i)
            db->exec(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Cep, TcNo, Lakabi, Telefon, SasiNo, "
                                    "BakimTarihi, YuruyenBakiyeHesapla) VALUES (:a, :s, :c, :p, :m, :t, :n, "
                                    "'2026-12-16', 1)"),
                     {{QStringLiteral("a"), c.adi}, {QStringLiteral("s"), c.soyadi}, {QStringLiteral("c"), c.cep},
                      {QStringLiteral("p"), c.tcNo}, {QStringLiteral("m"), c.lakabi}, {QStringLiteral("t"), c.telefon},
                      {QStringLiteral("n"), c.sasiNo}});
        expectReadable(report::layoutReport(customerListReport(longCompany()), customerListRows(*db), printedAt));
        const QDate day(2026, 12, 16);
        expectReadable(report::layoutReport(maintenanceListReport(longCompany(), QImage()),
                                            maintenanceRows(*db, day, day), printedAt));
    }

    void cashList()
    {
        std::vector<CashMovement> rows;
        for (int i = 0; i < 60; ++i)
            rows.push_back(i % 2 ? CashMovement::expense(QDate(2026, 12, 16), QTime(23, 59, 59), longText,
                                                         big(999999), QStringLiteral("Senet"))
                                 : CashMovement::income(QDate(2026, 12, 16), QTime(23, 59, 59), longText,
                                                        big(999999), QStringLiteral("Nakit")));
        const CashListHeading heading{QStringLiteral("16.12.2026 --- 31.12.2026"), big(99999999).format(),
                                      big(99999999).format(), big(-99999999).format()};
        expectReadable(report::layoutReport(cashListReport(heading, longCompany()), cashListData(rows), printedAt));
    }
};

QTEST_MAIN(ReportLayoutTest)
#include "tst_reportlayout.moc"
