/*
 * Checks the printed detail report of one account row by laying it out in memory and reading back
 * the texts of its pages. The helpers build a filled printout, a company and a chosen number of
 * line items, and laidOut() turns them into a document whose page count, texts and margins the
 * tests compare. Many checks lean on the order of the texts on a page, because a value is found by
 * its distance from its caption.
 */
#include "core/report/Layout.h"
#include "customers/report/DetailReport.h"

#include <QTest>

using namespace kv;

namespace {

const QDateTime printedAt(QDate(2026, 12, 16), QTime(10, 0, 0));

// Several customer fields carry vehicle data, and the report captions them so: lakabi prints as
// "Marka", telefon as "Model", fax as "İlk Km", email as "Motor No" and tcNo as "Plaka".
DetailPrintout sample()
{
    DetailPrintout p;
    p.customer.adi = QStringLiteral("AHMET");
    p.customer.soyadi = QStringLiteral("YILMAZ");
    p.customer.lakabi = QStringLiteral("FİAT");
    p.customer.telefon = QStringLiteral("DOBLO");
    p.customer.cep = QStringLiteral("(532)111-2233");
    p.customer.fax = QStringLiteral("125000");
    p.customer.email = QStringLiteral("MTR-9");
    p.customer.adres = QStringLiteral("MODA CAD.");
    p.customer.tcNo = QStringLiteral("34 ABC 12");
    p.customer.sasiNo = QStringLiteral("ŞSI-1");
    p.row.sirano = 7;
    p.row.sikayet = QStringLiteral("FREN SESİ");
    p.row.yapilan = QStringLiteral("BAKIM");
    p.row.aciklama = QStringLiteral("ÖN TAKIM");
    p.row.km = QStringLiteral("120500");
    // Raw money counts ten-thousandths, so 12345000 is 1234.5.
    p.row.fiyat = Money::fromRaw(12345000);
    p.row.tarih = QStringLiteral("2026-12-01");
    p.row.saat = QStringLiteral("14:05:09");
    p.row.borc = Money::fromRaw(12345000);
    p.row.tahsilat = Money();
    // The totals are set by hand and do not follow from the row above; 2000 less 500 gives the
    // 1500 expected as the balance.
    p.totals.borc = Money::fromUnits(2000);
    p.totals.tahsilat = Money::fromUnits(500);
    return p;
}

report::CompanyInfo company()
{
    report::CompanyInfo c;
    c.adi = QStringLiteral("GÜNEŞ OTO SERVİS");
    c.adres = QStringLiteral("SANAYİ SİTESİ");
    c.vergiNo = QStringLiteral("1234567890");
    return c;
}

// Each line is 2 x 600 = 1200, so the report's total is count x 1200: 2400 for two items, 108000
// for ninety. The number in the name tells the lines apart.
std::vector<LineItem> items(int count)
{
    std::vector<LineItem> out;
    for (int i = 1; i <= count; ++i) {
        LineItem item;
        item.adi = QStringLiteral("PARÇA %1").arg(i);
        item.fiyat = Money::fromUnits(600);
        item.miktar = 2;
        item.tutar = Money::fromUnits(1200);
        item.aciklama = QStringLiteral("DEĞİŞTİ");
        out.push_back(item);
    }
    return out;
}

report::Document laidOut(const DetailPrintout& p, int count)
{
    return report::layoutReport(detailReport(p, company()), detailReportRows(items(count)), printedAt);
}

} // namespace

class IslemRaporTest : public QObject {
    Q_OBJECT
private slots:
    void taxNoteHasTwoForms_data();
    void taxNoteHasTwoForms();
    void firstPageShowsTheAccountRowAndItems();
    void headingOnlyOnTheFirstPage();
    void marginsFromTheSettings_data();
    void marginsFromTheSettings();
};

// The whole sentence is compared because the two forms differ in two words: "Fiyatlarımızda ...
// hariçtir" and "Fiyatlarımıza ... dahildir".
void IslemRaporTest::taxNoteHasTwoForms_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("included");
    QTest::addColumn<QString>("note");
    QTest::newRow("18 hariç") << true << 18 << false << QStringLiteral("Fiyatlarımızda % 18 KDV hariçtir.");
    QTest::newRow("18 dahil") << true << 18 << true << QStringLiteral("Fiyatlarımıza % 18 KDV dahildir.");
    QTest::newRow("1 dahil") << true << 1 << true << QStringLiteral("Fiyatlarımıza % 1 KDV dahildir.");
    // The percentage stays at 18 here, which shows that the tick alone decides whether there is a
    // note.
    QTest::newRow("unticked") << false << 18 << false << QString();
}

