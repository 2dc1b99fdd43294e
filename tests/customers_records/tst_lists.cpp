/*
 * Prints the customer and maintenance lists into the preview window and checks the laid-out pages
 * as lines of text. The fixture first fills the company row, whose values then reappear in
 * headings and footers, so those values and the expected texts must change together. Each test
 * stores its customers before asking for a list, then reads the document the preview currently
 * holds. The expected dates rely on the fixture's fixed clock, which reads 16 December 2026,
 * 10:00.
 */
#include "CustomersFixture.h"
#include "base/db/Query.h"
#include "core/report/PreviewWindow.h"
#include "core/report/TextFlow.h"
#include "customers/report/CustomerLists.h"
#include "customers/report/MaintenanceListReport.h"

#include <QImage>
#include <QRegularExpression>

using namespace kv;
using kv::test::CustomersFixture;

namespace {

// Page texts are joined with a space, so a title ending in one ("Şasi No : ") shows two.
const QString maintenanceTitles = QStringLiteral("Sıra Adı Soyadı Cep Marka Model Plaka Şasi No :  Bakım Tarihi");

struct Lists : CustomersFixture {
    CustomerLists lists {app};

    Lists()
    {
        // An update and not an insert, so the company row has to exist already when the fixture
        // gets here.
        db->exec(QStringLiteral(
                "UPDATE tblfirma SET Adi = 'GÜNEŞ OTO', Adres = 'SANAYİ SİTESİ', Telefon = '(312)555-1234', "
                "Email = 'servis@gunes.tr', Web = 'gunes.tr', VergiDairesi = 'ÇANKAYA', "
                "VergiNo = '1234567890', Yetkili = 'ŞÜKRÜ ÖZ', iban = 'TR12 0006'"));
    }
    // Fetched from the preview on each call, so after a second list is shown the tests read the
    // new document.
    const report::Document& doc() { return lists.preview().document(); }
    QStringList lines(int page) { return report::pageLines(doc(), page); }
    // The running numbers printed at the start of the detail lines of a page.
    QList<int> numbers(int page)
    {
        QList<int> out;
        static const QRegularExpression numbered(QStringLiteral("^(\\d+) \\d+ MÜŞTERİ"));
        for (const QString& line : lines(page))
            if (const auto m = numbered.match(line); m.hasMatch()) out << m.captured(1).toInt();
        return out;
    }
};

// Each entry is one printed line, with the left and right halves of the footer joined by a space.
const QStringList companyFooter {
        QStringLiteral("Firma Adı : GÜNEŞ OTO Email : servis@gunes.tr"),
        QStringLiteral("Adres : SANAYİ SİTESİ Web Sitesi : gunes.tr"),
        QStringLiteral("Telefon : (312)555-1234 Vergi Dairesi : ÇANKAYA Vergi No : 1234567890")};

} // namespace

class ListsTest : public QObject {
    Q_OBJECT
private slots:
    void customerListNumbersAcrossPages();
    void emptyCustomerListStillPrintsAPage();
    void listWithoutPrinter();
    void maintenanceListDefaultsToToday();
    void maintenanceListOverAPeriodAndPages();
};

