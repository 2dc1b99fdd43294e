/*
 * Tests the ready-made report blocks: the printer warning, heading, company header and footer,
 * justified text and column table. Most tests put a block into a band, lay the report out and then
 * check the resulting page items or their text lines; where only the painting can tell, the page
 * is drawn into an image and its pixels are examined. Helpers at the top do the layout, the
 * drawing and the search for an item. Positions are in millimetres until render() scales them to
 * pixels.
 */
#include "SampleReport.h"

#include "base/format/RunFormats.h"
#include "core/report/Blocks.h"
#include "core/report/ColumnTable.h"
#include "core/report/Layout.h"
#include "core/report/PagePainter.h"
#include "core/report/PrinterCheck.h"
#include "core/report/TextFlow.h"
#include "support/FakePlatform.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace kv;
using namespace kv::report;

// Lets these enums be column types for addColumn() and QFETCH; the macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(kv::report::PrinterWarning)
Q_DECLARE_METATYPE(kv::report::FooterLayout)

namespace {

// A fixed moment, so that the printed report date can be compared as text: headingBlock() expects
// 16.12.2026 10:00:00.
const QDateTime Now(QDate(2026, 12, 16), QTime(10, 0, 0));

// Short values keep a label and its value on one line, so the footer tests can name whole lines.
// The contact person and the logo stay unset.
CompanyInfo shortCompany()
{
    CompanyInfo c;
    c.adi = QStringLiteral("Öz Oto");
    c.adres = QStringLiteral("Çarşı Cd. 5");
    c.telefon = QStringLiteral("(312)111-2233");
    c.email = QStringLiteral("oz@oto.tr");
    c.web = QStringLiteral("oto.tr");
    c.vergiDairesi = QStringLiteral("Ulus");
    c.vergiNo = QStringLiteral("987");
    c.iban = QStringLiteral("TR00 1");
    return c;
}

// A report of one band holding a block, laid out without rows.
Document layOutBand(BandKind kind, const std::function<double(Band&, double width)>& build,
                    PageSetup page = PageSetup::a4Portrait())
{
    Report report(page);
    Band& band = report.band(kind);
    // The height is known only after the block has been built, so build() runs first and its
    // result, plus 1 mm, becomes the band's height.
    band.setHeight(build(band, report.page().contentWidth()) + 1);
    return layoutReport(report, nullptr, Now);
}

// Draws the first page only. At 4 pixels per millimetre an A4 page becomes 840 by 1188 pixels.
QImage render(const Document& doc, double pxPerMm)
{
    QImage image(qRound(doc.pageSetup.width() * pxPerMm), qRound(doc.pageSetup.height() * pxPerMm),
                 QImage::Format_RGB32);
    // A new QImage holds undefined pixels; without white under the text, the search for dark ink
    // would find noise.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, doc, 0, pxPerMm);
    return image;
}

// Gives the first item of that kind on page one, or null. The pointer leads into the document, so
// it must not outlive it.
const PageItem* itemOf(const Document& doc, PageItem::Kind kind)
{
    for (const PageItem& item : doc.pages[0])
        if (item.kind == kind) return &item;
    return nullptr;
}

} // namespace

class BlocksTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so the expected "₺" doesn't
    // depend on what ran earlier.
    void init() { RunFormats::setCurrencySymbol(QStringLiteral("₺")); }

    void printerCheckWarnsByCaller_data()
    {
        QTest::addColumn<PrinterWarning>("warning");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        // Each names where a printer is added on this system, and that files need none.
        QTest::newRow("reports")
                << PrinterWarning::Report
                << QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\nRaporu yazdırabilmek için "
                                  "masaüstünün Ayarlar > Yazıcılar ekranından ya da CUPS yönetim sayfasından "
                                  "(http://localhost:631) gerekli ayarları yapınız.\nRaporu yazıcı olmadan da "
                                  "\"Kaydet\" ile PDF, Excel, RTF veya Word dosyası olarak saklayabilirsiniz.")
                << QStringLiteral("Yazıcı Uyarısı");
        QTest::newRow("cheque and note lists")
                << PrinterWarning::ChequeLists
                << QStringLiteral(
                           "Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\nYazdırabilmek için masaüstünün "
                           "Ayarlar > Yazıcılar ekranından ya da CUPS yönetim sayfasından (http://localhost:631) "
                           "bir yazıcı ekleyiniz.\nRaporu yazıcı olmadan da \"Kaydet\" ile PDF, Excel, RTF veya "
                           "Word dosyası olarak saklayabilirsiniz.")
                << QStringLiteral("Yazıcı Uyarı");
        QTest::newRow("cash totals")
                << PrinterWarning::CashTotals
                << QStringLiteral("Bilgisayarınızda yüklü veya varsayılan yazıcı yok.\nRaporu yazdırabilmek için "
                                  "masaüstünün Ayarlar > Yazıcılar ekranından ya da CUPS yönetim sayfasından "
                                  "(http://localhost:631) varsayılan yazıcı belirleyiniz yada bilgisayarınıza yazıcı "
                                  "ekleyiniz.\nRaporu yazıcı olmadan da \"Kaydet\" ile PDF, Excel, RTF veya Word "
                                  "dosyası olarak saklayabilirsiniz.")
                << QStringLiteral("Yazıcı Hatası");
    }

    void printerCheckWarnsByCaller()
    {
        QFETCH(PrinterWarning, warning);
        QFETCH(QString, text);
        QFETCH(QString, title);
        test::FakePlatform fake;
        // The fake platform starts out with a printer, so this first call must return true without
        // a message.
        QVERIFY(checkPrinter(fake.platform(), warning)); // a printer is known: silent
        QVERIFY(fake.messages.shown().empty());

        // Clearing the names stands for a system without printers. The message has to be announced
        // before the call that shows it, and problems() is asked at the end.
        fake.printers.names.clear();
        fake.messages.expect(text, title, MsgIcon::Information);
        QVERIFY(!checkPrinter(fake.platform(), warning));
        QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
    }

    void headingBlock()
    {
        // Three rows owe 1,25, 2,25 and 3,25, which is where the total of 6,75 ₺ comes from; the
        // row count gives "İşlem Sayısı : 3".
        const auto rows = test::sampleRows(3);
        Report report;
        Band& header = report.band(BandKind::PageHeader);
        header.setHeight(
                addHeading(header,
                           Heading {QStringLiteral("Günlük Rapor"),
                                    true,
                                    QStringLiteral("Öz Oto"),
                                    {QStringLiteral("İşlem Sayısı"), Value::rowCount()},
                                    {{QStringLiteral("Toplam Borç"), Value::sum(QStringLiteral("Borc")), Format::Money},
                                     {QStringLiteral("Toplam Tahsilat"), Value::text(QStringLiteral("0,00 ₺"))},
                                     {QStringLiteral("Toplam Bakiye"), Value::text(QStringLiteral("6,75 ₺"))}}},
                           report.page().contentWidth()));
        const Document doc = layoutReport(report, rows, Now);
        // Items at the same height come back joined as one line, so this also checks that the left
        // and right halves of the heading share their rows.
        QCOMPARE(
                pageLines(doc, 0),
                (QStringList {QStringLiteral("Günlük Rapor"), QStringLiteral("Firma Adı : Öz Oto Toplam Borç : 6,75 ₺"),
                              QStringLiteral("Rapor Tarihi : 16.12.2026 10:00:00 Toplam Tahsilat : 0,00 ₺"),
                              QStringLiteral("İşlem Sayısı : 3 Toplam Bakiye : 6,75 ₺")}));
        for (const PageItem& item : doc.pages[0]) {
            const TextStyle& style = doc.styles[item.style];
            if (item.text == QStringLiteral("Günlük Rapor")) {
                QVERIFY(style.bold && item.pen > 0 && (style.align & Qt::AlignHCenter));
            } else if (item.text == QStringLiteral("6,75 ₺")) {
                // Matches two items, the computed total and the balance given as plain text. Both
                // must be bold, right-aligned and end within 5 mm of the right edge of the
                // content.
                QVERIFY(style.bold && (style.align & Qt::AlignRight));
                QVERIFY(item.rect.right() > report.page().left() + report.page().contentWidth() - 5);
            }
        }

        // The second half leaves out the frame, company, count and totals. The band height is set
        // by hand here, and the height returned by addHeading() is not used.
        Report plain;
        addHeading(plain.band(BandKind::PageHeader).setHeight(30),
                   Heading {QStringLiteral("Müşteri Raporu"), false, {}, {}, {}}, plain.page().contentWidth());
        const Document unframed = layoutReport(plain, nullptr, Now);
        QCOMPARE(unframed.pages[0].first().pen, 0.0f);
        // QString() compares equal to an empty text, so this fails if a part that was left out
        // still leaves a blank item on the page.
        QVERIFY(!unframed.texts(0).contains(QString()));
    }

    // The layouts hold nearly the same facts but group them differently, so the rows differ in
    // which texts share a line.
    void companyFooters_data()
    {
        QTest::addColumn<FooterLayout>("layout");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("standard")
                << FooterLayout::Standard
                << QStringList {QStringLiteral("Firma Adı : Öz Oto Email : oz@oto.tr"),
                                QStringLiteral("Adres : Çarşı Cd. 5 Web Sitesi : oto.tr"),
                                QStringLiteral("Telefon : (312)111-2233 Vergi Dairesi : Ulus Vergi No : 987")};
        QTest::newRow("three columns")
                << FooterLayout::ThreeColumns
                << QStringList {QStringLiteral("Firma Adı : Öz Oto Vergi Dairesi : Ulus Email : oz@oto.tr"),
                                QStringLiteral("Adres : Çarşı Cd. 5 Web Sitesi : oto.tr"),
                                QStringLiteral("Telefon : (312)111-2233 Vergi No : 987")};
        // The only layout that prints the IBAN, on a fourth line of its own.
        QTest::newRow("three columns with iban")
                << FooterLayout::ThreeColumnsWithIban
                << QStringList {QStringLiteral("Firma Adı : Öz Oto Vergi Dairesi : Ulus Email : oz@oto.tr"),
                                QStringLiteral("Adres : Çarşı Cd. 5 Web Sitesi : oto.tr"),
                                QStringLiteral("Telefon : (312)111-2233 Vergi No : 987"),
                                QStringLiteral("IBAN : TR00 1")};
        // The tax office comes after the tax number here, on a separate last line.
        QTest::newRow("two columns") << FooterLayout::TwoColumns
                                     << QStringList {QStringLiteral("Firma Adı : Öz Oto Email : oz@oto.tr"),
                                                     QStringLiteral("Adres : Çarşı Cd. 5 Web Sitesi : oto.tr"),
                                                     QStringLiteral("Telefon : (312)111-2233 Vergi No : 987"),
                                                     QStringLiteral("Vergi Dairesi : Ulus")};
    }

    void companyFooters()
    {
        QFETCH(FooterLayout, layout);
        QFETCH(QStringList, lines);
        const Document doc = layOutBand(BandKind::PageFooter, [&](Band& band, double width) {
            return addCompanyFooter(band, shortCompany(), width, layout);
        });
        QCOMPARE(pageLines(doc, 0), lines);
        // Takes the first line item on the page, which is the rule, as the band holds nothing but
        // the footer.
        const PageItem* rule = itemOf(doc, PageItem::Kind::Line);
        QVERIFY(rule);
        QVERIFY(rule->rect.top() < doc.pages[0].last().rect.top()); // the rule is above the texts
    }

    void companyHeaderWithLogo()
    {
        QTemporaryDir folder;
        // Twice as wide as high, close to the 53 by 26 mm box: keeping the aspect gives 52 by 26,
        // so the middle is covered with either fit.
        QImage logo(200, 100, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(folder.filePath(QStringLiteral("Logo.png"))));
        CompanyInfo company = test::sampleCompany();
        // Only a file name; loadLogo() gets the folder separately and has to put the two together.
        company.logoYolu = QStringLiteral("Logo.png");
        const QImage loaded = loadLogo(company, folder.path());
        QVERIFY(!loaded.isNull());

        for (PictureFit fit : {PictureFit::KeepAspect, PictureFit::Stretch}) {
            const Document doc = layOutBand(BandKind::Title, [&](Band& band, double width) {
                return addCompanyHeader(band, company, {QStringLiteral("İş Emri Formu"), loaded, fit}, width);
            });
            const PageItem* picture = itemOf(doc, PageItem::Kind::Picture);
            QVERIFY(picture);
            QCOMPARE(picture->rect.size(), QSizeF(53, 26));
            QVERIFY(picture->pen > 0);
            QCOMPARE(picture->fit, fit);
            // The logo is painted: the middle of its box is red, on any device.
            const QImage page = render(doc, 4);
            // Multiplied by the same 4 pixels per millimetre that render() was given; the two
            // numbers must change together.
            const QPointF middle = picture->rect.center() * 4;
            QCOMPARE(QColor(page.pixel(middle.toPoint())), QColor(Qt::red));
            // "VD : " and "IBAN : " keep their own trailing space before the value.
            QCOMPARE(pageLines(doc, 0),
                     (QStringList {QStringLiteral("İş Emri Formu"), QStringLiteral("Güneş Oto Servis"),
                                   QStringLiteral("Sanayi Sitesi 4. Blok No:12 Çankaya/Ankara"),
                                   QStringLiteral("(312)555-1234 www.gunesoto.com.tr Şükrü Öztürk"),
                                   QStringLiteral("VD :  Çankaya VN : 1234567890 servis@gunesoto.com.tr"),
                                   QStringLiteral("IBAN :  TR12 0006 4000 0011 2345 6789 01")}));
        }
    }

    // Three ways to have no logo: no name at all, a name without a file behind it, and a file
    // whose bytes are no picture.
    void missingOrBrokenLogoLeavesAnEmptyFramedBox_data()
    {
        QTest::addColumn<QString>("logoYolu");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no name") << QString() << QByteArray();
        QTest::newRow("missing file") << QStringLiteral("Logo.jpg") << QByteArray();
        QTest::newRow("not a picture") << QStringLiteral("Logo.jpg") << QByteArray("bu bir resim değil");
    }

    void missingOrBrokenLogoLeavesAnEmptyFramedBox()
    {
        QFETCH(QString, logoYolu);
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        // Empty content means that no file is written. The QFile closes at the end of this block,
        // so the bytes are on disk before loadLogo() reads them.
        if (!content.isEmpty()) {
            QFile file(folder.filePath(logoYolu));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        CompanyInfo company = test::sampleCompany();
        company.logoYolu = logoYolu;
        const QImage logo = loadLogo(company, folder.path());
        QVERIFY(logo.isNull());
        const Document doc = layOutBand(BandKind::Title, [&](Band& band, double width) {
            return addCompanyHeader(band, company, {QStringLiteral("Tedarikçi Listesi"), logo}, width);
        });
        QVERIFY(!itemOf(doc, PageItem::Kind::Picture));
        // Counts frames of the logo's size: exactly one must stay although no picture item exists,
        // so the header keeps its shape.
        int boxes = 0;
        for (const PageItem& item : doc.pages[0])
            if (item.kind == PageItem::Kind::Rect && item.rect.size() == QSizeF(53, 26)) ++boxes;
        QCOMPARE(boxes, 1);
    }

    void justifiedTextFillsItsLinesButTheLast()
    {
        const QString words = QStringLiteral("İş emri kapsamında yapılan işlemler için verilen garanti "
                                             "süresi teslim tarihinden başlar ve altı ay sürer.");
        // Finds the rightmost dark pixel between two heights. The limit of 128 passes over the
        // pale edges of smoothed letters, and -1 means there was no ink.
        const auto rightmostInk = [](const QImage& image, int top, int bottom) {
            int right = -1;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128) right = qMax(right, x);
            return right;
        };
        // Holds the right end of the first line, without justification at index 0 and with it at
        // index 1.
        QList<int> ink;
        for (bool justified : {false, true}) {
            const Document doc = layOutBand(BandKind::Summary, [&](Band& band, double) {
                Element e = text(words).at(0, 0, 80, 5).wrap();
                if (justified) e.justify();
                band.add(e);
                return 5.0;
            });
            const PageItem& item = doc.pages[0].first();
            // The text has to wrap: the last line of a justified text is not stretched, so a
            // single line would prove nothing.
            QVERIFY(item.text.count(QLatin1Char('\n')) >= 1);
            const QRectF first = doc.lineRect(item, 0);
            const QImage page = render(doc, 8);
            ink << rightmostInk(page, qRound(first.top() * 8), qRound(first.bottom() * 8));
        }
        // The box starts at the page margin of 10 mm and is 80 mm wide; its text ends TextPadding
        // before the right edge. The factor 8 is the scale given to render().
        const int boxRight = qRound((10 + 80 - TextPadding) * 8);
        // Justified ink may stop at most 8 pixels, or 1 mm, short of the edge. The next check
        // shows that the same words end earlier when not justified.
        QVERIFY2(ink[1] > boxRight - 8, qPrintable(QStringLiteral("%1 / %2").arg(ink[1]).arg(boxRight)));
        QVERIFY(ink[0] < ink[1]);
    }

    void columnTablePlacesTitlesValuesAndSums()
    {
        Report report;
        // The table starts 5 mm in, so "Tutar" begins at 5 + 10 + 60 = 75. width() counts just the
        // columns: 10 + 60 + 25 = 95.
        ColumnTable table(5);
        table.add(QStringLiteral("Sıra"), 10, lineNumber())
                .add(QStringLiteral("Ürün/Hizmet Adı"), 60, field(QStringLiteral("Adi")).wrap())
                .add(QStringLiteral("Tutar"), 25, field(QStringLiteral("Borc")).format(Format::Amount).right());
        // Sets bold and no alignment; the right alignment checked below must therefore come from
        // the column itself.
        TextStyle bold;
        bold.bold = true;
        table.placeTitles(report.band(BandKind::ColumnHeader), 2, 5, bold);
        table.placeCells(report.band(BandKind::Detail), 4.5);
        report.band(BandKind::Summary)
                .setHeight(6)
                .add(table.under(QStringLiteral("Tutar"), sum(QStringLiteral("Borc")).format(Format::Money), 0, 5));
        QCOMPARE(table.width(), 95.0);
        QCOMPARE(report.band(BandKind::ColumnHeader).height(), 7.5);

        const Document doc = layoutReport(report, test::sampleRows(2), Now);
        const double left = report.page().left();
        for (const PageItem& item : doc.pages[0]) {
            const Qt::Alignment align = doc.styles[item.style].align;
            // The title and the sum (1,25 + 2,25 = 3,50 ₺) must start at the same place as each
            // other, one gutter inside the column.
            if (item.text == QStringLiteral("Tutar") || item.text == QStringLiteral("3,50 ₺")) {
                QCOMPARE(item.rect.left(), left + 75 + ColumnTable::Gutter); // inside the column's gutter
                QVERIFY(align & Qt::AlignRight); // hangs like the amounts
            }
            if (item.text == QStringLiteral("Tutar")) QVERIFY(doc.styles[item.style].bold);
        }
        // Format::Amount prints the figure without the currency sign, unlike the Money format of
        // the sum.
        QVERIFY(doc.texts(0).contains(QStringLiteral("2,25")));
        // The table also leaves its columns in the document, titles included, for the spreadsheet
        // export.
        QCOMPARE(doc.sheetColumns.size(), 3);
        QCOMPARE(doc.sheetColumns[1].title, QStringLiteral("Ürün/Hizmet Adı"));
    }
};

// Supplies main() and the application object that fonts and painting need. The moc file is
// included after it because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(BlocksTest)
#include "tst_blocks.moc"
