/*
 * Tests the exports by writing real files and reading them back. One sample document is laid out
 * at the start and written as PDF, XLSX, RTF and DOCX into a temporary folder; the helpers from
 * ReadBack then give text or cells to compare. Later tests cover the choice of format, error
 * messages and the export of a grid model to Excel, where a fake platform answers the file dialog
 * and the questions. Because the folder is shared, a file left by one test is there for the next.
 */
#include "ReadBack.h"
#include "SampleReport.h"

#include "base/format/RunFormats.h"
#include "core/report/Export.h"
#include "core/report/GridExport.h"
#include "core/report/Layout.h"
#include "support/FakePlatform.h"

#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace kv;
using namespace kv::report;
using kv::test::TurkishWord;

// Needed so that the format can be a column of test data, as in failuresSayWhy().
Q_DECLARE_METATYPE(kv::report::ExportFormat)

namespace {

const QDateTime Now(QDate(2026, 12, 16), QTime(10, 0, 0));

// Excel stores a date as a count of days. Counting from 30 December 1899 makes up for its extra 29
// February 1900, so results are right from March 1900 on: 1 December 2026 is 46357.
int excelSerial(const QDate& date)
{
    return static_cast<int>(QDate(1899, 12, 30).daysTo(date));
}

} // namespace

class ExportTest : public QObject {
    Q_OBJECT

private:
    // The folder and its files are deleted when the test object goes away.
    QTemporaryDir dir_;
    // Laid out once in initTestCase() and then used by several tests, so none of them may change
    // it.
    Document doc_;
    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase()
    {
        RunFormats::setCurrencySymbol(QStringLiteral("₺"));
        QVERIFY(dir_.isValid());
        // With 80 rows and a long text at each ninth index, rows 9, 18 and so on up to 72 wrap.
        doc_ = layoutReport(test::sampleReport(), test::sampleRows(80, 9), Now);
        // Page breaks and "2 / n" are checked later, and both need a second page.
        QVERIFY(doc_.pageCount() >= 2);
    }

    void pdfKeepsEveryTurkishLetterInEmbeddedFonts()
    {
        QString error;
        QVERIFY2(writePdf(doc_, path(QStringLiteral("liste.pdf")), &error), qPrintable(error));
        const QString text = test::pdfText(path(QStringLiteral("liste.pdf")));
        QVERIFY2(text.contains(TurkishWord), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("Müşteri Listesi")));
        QVERIFY(text.contains(QStringLiteral("Güneş Oto Servis")));
        // pdftotext joins "2 / 3" as it sees fit.
        const QRegularExpression pageOfPages(QStringLiteral("2\\s*/\\s*%1").arg(doc_.pageCount()));
        QVERIFY(text.contains(pageOfPages));
        // pdftotext ends each page with a form feed, so their number is the page count.
        QCOMPARE(text.count(QChar(u'\f')), doc_.pageCount());