void ListsTest::customerListNumbersAcrossPages()
{
    Lists f;
    // Added from 120 down to 1, so the running number and the key go opposite ways and a mix-up
    // shows. The numbers are padded to three digits because 10 would otherwise sort before 2.
    for (int i = 120; i >= 1; --i)
        f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("MÜŞTERİ %1").arg(i, 3, 10, QLatin1Char('0'))},
                       {QStringLiteral("Soyadi"), QStringLiteral("ÇELİK")},
                       {QStringLiteral("Cep"), QStringLiteral("(532)000-%1").arg(i, 4, 10, QLatin1Char('0'))},
                       {QStringLiteral("TcNo"), QStringLiteral("34 AB %1").arg(i)},
                       {QStringLiteral("Lakabi"), QStringLiteral("FİAT")},
                       {QStringLiteral("Telefon"), QStringLiteral("EGEA")}});
    QVERIFY(f.lists.printCustomerList());
    QVERIFY(f.lists.preview().isVisible());
    QVERIFY(f.lists.preview().windowState() & Qt::WindowMaximized);
    QVERIFY(f.doc().pageSetup.width() == 210 && f.doc().pageSetup.left() == 5 && f.doc().pageSetup.top() == 10);

    const int pages = f.doc().pageCount();
    // At least three pages, so that there is one between the first and the last.
    QVERIFY(pages >= 3);
    QList<int> all;
    for (int p = 0; p < pages; ++p) {
        const QStringList lines = f.lines(p);
        QCOMPARE(lines.value(0), QStringLiteral("Müşteri Listesi 16.12.2026 10:00:00"));
        QCOMPARE(lines.value(1), QStringLiteral("No Kodu Adı Soyadı Cep Plaka Marka Model"));
        // The company lines close each page, not only the last.
        QCOMPARE(lines.mid(lines.size() - 3), companyFooter);
        QVERIFY(!f.numbers(p).isEmpty());
        all << f.numbers(p);
    }
    QList<int> expected;
    for (int i = 1; i <= 120; ++i) expected << i;
    // The numbers of all pages in a row must read 1 to 120, which rules out a customer lost or
    // repeated at a page break and a count that starts again.
    QCOMPARE(all, expected);
    // Sorted by name; the key is the customer's own.
    QCOMPARE(f.lines(0).value(2), QStringLiteral("1 120 MÜŞTERİ 001 ÇELİK (532)000-0001 34 AB 1 FİAT EGEA"));
    f.check();
}

void ListsTest::emptyCustomerListStillPrintsAPage()
{
    Lists f;
    QVERIFY(f.lists.printCustomerList());
    QCOMPARE(f.doc().pageCount(), 1);
    const QStringList page = QStringList {QStringLiteral("Müşteri Listesi 16.12.2026 10:00:00"),
                                          QStringLiteral("No Kodu Adı Soyadı Cep Plaka Marka Model")} +
                             companyFooter;
    // The whole page is compared, so a stray blank detail line would fail the test.
    QCOMPARE(f.lines(0), page);
    f.check();
}

void ListsTest::listWithoutPrinter()
{
    Lists f;
    f.addCustomer(QStringLiteral("AHMET"));
    // Without any printer the list is still laid out and shown. Only printing from the preview
    // fails, with the message announced below.
    f.fake.printers.names.clear();
    QVERIFY(f.lists.printCustomerList());
    QVERIFY(f.lists.preview().isVisible());
    QCOMPARE(f.doc().pageCount(), 1);
    f.fake.messages.expect(test::NoPrinterReport, QStringLiteral("Yazıcı Uyarısı"), MsgIcon::Information);
    QVERIFY(!f.lists.preview().print());
    f.lists.preview().close();
    f.check();
}

void ListsTest::maintenanceListDefaultsToToday()
{
    Lists f;
    // Customers differ only in name and due date. Lakabi and Telefon are the fields printed under
    // the titles Marka and Model.
    const auto due = [&](const char* adi, const QVariant& date) {
        f.addCustomer({{QStringLiteral("Adi"), QString::fromUtf8(adi)},
                       {QStringLiteral("Soyadi"), QStringLiteral("KAYA")},
                       {QStringLiteral("Cep"), QStringLiteral("(532)111-2233")},
                       {QStringLiteral("Lakabi"), QStringLiteral("FORD")},
                       {QStringLiteral("Telefon"), QStringLiteral("FOCUS")},
                       {QStringLiteral("TcNo"), QStringLiteral("06 FF 6")},
                       {QStringLiteral("SasiNo"), QStringLiteral("WF0X")},
                       {QStringLiteral("BakimTarihi"), date}});
    };
    // The day before, the day itself, the day after and no date at all: only BUGÜN is due on the
    // fixture's day.
    due("DÜN", QStringLiteral("2026-12-15"));
    due("BUGÜN", QStringLiteral("2026-12-16"));
    due("YARIN", QStringLiteral("2026-12-17"));
    due("BAKIMSIZ", QVariant());
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // Saved in the fixture's folder while the company row names just the file, so the report has
    // to look for it there. PNG keeps colours exactly, which allows the pixel comparison below.
    QVERIFY(logo.save(f.folder.file(QStringLiteral("Logo.png"))));
    f.db->exec(QStringLiteral("UPDATE tblfirma SET LogoYolu = 'Logo.png'"));

    QVERIFY(f.lists.showMaintenanceDueToday());
    QVERIFY(f.lists.preview().isVisible());
    QVERIFY(f.doc().pageSetup.landscape());
    QCOMPARE(f.doc().pageCount(), 1);
    const QStringList lines = f.lines(0);
    QCOMPARE(lines.first(), QStringLiteral("Bakımı Gelen Müşteriler"));
    QVERIFY(lines.contains(QStringLiteral("GÜNEŞ OTO")));
    QVERIFY(lines.contains(QStringLiteral("IBAN :  TR12 0006")));
    const int titles = lines.indexOf(maintenanceTitles);
    // indexOf gives -1 when the titles are missing. Zero is refused as well, because the heading
    // and the company lines come first.
    QVERIFY(titles > 0);
    // After the titles there may be one customer and the footer, nothing else. The footer writes
    // its date with colons, the customer line with dots.
    QCOMPARE(lines.mid(titles + 1),
             (QStringList {QStringLiteral("1 BUGÜN KAYA (532)111-2233 FORD FOCUS 06 FF 6 WF0X 16.12.2026"),
                           QStringLiteral("16:12:2026 1 / 1")}));
    // The logo named by the company row fills the logo box.
    QCOMPARE(f.doc().pictures.size(), 1);
    QCOMPARE(f.doc().pictures.first().pixel(0, 0), QColor(Qt::blue).rgb());

    // Without a logo file the box stays empty.
    f.db->exec(QStringLiteral("UPDATE tblfirma SET LogoYolu = 'Yok.png'"));
    QVERIFY(f.lists.showMaintenanceDueToday());
    QVERIFY(f.doc().pictures.isEmpty());
    f.check();
}

