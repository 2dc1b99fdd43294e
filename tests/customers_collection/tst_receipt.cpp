/*
 * Lays out the collection receipt from fixed values and checks the resulting page, with no
 * database, window or printer involved. The helpers build a customer, a company and the
 * collection's details, laidOut() turns them into a document, and the tests read that document's
 * text lines and item positions. Only the customer's address varies, since its length decides how
 * far the rows below it move down.
 */
#include "core/report/Layout.h"
#include "core/report/TextFlow.h"
#include "customers/accountbook/AccountCustomer.h"
#include "customers/report/Receipt.h"

#include <QTest>

using namespace kv;

namespace {

// Several fields hold something other than their names say, as the printed captions show: lakabi
// is printed as Marka, telefon as Model, fax as Km, tcNo as Plaka and email as Renk.
AccountCustomer customer(const QString& adres)
{
    AccountCustomer c;
    c.adi = QStringLiteral("AHMET");
    c.soyadi = QStringLiteral("YILMAZ");
    c.cep = QStringLiteral("(532)111-2233");
    c.lakabi = QStringLiteral("FİAT");
    c.telefon = QStringLiteral("DOBLO");
    c.fax = QStringLiteral("125000");
    c.tcNo = QStringLiteral("34 ABC 12");
    c.email = QStringLiteral("KIRMIZI");
    c.adres = adres;
    return c;
}

report::CompanyInfo company()
{
    report::CompanyInfo c;
    c.adi = QStringLiteral("GÜNEŞ OTO");
    c.adres = QStringLiteral("SANAYİ SİTESİ");
    c.telefon = QStringLiteral("(312)555-1234");
    c.email = QStringLiteral("servis@gunes.tr");
    c.web = QStringLiteral("gunes.tr");
    c.vergiDairesi = QStringLiteral("ÇANKAYA");
    c.vergiNo = QStringLiteral("1234567890");
    return c;
}

// These are finished texts, and the receipt is expected to print them unchanged, currency sign
// included.
const ReceiptDetails details {QStringLiteral("ELDEN ÖDEME"), QStringLiteral("09.12.2026"), QStringLiteral("11:30:05"),
                              QStringLiteral("450,00 ₺"), QStringLiteral("550,00 ₺")};

report::Document laidOut(const QString& adres)
{
    // The receipt takes its values from the arguments, so the data source is an empty one. The
    // fixed time is what appears beside the title, which keeps the expected lines independent of
    // the day the test runs.
    return report::layoutReport(receiptReport(details, customer(adres), company()), std::make_shared<report::NoData>(),
                                QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)));
}

// Finds the first item on the first page whose whole text matches, or null. The result is valid
// only as long as the document lives, so callers keep the document in a local variable.
const report::PageItem* itemWith(const report::Document& doc, const QString& text)
{
    // A pointer into the document itself, never into a copy of its page.
    if (doc.pages.empty()) return nullptr;
    for (const report::PageItem& item : doc.pages.front())
        if (item.text == text) return &item;
    return nullptr;
}

} // namespace

class ReceiptTest : public QObject {
    Q_OBJECT
private slots:
    void oneA5PageWithThePersonAndTheCollection();
    void longAddressPushesTheBalanceDown();
};

void ReceiptTest::oneA5PageWithThePersonAndTheCollection()
{
    const report::Document doc = laidOut(QStringLiteral("MODA CAD. NO:5 KADIKÖY"));
    QCOMPARE(doc.pageCount(), 1);
    const report::PageSetup& page = doc.pageSetup;
    // An A5 sheet lying on its side, in millimetres: width and height, then the left, top, right
    // and bottom margins.
    QCOMPARE(QList<double>({page.width(), page.height(), page.left(), page.top(), page.right(), page.bottom()}),
             QList<double>({210, 148, 10, 5, 10, 5}));
    // A line gathers the items standing side by side, so the left and right columns share one
    // string, as in "Soyadı" with "Adres".
    QCOMPARE(report::pageLines(doc, 0),
             (QStringList {
                     "Ödeme Dekontu 16.12.2026 10:00:00", "Kişi Bilgileri", "Adı : AHMET Plaka : 34 ABC 12",
                     "Soyadı : YILMAZ Adres : MODA CAD. NO:5 KADIKÖY", "Cep : (532)111-2233 Net Bakiye : 550,00 ₺",
                     "Marka : FİAT", "Model : DOBLO", "Km : 125000", "Renk : KIRMIZI", "İşlem Bilgileri",
                     "Yapılan İşlem Tarih Saat Tahsilat", "ELDEN ÖDEME 09.12.2026 11:30:05 450,00 ₺",
                     "Firma Adı : GÜNEŞ OTO Vergi Dairesi : ÇANKAYA Email : servis@gunes.tr",
                     "Adres : SANAYİ SİTESİ Web Sitesi : gunes.tr", "Telefon : (312)555-1234 Vergi No : 1234567890"}));
    // The title framed, the column captions bold and underlined, the footer at the page's foot.
    const report::PageItem* title = itemWith(doc, QStringLiteral("Ödeme Dekontu"));
    QVERIFY(title && title->pen > 0 && doc.styles[title->style].bold);
    const report::TextStyle caption = doc.styles[itemWith(doc, QStringLiteral("Tahsilat"))->style];
    QVERIFY(caption.bold && caption.underline);
    // The limit is 148 - 5 - 6 = 137 mm, so the last footer row must end within 6 mm of the bottom
    // margin or beyond it.
    QVERIFY(itemWith(doc, QStringLiteral("1234567890"))->rect.bottom() > page.height() - page.bottom() - 6);
}

void ReceiptTest::longAddressPushesTheBalanceDown()
{
    const report::Document doc =
            laidOut(QStringLiteral("ATATÜRK MAHALLESİ CUMHURİYET CADDESİ ÇINAR SOKAK NO:15 DAİRE:7 KAT:3 ÜMRANİYE "
                                   "İSTANBUL TÜRKİYE POSTA KODU 34760 YAKINI ESKİ ÇARŞI"));
    const report::PageItem* adres = nullptr;
    QVERIFY(!doc.pages.empty());
    // The layout breaks the address into lines within the item's text, so a search for the whole
    // original string would not match; its beginning does.
    for (const report::PageItem& item : doc.pages.front())
        if (item.text.startsWith(QStringLiteral("ATATÜRK"))) adres = &item;
    const report::PageItem* balance = itemWith(doc, QStringLiteral("550,00 ₺"));
    QVERIFY(adres && balance);
    QVERIFY(adres->text.count(QLatin1Char('\n')) >= 3); // more lines than its box holds
    // The balance may touch the address but not overlap it; the 0.01 allows for rounding in the
    // coordinates.
    QVERIFY(balance->rect.top() >= adres->rect.bottom() - 0.01);
    const report::PageItem* heading = itemWith(doc, QStringLiteral("İşlem Bilgileri"));
    // The push has to carry on to the next section, or its heading would be printed over the
    // balance.
    QVERIFY(heading && heading->rect.top() > balance->rect.bottom());
}

QTEST_MAIN(ReceiptTest)
#include "tst_receipt.moc"