void IslemRaporTest::taxNoteHasTwoForms()
{
    QFETCH(bool, ticked);
    QFETCH(int, percent);
    QFETCH(bool, included);
    QFETCH(QString, note);
    DetailPrintout p = sample();
    p.tax = TaxNote {ticked, percent, included};
    // The wording is checked by itself first, so a failure further down points to the placement.
    QCOMPARE(taxNoteText(p.tax), note);
    const report::Document doc = laidOut(p, 2);
    const QStringList texts = doc.texts(doc.pageCount() - 1);
    const int total = texts.indexOf(QStringLiteral("Toplam :"));
    // Rules out a missing total (-1) and a total that comes first (0), since either would make
    // total - 1 an invalid index.
    QVERIFY(total > 0);
    if (ticked) QCOMPARE(texts.at(total - 1), note); // placed at the total's left
    QCOMPARE(texts.filter(QStringLiteral("KDV")).size(), ticked ? 1 : 0);
}

void IslemRaporTest::firstPageShowsTheAccountRowAndItems()
{
    const report::Document doc = laidOut(sample(), 2);
    QCOMPARE(doc.pageCount(), 1);
    const QStringList texts = doc.texts(0);
    QCOMPARE(texts.first(), QStringLiteral("İşlem Detayı"));
    // Looks for the value among the two texts that follow the first text equal to the caption. A
    // caption that occurs twice is thus checked at its first place only. The QVERIFY2 macros
    // return from the lambda alone: a failure is recorded, but the test runs on with its next
    // line.
    const auto after = [&](const char* caption, const char* value) {
        const int at = texts.indexOf(QString::fromUtf8(caption));
        QVERIFY2(at >= 0, caption);
        QVERIFY2(texts.mid(at + 1, 2).contains(QString::fromUtf8(value)), caption);
    };
    after("Firma Adı", "GÜNEŞ OTO SERVİS");
    after("Rapor Tarihi", "16.12.2026 10:00:00");
    after("İşlem Sayısı", "2");
    after("Toplam Borç", "2.000,00 ₺");
    after("Toplam Tahsilat", "500,00 ₺");
    after("Bakiye", "1.500,00 ₺");
    after("Net Bakiye", "1.500,00 ₺");
    for (const auto& [caption, value] :
         std::initializer_list<std::pair<const char*, const char*>> {{"Adı", "AHMET"},
                                                                     {"Soyadı", "YILMAZ"},
                                                                     {"Marka", "FİAT"},
                                                                     {"Model", "DOBLO"},
                                                                     {"Cep", "(532)111-2233"},
                                                                     {"İlk Km", "125000"},
                                                                     {"Motor No", "MTR-9"},
                                                                     {"Adres", "MODA CAD."},
                                                                     {"Plaka", "34 ABC 12"},
                                                                     {"Şasi No", "ŞSI-1"}})
        after(caption, value);
    after("Müşteri İsteği/Şikayeti", "FREN SESİ");
    after("Yapılacak İşlem", "BAKIM");
    after("İşlem Açıklaması", "ÖN TAKIM");
    // The row's figures stand under their captions, in one row.
    const QStringList figures {"Km", "İşlem Tutarı", "Tarih", "Saat", "Borç", "Tahsilat"};
    // indexOf() on a string list matches whole texts, so "İlk Km" is not taken for "Km".
    const int first = texts.indexOf(QStringLiteral("Km"));
    QStringList values;
    // Captions and values alternate: "Km" at first, "120500" at first + 1, "İşlem Tutarı" at first
    // + 2, and so on.
    for (int i = 0; i < figures.size(); ++i) {
        QCOMPARE(texts.at(first + 2 * i), figures.at(i));
        values << texts.at(first + 2 * i + 1);
    }
    // The same 1234.5 prints in two ways, bare as the row's price and grouped with the currency
    // sign as its debt. The date is turned round and the time loses its seconds.
    QCOMPARE(values, (QStringList {"120500", "1234,5", "01.12.2026", "14:05", "1.234,50 ₺", "0,00 ₺"}));

    const int titles = texts.indexOf(QStringLiteral("Sıra"));
    // Six titles come first, then six cells for each item, so the first item starts at titles + 6
    // and the second at titles + 12.
    QCOMPARE(texts.mid(titles, 6),
             (QStringList {"Sıra", "Yedek Parça/Yapılan iş", "Fiyat", "Miktar", "Tutar", "Açıklama"}));
    QCOMPARE(texts.mid(titles + 6, 6), (QStringList {"1", "PARÇA 1", "600,00 ₺", "2", "1.200,00 ₺", "DEĞİŞTİ"}));
    QCOMPARE(texts.mid(titles + 12, 2), (QStringList {"2", "PARÇA 2"}));
    after("Toplam :", "2.400,00 ₺");
    after("Vergi No", "1234567890");
    after("Adres", "MODA CAD.");
    for (const char* footer : {"Telefon", "Vergi Dairesi", "Email", "Web Sitesi"})
        QVERIFY2(texts.contains(QString::fromUtf8(footer)), footer);
}

