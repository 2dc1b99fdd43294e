/*
 * Drives the print preview window through a fake platform, which answers its dialogs, takes its
 * messages and holds the clock, and checks what the window shows, saves and prints. A test builds
 * its own platform and window and hands a report with its rows to preview(). It then presses
 * buttons by object name and reads the outcome from the page label, the laid-out document or the
 * file written. The files go to one temporary folder that lives as long as the test object, so
 * tests sharing it use different names or remove the earlier file. Expected messages and dialog
 * answers are queued before the call that needs them.
 */
#include "ReadBack.h"
#include "SampleReport.h"

#include "base/format/RunFormats.h"
#include "core/report/Layout.h"
#include "core/report/PageView.h"
#include "core/report/PreviewWindow.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kv;
using namespace kv::report;
using kv::test::TurkishWord;

namespace {

// A print dialog that sends the job to a PDF file, with an optional page range.
class PdfPrinters final : public PrinterService {
public:
    // Read anew at each print, so one object can serve several jobs if this is changed in between.
    QString file;
    // Pages count from 1 here, so 0 means that no range is set and the whole job is printed.
    int from = 0;
    int to = 0;
    QStringList printers() const override { return {QStringLiteral("PDF")}; }
    // Returning true stands for the user pressing Print; no dialog opens and the parent window is
    // ignored.
    bool choosePrinter(QPrinter& printer, QWidget*) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        if (from > 0) {
            // QPrinter keeps the mode and the bounds apart, so both are set. From 2 to 2 asks for
            // the second page alone.
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        return true;
    }
};

// The sample list without the page count in its footer, so that its pages can follow one
// another into the preview.
Report numberedPagesOnly()
{
    Report r = test::sampleReport();
    Band& footer = r.band(BandKind::PageFooter);
    // The old text holds the total number of pages. Left in place, it would keep the first page
    // back until the last one is laid out.
    footer.clear();
    footer.add(pageText(QStringLiteral("Sayfa [PAGE#]")).at(0, 1, 50, 4));
    return r;
}

// Two laid-out pages print the same: the same things at the same places.
bool samePage(const Page& a, const Page& b)
{
    // Comparing the sizes first also keeps the index into b within its range.
    if (a.size() != b.size()) return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].kind != b[i].kind || a[i].rect != b[i].rect || a[i].text != b[i].text || a[i].style != b[i].style)
            return false;
    return true;
}

// A rough measure of how much is drawn: it looks at every second pixel in both directions, about a
// quarter of the image, and counts those with a grey level under 100 of 255.
int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (qGray(image.pixel(x, y)) < 100) ++dark;
    return dark;
}

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private:
    // Deleted with everything in it when the test object goes.
    QTemporaryDir dir_;

    // Searches all descendants of the window. An unknown name gives null, which the callers use
    // directly, so these names have to change together with the window's.
    static QPushButton* button(PreviewWindow& w, const char* name)
    {
        return w.findChild<QPushButton*>(QLatin1String(name));
    }
    // The label tells the shown page, counted from 1, and the page count, with a "+" while more
    // pages are still due.
    static QString pageLabel(PreviewWindow& w) { return w.findChild<QLabel*>(QStringLiteral("lbl_sayfa"))->text(); }