void ListsTest::maintenanceListOverAPeriodAndPages()
{
    Lists f;
    // The due dates run backwards: customer 0 is due 69 days after 1 January, on 11 March, and
    // customer 69 on 1 January itself. The order of adding therefore cannot pass for date order.
    for (int i = 0; i < 70; ++i)
        f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("MÜŞTERİ %1").arg(i)},
                       {QStringLiteral("BakimTarihi"), QDate(2027, 1, 1).addDays(69 - i)}});
    // Due one day after the end of the period, so it must not appear.
    f.addCustomer({{QStringLiteral("Adi"), QStringLiteral("SONRA")},
                   {QStringLiteral("BakimTarihi"), QStringLiteral("2027-03-12")}});

    QVERIFY(f.lists.showMaintenanceList(QDate(2027, 1, 1), QDate(2027, 3, 11)));
    const int pages = f.doc().pageCount();
    QVERIFY(pages >= 2);
    QStringList dates;
    for (int p = 0; p < pages; ++p) {
        const QStringList lines = f.lines(p);
        // The heading belongs to the first page only, while the column titles and the page count
        // are repeated on each.
        QCOMPARE(lines.contains(QStringLiteral("Bakımı Gelen Müşteriler")), p == 0);
        QVERIFY(lines.contains(maintenanceTitles));
        QCOMPARE(lines.last(), QStringLiteral("16:12:2026 %1 / %2").arg(p + 1).arg(pages));
        for (const QString& line : lines)
            if (line.contains(QStringLiteral("MÜŞTERİ"))) dates << line.section(QLatin1Char(' '), -1);
    }
    // Both ends of the period, in date order.
    QCOMPARE(dates.size(), 70);
    QCOMPARE(dates.first(), QStringLiteral("01.01.2027"));
    QCOMPARE(dates.last(), QStringLiteral("11.03.2027"));

    // A caller's own selection is put in date order too.
    db::Query q(*f.db);
    // No order is asked for here. The customer due on 11 March was added before the one due on 10
    // March, so the report has to sort them itself.
    q.add(QStringLiteral("SELECT * FROM tblmusteri WHERE BakimTarihi >= '2027-03-10'"));
    q.open();
    QVERIFY(f.lists.showMaintenanceList(q));
    const QStringList lines = f.lines(0);
    // The last line is the footer, so the three lines before it are the customers. Fields they do
    // not have leave no gap in the text.
    QCOMPARE(lines.mid(lines.size() - 4, 3),
             (QStringList {QStringLiteral("1 MÜŞTERİ 1 10.03.2027"), QStringLiteral("2 MÜŞTERİ 0 11.03.2027"),
                           QStringLiteral("3 SONRA 12.03.2027")}));
    f.check();
}

QTEST_MAIN(ListsTest)
#include "tst_lists.moc"