// The report title and the footer repeat on each page, while the account row and the column titles
// stay on the first page and the total on the last.
void IslemRaporTest::headingOnlyOnTheFirstPage()
{
    const report::Document doc = laidOut(sample(), 90);
    // With a single page, first and last would be the same and the loop would prove nothing.
    QVERIFY(doc.pageCount() > 1);
    for (int page = 0; page < doc.pageCount(); ++page) {
        const QStringList texts = doc.texts(page);
        const bool first = page == 0;
        const bool last = page == doc.pageCount() - 1;
        QCOMPARE(texts.first(), QStringLiteral("İşlem Detayı"));
        QCOMPARE(texts.contains(QStringLiteral("Müşteri İsteği/Şikayeti")), first);
        QCOMPARE(texts.contains(QStringLiteral("Sıra")), first);
        QCOMPARE(texts.contains(QStringLiteral("Toplam :")), last);
        QCOMPARE(texts.contains(QStringLiteral("GÜNEŞ OTO SERVİS")), true); // the footer, on every page
    }
    const QStringList last = doc.texts(doc.pageCount() - 1);
    QVERIFY(last.contains(QStringLiteral("PARÇA 90")));
    QVERIFY(last.contains(QStringLiteral("90")));
    // 90 x 1200: the total covers the items of all pages, not just those on the last one.
    QVERIFY(last.contains(QStringLiteral("108.000,00 ₺")));
}

void IslemRaporTest::marginsFromTheSettings_data()
{
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("printedTop");
    QTest::addColumn<double>("printedBottom");
    QTest::newRow("as set") << 25.0 << 15.0 << 25.0 << 15.0;
    // Margins are rounded to the nearest whole millimetre, 12.6 up to 13 and 7.4 down to 7.
    QTest::newRow("whole millimetres") << 12.6 << 7.4 << 13.0 << 7.0;
    // Out-of-range settings are clamped rather than refused: -5 becomes 0 and 900 becomes 100.
    QTest::newRow("kept on the paper") << -5.0 << 900.0 << 0.0 << 100.0;
}

void IslemRaporTest::marginsFromTheSettings()
{
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(double, printedTop);
    QFETCH(double, printedBottom);
    DetailPrintout p = sample();
    p.topMargin = top;
    p.bottomMargin = bottom;
    const report::Document doc = laidOut(p, 3);
    QCOMPARE(doc.pageSetup.top(), printedTop);
    QCOMPARE(doc.pageSetup.bottom(), printedBottom);
    // The left and right margins do not come from the printout, so they stay the same for each
    // data row.
    QCOMPARE(doc.pageSetup.left(), 10.0);
    QCOMPARE(doc.pageSetup.right(), 5.0);
    QVERIFY(!doc.pageSetup.landscape());
    // Even with the bottom margin at its limit of 100 the total still has to find room.
    QVERIFY(doc.texts(doc.pageCount() - 1).contains(QStringLiteral("Toplam :")));
}

// A Q_OBJECT class defined in a .cpp needs its moc output included after it; without that the
// build ends in undefined meta-object symbols.
QTEST_MAIN(IslemRaporTest)
#include "tst_islemrapor.moc"