private slots:
    void initTestCase()
    {
        // Set before any report is laid out, because amounts take the symbol when they are
        // formatted.
        RunFormats::setCurrencySymbol(QStringLiteral("₺"));
        // A failure here makes Qt Test skip all the test functions, as they would have no folder
        // to write to.
        QVERIFY(dir_.isValid());
    }

    void navigatesThePages()
    {
        test::FakePlatform fake;
        PreviewWindow w(fake.platform());
        w.preview(test::sampleReport(), test::sampleRows(100));
        const int pages = w.pageCount();
        // The steps below need a third page: with three pages the clicks go to index 1, 2, 1 and
        // 0, and showPage(2) still has a page to show.
        QVERIFY(pages >= 3);
        QCOMPARE(w.windowTitle(), QStringLiteral("Baskı Önizleme - Müşteri Listesi"));
        QCOMPARE(pageLabel(w), QStringLiteral("Sayfa 1 / %1").arg(pages));
        QVERIFY(!button(w, "btn_onceki")->isEnabled() && !button(w, "btn_ilk")->isEnabled());
        // The print date comes from the platform's clock.
        QVERIFY(w.document().texts(0).contains(QStringLiteral("16.12.2026 10:00:00")));

        // Made after preview(), so that only the page changes caused by the clicks are counted.
        QSignalSpy changed(&w, &PreviewWindow::pageChanged);
        button(w, "btn_sonraki")->click();
        QCOMPARE(w.currentPage(), 1);
        QCOMPARE(pageLabel(w), QStringLiteral("Sayfa 2 / %1").arg(pages));
        button(w, "btn_son")->click();
        QCOMPARE(w.currentPage(), pages - 1);
        QVERIFY(!button(w, "btn_sonraki")->isEnabled() && !button(w, "btn_son")->isEnabled());
        button(w, "btn_onceki")->click();
        QCOMPARE(w.currentPage(), pages - 2);
        button(w, "btn_ilk")->click();
        QCOMPARE(w.currentPage(), 0);
        QCOMPARE(changed.count(), 4);
        // A page outside the document is brought to the nearest end: with 3 pages, 10 gives index
        // 2 and -3 gives index 0.
        w.showPage(pages + 7);
        QCOMPARE(w.currentPage(), pages - 1);
        w.showPage(-3);
        QCOMPARE(w.currentPage(), 0);

        // A new report replaces the old one and starts again at its first page.
        w.showPage(2);
        w.preview(test::sampleReport(), test::sampleRows(0));
        QCOMPARE(w.currentPage(), 0);
        // A list without rows still has one page.
        QCOMPARE(pageLabel(w), QStringLiteral("Sayfa 1 / 1"));
        QVERIFY(!button(w, "btn_sonraki")->isEnabled());
    }

    void showsTheFirstPageWhileTheRestFollow()
    {
        test::FakePlatform fake;
        const Report report = numberedPagesOnly();
        const auto rows = test::sampleRows(3000, 7);
        // The reference for the comparison below: the same report, rows and clock time, laid out
        // in one go.
        const Document whole = layoutReport(report, rows, fake.clock.now());
        const int pages = whole.pageCount();
        QVERIFY(pages > 60);

        PreviewWindow w(fake.platform());
        w.preview(report, rows);
        // One page at once; the count so far is marked as still growing.
        QCOMPARE(pageLabel(w), QStringLiteral("Sayfa 1 / 1+"));
        // Only one page exists so far, but both buttons must work because more are due.
        QVERIFY(button(w, "btn_sonraki")->isEnabled() && button(w, "btn_son")->isEnabled());
        button(w, "btn_sonraki")->click(); // the next page is laid out when asked for
        QCOMPARE(w.currentPage(), 1);
        QCOMPARE(pageLabel(w), QStringLiteral("Sayfa 2 / 2+"));
        // The rest comes between the window's events.
        fake.clock.advance(0);
        // The "+" is gone now that the count is final, and the user stays on the second page while
        // the others are added.
        QCOMPARE(pageLabel(w), QStringLiteral("Sayfa 2 / %1").arg(pages));
        // The last page carries its own number, so the numbering ran on across the separately
        // laid-out pages.
        QVERIFY(!w.document().texts(pages - 1).filter(QStringLiteral("Sayfa %1").arg(pages)).isEmpty());
        // Pages made piece by piece must equal those made in one go; on failure the message gives
        // the index of the page that differs.
        for (int p = 0; p < pages; ++p)
            QVERIFY2(samePage(w.document().pages[p], whole.pages[p]), qPrintable(QString::number(p)));

        // The last page, a save and a print each get every page without waiting for the events.
        w.preview(report, rows);
        // The new preview has pages still due, and this click has to finish them before it can
        // tell which page is the last.
        button(w, "btn_son")->click();
        QCOMPARE(w.currentPage(), pages - 1);
        // One arg() fills both marks, so 70 pages would read "Sayfa 70 / 70".
        QCOMPARE(pageLabel(w), QStringLiteral("Sayfa %1 / %1").arg(pages));
        // Starts over, since the click above completed the document and the save must meet an
        // unfinished one.
        w.preview(report, rows);
        const QString file = dir_.filePath(QStringLiteral("hepsi.pdf"));
        QVERIFY(w.saveAs(file, ExportFormat::Pdf));
        // The text read back has one form feed for each page, so counting them counts the pages.
        QCOMPARE(test::pdfText(file).count(QChar(u'\f')), pages);

        // A report shown in its place is not added to by the pages still due from the first.
        w.preview(report, rows);
        // Follows at once, with no clock step in between, so the first report's remaining pages
        // are still waiting when it is replaced.
        w.preview(report, test::sampleRows(3));
        fake.clock.advance(0);
        QCOMPARE(pageLabel(w), QStringLiteral("Sayfa 1 / 1"));
        QCOMPARE(w.pageCount(), 1);
        QVERIFY(fake.problems().isEmpty());
    }

    void aPageCountWaitsForTheLastPage()
    {
        // The sample's footer shows "page / pages": its first page can only show the count.
        test::FakePlatform fake;
        PreviewWindow w(fake.platform());
        w.preview(test::sampleReport(), test::sampleRows(300));
        // No clock step comes before this check: the count must be final as soon as preview()
        // returns.
        QVERIFY(!pageLabel(w).endsWith(QLatin1Char('+')));
        // Takes the last word of the label, such as "12" from "Sayfa 1 / 12". A "+" left on it
        // would make toInt() give 0 and fail the next check.
        const QString pages = pageLabel(w).section(QLatin1Char(' '), -1);
        QVERIFY(pages.toInt() > 3);
        QVERIFY(w.document().texts(0).contains(QStringLiteral("1 / ") + pages));
    }

    void paintsTheShownPageAtTheZoom()
    {
        test::FakePlatform fake;
        PreviewWindow w(fake.platform());
        w.preview(test::sampleReport(), test::sampleRows(100));
        auto* view = w.findChild<PageView*>(QStringLiteral("pageView"));
        QVERIFY(view);

        w.setZoom(PreviewWindow::Zoom::Percent, 100);
        const int width100 = view->width();
        // The sheet is 210 mm wide and 25.4 mm make an inch. At 96 dots per inch that is 793.7,
        // rounded to 794 pixels, plus the desk margin on both sides.
        QCOMPARE(width100, qRound(210 * w.logicalDpiX() / 25.4) + 2 * PageView::Desk);
        w.setZoom(PreviewWindow::Zoom::Percent, 200);
        // The margin does not grow with the zoom. Doubling the first width counts it four times
        // instead of twice, so two margins are added back; the 2 pixels allow for rounding, such
        // as 1587 against 2 × 794.
        QVERIFY(qAbs(view->width() - 2 * width100 + 2 * PageView::Desk) <= 2);

        w.setZoom(PreviewWindow::Zoom::Percent, 100);
        // grab() paints the widget into an image even though the window has not been shown yet.
        const QImage first = view->grab().toImage();
        w.showPage(w.pageCount() - 1);
        const QImage last = view->grab().toImage();
        QVERIFY(darkPixels(first) > 1000); // text and rules drawn
        QVERIFY(first != last);

        // The fitting zooms depend on the size of the window, so it gets one and is shown first.
        w.resize(800, 600);
        w.show();
        w.setZoom(PreviewWindow::Zoom::FitPage);
        QVERIFY(view->height() <= 600);
        w.setZoom(PreviewWindow::Zoom::FitWidth);
        // The zoom is not set again: the view must widen by itself. Resizing may take effect only
        // through later events, so the check is retried.
        w.resize(1000, 600);
        QTRY_VERIFY(view->width() > 900); // follows the window
    }

    void savesInTheFormatChosen_data()
    {
        // The name typed in the dialog, the file type chosen there and the name expected on disk.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        // A name without an extension gets the one of the chosen file type.
        QTest::newRow("word by filter") << QStringLiteral("liste") << QStringLiteral("Word Dosyası (*.docx)")
                                        << QStringLiteral("liste.docx");
        QTest::newRow("excel by filter") << QStringLiteral("liste") << QStringLiteral("Excel Dosyası (*.xlsx)")
                                         << QStringLiteral("liste.xlsx");
        QTest::newRow("rtf by filter") << QStringLiteral("liste") << QStringLiteral("RTF Dosyası (*.rtf)")
                                       << QStringLiteral("liste.rtf");
        // An extension that was typed wins over the chosen file type, so this stays a PDF.
        QTest::newRow("name decides") << QStringLiteral("rapor.pdf") << QStringLiteral("Excel Dosyası (*.xlsx)")
                                      << QStringLiteral("rapor.pdf");
        QTest::newRow("pdf when nothing says") << QStringLiteral("rapor") << QString() << QStringLiteral("rapor.pdf");
    }

    void savesInTheFormatChosen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        // A file left by an earlier row would also bring up the question about replacing it, which
        // is not expected here.
        QFile::remove(dir_.filePath(written)); // two rows write the same name
        test::FakePlatform fake;
        PreviewWindow w(fake.platform());
        w.preview(test::sampleReport(), test::sampleRows(5));
        // Queued before the click, because the click runs the dialog and the save before it
        // returns.
        fake.dialogs.saveAnswers.push_back(dir_.filePath(typed));
        fake.dialogs.saveFilterAnswer = filter;
        button(w, "btn_kaydet")->click();
        QCOMPARE(fake.dialogs.asked, QStringList {QStringLiteral("Farklı Kaydet")});
        const QString file = dir_.filePath(written);
        QVERIFY(QFile::exists(file));
        // The suffix picks the reader, and a word from the sample rows has to come back from each
        // format.
        const QString suffix = QFileInfo(file).suffix();
        if (suffix == QLatin1String("pdf")) QVERIFY(test::pdfText(file).contains(TurkishWord));
        if (suffix == QLatin1String("docx")) QVERIFY(test::docxText(file).contains(TurkishWord));
        if (suffix == QLatin1String("rtf")) QVERIFY(test::rtfText(file).contains(TurkishWord));
        // The workbook is checked by cell, so the word must also stand in the right row and
        // column.
        if (suffix == QLatin1String("xlsx"))
            QCOMPARE(test::xlsxCells(file).value(QStringLiteral("D2")).text, TurkishWord);
        QVERIFY(fake.problems().isEmpty());
    }

    // A file already there is replaced only on "Evet", asked on the name as it will be written
    // (the extension added): "Hayır", the default, opens the dialog again.
    void savingAgainAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        // Only "tekrar" is typed while "tekrar.pdf" exists, so a check on the typed name alone
        // would find nothing to ask about.
        QTest::newRow("extension added") << QStringLiteral("tekrar") << QStringLiteral("PDF Dosyası (*.pdf)")
                                         << QStringLiteral("tekrar.pdf");
        QTest::newRow("extension typed") << QStringLiteral("tekrar.rtf") << QString() << QStringLiteral("tekrar.rtf");
    }

    void savingAgainAsksBeforeReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        const QString file = dir_.filePath(written);
        // The message shows the path with the platform's own separators, so the expected text is
        // built the same way.
        const auto question = [&] {
            return QStringLiteral("%1 dosyası zaten var.\nEski dosyanın yerine kaydedilsin mi?")
                    .arg(QDir::toNativeSeparators(file));
        };
        {
            // The block closes the file before the window tries to replace it; an open file can
            // block that on some systems.
            QFile earlier(file);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("ESKİ");
        }
        test::FakePlatform fake;
        fake.dialogs.saveFilterAnswer = filter;
        PreviewWindow w(fake.platform());
        w.preview(test::sampleReport(), test::sampleRows(5));

        // "Hayır": back to the dialog, which is cancelled; the earlier file stays.
        fake.dialogs.saveAnswers.push_back(dir_.filePath(typed));
        // One dialog answer is queued. After "Hayır" the dialog opens again, finds no answer and
        // counts as cancelled, so save() returns an empty name and two dialogs were asked.
        fake.messages.expect(question(), QStringLiteral("Dosya Var"), MsgIcon::Question, MsgAnswer::No);
        QCOMPARE(w.save(), QString());
        QCOMPARE(fake.dialogs.asked.size(), 2);
        QFile kept(file);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("ESKİ"));
        // Closed before the second save, which has to replace this file.
        kept.close();
        QCOMPARE(fake.messages.defaultsOf(question()), QList<MsgAnswer> {MsgAnswer::No});

        // "Evet": replaced.
        fake.dialogs.saveAnswers.push_back(dir_.filePath(typed));
        fake.messages.expect(question(), QStringLiteral("Dosya Var"), MsgIcon::Question, MsgAnswer::Yes);
        QCOMPARE(w.save(), file);
        // The earlier content is 5 bytes in UTF-8, so a size over 100 shows that a real report
        // took its place.
        QVERIFY(QFileInfo(file).size() > 100);
        QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
    }

    void cancelledOrFailedSaves()
    {
        test::FakePlatform fake;
        PreviewWindow w(fake.platform());
        w.preview(test::sampleReport(), test::sampleRows(5));
        QCOMPARE(w.save(), QString()); // cancelled: nothing written, nothing said

        // The subfolder "yok" was never created, so the file cannot be opened for writing.
        const QString target = dir_.filePath(QStringLiteral("yok/rapor.pdf"));
        fake.dialogs.saveAnswers.push_back(target);
        fake.messages.expect(QStringLiteral("Dosya kaydedilemedi: %1\nKlasörün var olduğunu, dosyanın başka bir "
                                            "programda açık olmadığını ve bu klasöre yazma izniniz olduğunu "
                                            "denetleyiniz.")
                                     .arg(target),
                             QStringLiteral("Kaydetme Hatası"), MsgIcon::Error);
        // A failed save returns the same empty name as a cancelled one; only the message tells
        // them apart.
        QCOMPARE(w.save(), QString());
        QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
    }

    void printingGoesThroughThePrintDialog()
    {
        test::FakePlatform fake;
        PreviewWindow w(fake.platform());
        w.preview(test::sampleReport(), test::sampleRows(100));

        // With no printer installed, the window must say so and leave the print dialog closed.
        fake.printers.names.clear();
        fake.messages.expect(test::NoPrinterReport, QStringLiteral("Yazıcı Uyarısı"), MsgIcon::Information);
        button(w, "btn_yazdir")->click();
        QCOMPARE(fake.printers.printDialogs, 0);

        // With a printer present the dialog does open, and print() returns false when it is
        // cancelled.
        fake.printers.names = QStringList {QStringLiteral("Test Yazıcısı")};
        QVERIFY(!w.print()); // dialog cancelled
        QCOMPARE(fake.printers.printDialogs, 1);
        QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
    }

    void printsEveryPageOrTheChosenRange()
    {
        test::FakePlatform fake;
        PdfPrinters pdf;
        // The services are given by position; the one for printing is the PDF printer above and
        // the others are the fake's.
        Platform platform {fake.messages, fake.dialogs,   pdf,       fake.clock, fake.launcher,
                           fake.sound,    fake.clipboard, fake.modal};
        PreviewWindow w(platform);
        w.preview(test::sampleReport(), test::sampleRows(100));
        const int pages = w.pageCount();

        pdf.file = dir_.filePath(QStringLiteral("baski.pdf"));
        QVERIFY(w.print());
        const QString all = test::pdfText(pdf.file);
        QCOMPARE(all.count(QChar(u'\f')), pages);
        QVERIFY(all.contains(TurkishWord));

        pdf.file = dir_.filePath(QStringLiteral("sayfa2.pdf"));
        pdf.from = pdf.to = 2;
        QVERIFY(w.print());
        const QString second = test::pdfText(pdf.file);
        QCOMPARE(second.count(QChar(u'\f')), 1);
        // A page printed alone keeps its number and the full page count. The spaces are optional
        // because reading text back from a PDF may change them.
        QVERIFY(second.contains(QRegularExpression(QStringLiteral("2\\s*/\\s*%1").arg(pages))));
        QVERIFY(fake.problems().isEmpty());
    }

    void closingTellsTheCaller()
    {
        test::FakePlatform fake;
        PreviewWindow w(fake.platform());
        w.preview(test::sampleReport(), test::sampleRows(2));
        w.show();
        QSignalSpy closed(&w, &PreviewWindow::closed);
        button(w, "btn_kapat")->click();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!w.isVisible());
    }

    // The window stays for the next preview, but a closed one lets its report go: the rows
    // and the pages of a long list are hundreds of megabytes. The next preview works as new.
    void closingLetsTheReportGo()
    {
        test::FakePlatform fake;
        PreviewWindow w(fake.platform());
        // Watches the rows without keeping them alive.
        std::weak_ptr<const ReportData> rows;
        {
            auto many = test::sampleRows(400);
            // Taken before the move below, which leaves the local pointer empty and the window as
            // the owner.
            rows = many;
            w.preview(test::sampleReport(), std::move(many));
        }
        w.show();
        QVERIFY(w.pageCount() > 1);
        button(w, "btn_kapat")->click();
        // Expires only when the last owner has let go, so no copy of the pointer may remain in the
        // closed window.
        QVERIFY(rows.expired());
        QCOMPARE(w.pageCount(), 0);

        w.preview(test::sampleReport(), test::sampleRows(3));
        w.show();
        QCOMPARE(w.pageCount(), 1);
        QVERIFY(w.document().texts(0).contains(QStringLiteral("Müşteri Listesi")));
    }
};

// The windows need a full QApplication, which this macro creates. The moc include follows because
// a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(PreviewTest)
#include "tst_preview.moc"