        const QStringList fonts =
                test::pdfFonts(path(QStringLiteral("liste.pdf"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // pdffonts prints two heading lines first, so at least three lines mean at least one font;
        // mid(2) below skips the headings.
        QVERIFY(fonts.size() >= 3);
        for (const QString& line : fonts.mid(2)) {
            QVERIFY2(line.contains(QStringLiteral("DejaVuSans")), qPrintable(line));
            const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Counted from the right, because a font type such as "CID TrueType" contains spaces.
            // The last five columns are embedded, subset, unicode and the two numbers of the
            // object, so the fifth from the end is the embedded flag.
            QCOMPARE(columns.value(columns.size() - 5), QStringLiteral("yes")); // embedded
        }
    }

    void xlsxHasTitlesRowAndTypedCells()
    {
        const QString file = path(QStringLiteral("liste.xlsx"));
        QString error;
        QVERIFY2(writeXlsx(doc_, file, &error), qPrintable(error));
        const auto cells = test::xlsxCells(file);
        const QStringList titles {QStringLiteral("No"),       QStringLiteral("Adı"),   QStringLiteral("Soyadı"),
                                  QStringLiteral("Açıklama"), QStringLiteral("Tarih"), QStringLiteral("Saat"),
                                  QStringLiteral("Borç")};
        // Builds the references from the letter A on: c = 6 gives G1. This works for up to 26
        // columns.
        for (int c = 0; c < titles.size(); ++c)
            QCOMPARE(cells.value(QChar(u'A' + c) + QStringLiteral("1")).text, titles[c]);

        // Titles take row 1, so the table row with index i is found in sheet row i + 2.
        QVERIFY(cells.value(QStringLiteral("A2")).number);
        QCOMPARE(cells.value(QStringLiteral("A2")).text, QStringLiteral("1"));
        QCOMPARE(cells.value(QStringLiteral("B3")).text, QStringLiteral("ÇAĞRI"));
        QCOMPARE(cells.value(QStringLiteral("D2")).text, TurkishWord);
        QVERIFY(cells.value(QStringLiteral("E2")).number);
        QCOMPARE(cells.value(QStringLiteral("E2")).text.toInt(), excelSerial(QDate(2026, 12, 1)));
        QVERIFY(cells.value(QStringLiteral("E2")).style != 0); // shown as a date
        // The row holds 14:35:10; the column's short time format drops the seconds, and the sheet
        // gets the text as shown.
        QCOMPARE(cells.value(QStringLiteral("F2")).text, QStringLiteral("14:35"));
        QVERIFY(cells.value(QStringLiteral("G81")).number);
        // The last of the 80 rows has index 79, so it stands in row 81 with 80,25.
        QCOMPARE(cells.value(QStringLiteral("G81")).text.toDouble(), 80.25);
        // Nothing may follow the last row in the first column, which also keeps the summary band
        // out of it.
        QVERIFY(!cells.contains(QStringLiteral("A82")));
    }

    void rtfIsSevenBitAndDecodesToTurkish()
    {
        const QString file = path(QStringLiteral("liste.rtf"));
        QString error;
        QVERIFY2(writeRtf(doc_, file, &error), qPrintable(error));
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // Letters outside ASCII have to be written as escapes; a single raw byte of 128 or more
        // fails here.
        QVERIFY(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }));
        // A page break stands before each page but the first, so n pages give n - 1; the Word test
        // counts the same way.
        QCOMPARE(static_cast<int>(bytes.count("\\pagebb")), doc_.pageCount() - 1);

        const QString text = test::rtfText(file);
        QVERIFY2(text.contains(TurkishWord), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("Müşteri Listesi")));
        // Label, colon and value are separate items on the page, and the RTF export puts a tab
        // between neighbours on a line.
        QVERIFY(text.contains(QStringLiteral("Firma Adı\t:\tGüneş Oto Servis")));
    }

    void docxIsAWordPackage()
    {
        const QString file = path(QStringLiteral("liste.docx"));
        QString error;
        QVERIFY2(writeDocx(doc_, file, &error), qPrintable(error));
        // A Word package needs these two members: one names the type of the document part, the
        // other points to it as the start.
        QVERIFY(test::zipEntry(file, QStringLiteral("[Content_Types].xml")).contains("/word/document.xml"));
        QVERIFY(test::zipEntry(file, QStringLiteral("_rels/.rels")).contains("Target=\"word/document.xml\""));

        const QByteArray body = test::zipEntry(file, QStringLiteral("word/document.xml"));
        // Reading to the end is what makes the parser notice broken XML; hasError() is meaningful
        // only after that.
        QXmlStreamReader xml(body);
        while (!xml.atEnd()) xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(static_cast<int>(body.count("pageBreakBefore")), doc_.pageCount() - 1);
        // 210 mm is 210 / 25.4 * 1440 = 11905.5 twips, rounded up.
        QVERIFY(body.contains("w:w=\"11906\"")); // A4 in twips

        const QString text = test::docxText(file);
        QVERIFY2(text.contains(TurkishWord), qPrintable(text.left(400)));
        QVERIFY(text.contains(QStringLiteral("1\tAHMET\tYILMAZ\t") + TurkishWord));
    }

    void controlCharactersInDataCannotSpoilTheFiles()
    {
        auto rows = test::sampleRows(2);
        auto dirty = std::make_shared<TableData>(rows->fields());
        // Characters 1 and 2 are not allowed in XML 1.0, and braces and the backslash are RTF
        // syntax. The first two must vanish while the other three must come back as text.
        const QString controls = QStringLiteral("A") + QChar(1) + QChar(2) + QStringLiteral("B{\\}");
        // Follows the order of sampleRows() fields. The tab inside the surname and the empty time
        // are part of the trial.
        dirty->addRow({1, controls, QStringLiteral("C\tD"), QStringLiteral("x"), QDate(2026, 1, 1), QString(),
                       moneyValue(Money())});
        const Document doc = layoutReport(test::sampleReport(), dirty, Now);
        QVERIFY(writeDocx(doc, path(QStringLiteral("kirli.docx"))));
        QXmlStreamReader xml(test::zipEntry(path(QStringLiteral("kirli.docx")), QStringLiteral("word/document.xml")));
        while (!xml.atEnd()) xml.readNext();
        // A control character left in the document would stop the parser with an error.
        QVERIFY(!xml.hasError());
        QVERIFY(writeRtf(doc, path(QStringLiteral("kirli.rtf"))));
        QVERIFY(test::rtfText(path(QStringLiteral("kirli.rtf"))).contains(QStringLiteral("AB{\\}")));
    }

    void formWithoutRowsGoesToTheSpreadsheetLineByLine()
    {
        // Wider than high, so the Word file has to call the page landscape.
        Report form(PageSetup::custom(210, 114));
        form.band(BandKind::Title)
                .setHeight(20)
                .add(text(QStringLiteral("Ödeme Günü")).at(0, 0, 40, 5).bold().underline())
                .add(text(QStringLiteral("Türk Lirası/Kuruş")).at(60, 0, 50, 5))
                .add(text(QStringLiteral("Şükrü Öztürk")).at(0, 10, 50, 5));
        // Without rows there are no columns to go by, so cells come from the positions: the two
        // texts at height 0 fill A1 and B1, the one at height 10 goes to A2.
        const Document doc = layoutReport(form, nullptr, Now);
        QVERIFY(writeXlsx(doc, path(QStringLiteral("senet.xlsx"))));
        const auto cells = test::xlsxCells(path(QStringLiteral("senet.xlsx")));
        QCOMPARE(cells.value(QStringLiteral("A1")).text, QStringLiteral("Ödeme Günü"));
        QCOMPARE(cells.value(QStringLiteral("B1")).text, QStringLiteral("Türk Lirası/Kuruş"));
        QCOMPARE(cells.value(QStringLiteral("A2")).text, QStringLiteral("Şükrü Öztürk"));

        QVERIFY(writeDocx(doc, path(QStringLiteral("senet.docx"))));
        const QByteArray body = test::zipEntry(path(QStringLiteral("senet.docx")), QStringLiteral("word/document.xml"));
        QVERIFY(body.contains("w:orient=\"landscape\""));
        QVERIFY(body.contains("<w:u w:val=\"single\"/>"));
    }

    void formatsByNameAndFilter_data()
    {
        // One text is tried both as a file path and as a dialog filter. The numbers are the enum's
        // values, and -1 means no format was found.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("byPath");
        QTest::addColumn<int>("byFilter");
        // The extension counts in capitals too, but a bare path is no filter.
        QTest::newRow("pdf") << QStringLiteral("rapor.PDF") << 0 << -1;
        // The closing bracket keeps this from ending in ".docx", so it is no path; the pipe form
        // in the next row ends in its extension and passes as both.
        QTest::newRow("qt filter") << QStringLiteral("Word Dosyası (*.docx)") << -1 << 3;
        QTest::newRow("pipe filter") << QStringLiteral("Excel Dosyası|*.xlsx") << 1 << 1;
        // The dot in the folder name must not be taken for the start of the extension.
        QTest::newRow("rtf path") << QStringLiteral("/tmp/a.b/rapor.rtf") << 2 << -1;
        QTest::newRow("unknown") << QStringLiteral("rapor.txt") << -1 << -1;
    }

    void formatsByNameAndFilter()
    {
        QFETCH(QString, text);
        QFETCH(int, byPath);
        QFETCH(int, byFilter);
        // Turns "no format" into -1 so that both results compare with the plain numbers of the
        // data.
        const auto asInt = [](std::optional<ExportFormat> f) { return f ? static_cast<int>(*f) : -1; };
        QCOMPARE(asInt(formatOfPath(text)), byPath);
        QCOMPARE(asInt(formatOfFilter(text)), byFilter);
        QCOMPARE(exportFilter(), QStringLiteral("PDF Dosyası|*.pdf|Excel Dosyası|*.xlsx|RTF Dosyası|*.rtf|"
                                                "Word Dosyası|*.docx"));
    }

    void failuresSayWhy_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("pdf") << ExportFormat::Pdf;
        QTest::newRow("xlsx") << ExportFormat::Xlsx;
        QTest::newRow("rtf") << ExportFormat::Rtf;
        QTest::newRow("docx") << ExportFormat::Docx;
    }

    void failuresSayWhy()
    {
        QFETCH(ExportFormat, format);
        // The folders "yok/klasör" are not created, so each of the writers fails on opening its
        // file.
        const QString target = path(QStringLiteral("yok/klasör/rapor")) + extensionOf(format);
        QString error;
        QVERIFY(!exportDocument(doc_, format, target, &error));
        // The message must name the full path, and the check after it makes sure that nothing was
        // left behind.
        QVERIFY2(error.startsWith(QStringLiteral("Dosya kaydedilemedi: ") + target), qPrintable(error));
        QVERIFY(!QFile::exists(target));
    }

    void gridGoesToExcelWithTypedValues()
    {
        QStandardItemModel model(0, 3);
        model.setHorizontalHeaderLabels(
                {QStringLiteral("Çek Türü"), QStringLiteral("Vade Tarihi"), QStringLiteral("Tutar")});
        // Cells show formatted text but carry the real date or amount under Qt::UserRole. The
        // model owns the items once the row is appended.
        const auto add = [&](const QString& kind, const QDate& due, Money amount) {
            auto* k = new QStandardItem(kind);
            auto* d = new QStandardItem(formatDate(due));
            d->setData(due, Qt::UserRole);
            auto* t = new QStandardItem(amount.toString());
            t->setData(moneyValue(amount), Qt::UserRole);
            model.appendRow({k, d, t});
        };
        add(QStringLiteral("Alınan"), QDate(2026, 1, 31), Money::fromUnits(500));
        add(QStringLiteral("Verilen"), QDate(2026, 2, 28), Money::fromRaw(3000500));
        QString error;
        const QString file = path(QStringLiteral("cekler.xlsx"));
        // {2, 0} picks the columns and their order: the amount becomes A, the kind becomes B, and
        // the due date is left out, so C1 must not exist.
        QVERIFY2(writeGridXlsx(model, file, &error, {2, 0}, Qt::UserRole), qPrintable(error));
        const auto cells = test::xlsxCells(file);
        QCOMPARE(cells.value(QStringLiteral("A1")).text, QStringLiteral("Tutar"));
        QCOMPARE(cells.value(QStringLiteral("B1")).text, QStringLiteral("Çek Türü"));
        // Raw 3000500 is 300,05. It arrives as a number because the value is taken from
        // Qt::UserRole, not from the text shown.
        QCOMPARE(cells.value(QStringLiteral("A3")).text.toDouble(), 300.05);
        QVERIFY(cells.value(QStringLiteral("A3")).number);
        // The kind has nothing stored under that role, so its display text must be used.
        QCOMPARE(cells.value(QStringLiteral("B2")).text, QStringLiteral("Alınan"));
        QVERIFY(!cells.contains(QStringLiteral("C1")));
    }

    void excelExportAddsTheExtensionToTheNameAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("bare name") << QStringLiteral("cekler") << QStringLiteral("cekler.xlsx");
        // The extension is added even when it was typed, so the name ends in it twice.
        QTest::newRow("typed with extension") << QStringLiteral("ekstre.xlsx") << QStringLiteral("ekstre.xlsx.xlsx");
    }

    void excelExportAddsTheExtensionToTheNameAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFile::remove(path(written)); // another test writes the same name
        test::FakePlatform fake;
        QStandardItemModel model(1, 1);
        model.setHorizontalHeaderLabels({QStringLiteral("Açıklama")});
        model.setItem(0, 0, new QStandardItem(QStringLiteral("İŞÇİLİK")));
        // Queues the answer that the fake save dialog gives, so it must be set before the export
        // runs.
        fake.dialogs.saveAnswers.push_back(path(typed));
        QCOMPARE(exportGridToExcel(fake.platform(), model), path(written));
        QCOMPARE(test::xlsxCells(path(written)).value(QStringLiteral("A2")).text, QStringLiteral("İŞÇİLİK"));
        QCOMPARE(fake.dialogs.asked, QStringList {QStringLiteral("Excel'e Aktar")});
        // No question was announced. A file left over from another test would bring one up, which
        // is why it is removed first.
        QVERIFY(fake.problems().isEmpty());
    }

    // The name is asked about with ".xlsx" added, as it will be written.
    void excelExportAsksBeforeReplacing()
    {
        test::FakePlatform fake;
        QStandardItemModel model(1, 1);
        model.setHorizontalHeaderLabels({QStringLiteral("Açıklama")});
        const QString file = path(QStringLiteral("ikinci.xlsx"));
        {
            // The inner block closes the file, so its bytes are written before the export looks at
            // it.
            QFile earlier(file);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("ESKİ");
        }
        const QString question = QStringLiteral("%1 dosyası zaten var.\nEski dosyanın yerine kaydedilsin mi?")
                                         .arg(QDir::toNativeSeparators(file));
        // First round: the answer is No, so the export returns an empty name and the old five
        // bytes stay ("İ" takes two in UTF-8).
        fake.dialogs.saveAnswers.push_back(path(QStringLiteral("ikinci")));
        fake.messages.expect(question, QStringLiteral("Dosya Var"), MsgIcon::Question, MsgAnswer::No);
        QCOMPARE(exportGridToExcel(fake.platform(), model), QString());
        QCOMPARE(QFileInfo(file).size(), qint64(QByteArray("ESKİ").size()));
        // Second round with the same name and the answer Yes: the path comes back and the old
        // content gives way to a workbook.
        fake.dialogs.saveAnswers.push_back(path(QStringLiteral("ikinci")));
        fake.messages.expect(question, QStringLiteral("Dosya Var"), MsgIcon::Question, MsgAnswer::Yes);
        QCOMPARE(exportGridToExcel(fake.platform(), model), file);
        QCOMPARE(test::xlsxCells(file).value(QStringLiteral("A1")).text, QStringLiteral("Açıklama"));
        QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
    }

    void cancellingTheExcelExportWritesNothing()
    {
        test::FakePlatform fake;
        QStandardItemModel model(1, 1);
        // Other tests have left files here, so the list is compared before and after instead of
        // being expected empty.
        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        // No answer was queued for the dialog, which stands for the user closing it.
        QCOMPARE(exportGridToExcel(fake.platform(), model), QString());
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
    }

    void excelExportFailureIsTold()
    {
        test::FakePlatform fake;
        QStandardItemModel model(1, 1);
        // The folder doesn't exist, so writing fails. The message has to show the name with
        // ".xlsx" added, not as typed, and the export returns an empty name as it does after a
        // cancel.
        const QString target = path(QStringLiteral("yok/liste"));
        fake.dialogs.saveAnswers.push_back(target);
        fake.messages.expect(QStringLiteral("Dosya kaydedilemedi: %1.xlsx\nKlasörün var olduğunu, dosyanın başka bir "
                                            "programda açık olmadığını ve bu klasöre yazma izniniz olduğunu "
                                            "denetleyiniz.")
                                     .arg(target),
                             QStringLiteral("Hata"), MsgIcon::Error);
        QCOMPARE(exportGridToExcel(fake.platform(), model), QString());
        QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(ExportTest)
#include "tst_export.moc"
