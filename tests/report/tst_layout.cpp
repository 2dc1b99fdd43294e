/*
 * Lays out small reports in memory and checks the resulting pages item by item: which texts are
 * there, where their rectangles lie, where pages break and how boxes grow. A test builds or
 * adjusts a report, usually passes it with its rows and a fixed time to layoutReport, and reads
 * the returned document through its pages, styles and texts. The helpers at the top find row
 * numbers and texts on a page and work out where the footer starts. The last tests also cover the
 * layout checker itself, the reading of a page as text lines and the choice of spreadsheet column
 * titles. The tests share no report or document, only the currency symbol that is set again before
 * each of them.
 */
#include "LayoutCheck.h"
#include "SampleReport.h"

#include "base/format/RunFormats.h"
#include "core/report/ColumnTable.h"
#include "core/report/Layout.h"
#include "core/report/TextFlow.h"

#include <QTest>

using namespace kv;
using namespace kv::report;
using kv::test::sampleReport;
using kv::test::sampleRows;

namespace {

// Fixed so that the printed dates can be compared as literal texts, whatever day the tests run.
const QDateTime Now(QDate(2026, 12, 16), QTime(10, 0, 0));
// The sample's "No" column is 10 mm wide; its numbers print inside the column's gutters.
const double NoWidth = 10.0 - 2 * ColumnTable::Gutter;

// The detail rows' running numbers on a page: the texts of the "No" column.
QList<int> lineNumbersOn(const Document& doc, int page)
{
    // A number alone does not prove that an item is a row number, since the row count in the page
    // header is a bare integer too. Left edge and width must therefore both match the "No" column
    // inside its gutters. Changing that column's place or width in the sample report makes this
    // list come back empty. The numbers keep the order in which the items stand on the page.
    QList<int> out;
    const double left = doc.pageSetup.left();
    for (const PageItem& item : doc.pages[page]) {
        bool ok = false;
        const int n = item.text.toInt(&ok);
        if (ok && qFuzzyCompare(item.rect.left(), left + ColumnTable::Gutter) &&
            qFuzzyCompare(item.rect.width(), NoWidth))
            out << n;
    }
    return out;
}

// Takes the first text item that matches in full, not in part. The pointer leads into the
// document's own page list, so the document must outlive it and stay unchanged; null means no such
// text on that page.
const PageItem* findText(const Document& doc, int page, const QString& text)
{
    for (const PageItem& item : doc.pages[page])
        if (item.kind == PageItem::Kind::Text && item.text == text) return &item;
    return nullptr;
}

// Tells a row number from equal digits elsewhere by the column width alone, without looking at the
// left edge. The result points into the document, as with findText, and is null when the row is on
// another page, which is how the tests notice a row that broke to the wrong page.
const PageItem* findNumber(const Document& doc, int page, int number)
{
    for (const PageItem& item : doc.pages[page])
        if (item.text == QString::number(number) && qFuzzyCompare(item.rect.width(), NoWidth)) return &item;
    return nullptr;
}

// Where the page footer starts on every page of the sample.
double footerTop(const Document& doc, const Report& report)
{
    // The footer is measured up from the bottom margin, not down from the last row. On a page 114
    // high with a bottom margin of 10 and a footer of 5, it would start at 99.
    return doc.pageSetup.height() - doc.pageSetup.bottom() - report.band(BandKind::PageFooter).height();
}

} // namespace

// Qt Test runs the private slots as separate tests. QVERIFY and QCOMPARE leave the current slot
// when they fail, so the size and null checks must stand before the lines that index pages or use
// the pointers.
class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, so the expected amounts with "₺" do not depend
    // on what an earlier test or the machine's settings left behind.
    void init() { RunFormats::setCurrencySymbol(QStringLiteral("₺")); }

    void everyPageCarriesItsHeadersAndFooter()
    {
        const Report report = sampleReport();
        // Enough rows for at least three pages, so that a first, a middle and a last page are all
        // checked.
        const Document doc = layoutReport(report, sampleRows(100), Now);
        QVERIFY(doc.pageCount() >= 3);
        for (int page = 0; page < doc.pageCount(); ++page) {
            const QStringList texts = doc.texts(page);
            QVERIFY2(texts.contains(QStringLiteral("Müşteri Listesi")), qPrintable(QString::number(page)));
            QVERIFY(texts.contains(QStringLiteral("Açıklama"))); // column titles repeat
            QVERIFY(texts.contains(QStringLiteral("Toplam Borç")));
            // The total stands in the header of the first page too, so it must cover all the rows
            // and not just those printed so far: 1 + 2 + ... + 100 is 5050, and 100 times 0,25
            // adds 25.
            QVERIFY(texts.contains(QStringLiteral("5.075,00 ₺"))); // 100 rows of n,25
            QVERIFY(texts.contains(QStringLiteral("100"))); // İşlem Sayısı
            QVERIFY(texts.contains(QStringLiteral("16.12.2026 10:00:00"))); // Rapor Tarihi
            QVERIFY(texts.contains(QStringLiteral("16:12:2026"))); // footer date
            // The first page already shows the final page count, which is known only once all rows
            // have been placed.
            QVERIFY(texts.contains(QStringLiteral("%1 / %2").arg(page + 1).arg(doc.pageCount())));
            QCOMPARE(texts.contains(QStringLiteral("Servis Raporu")), page == 0); // title band
        }
    }

    // Mixes plain and wrapped rows, so that page breaks have to be worked out from real row
    // heights and not from a fixed number of rows per page.
    void rowsRunOnAcrossPagesWithoutOverlappingTheFooter()
    {
        const Report report = sampleReport();
        const Document doc = layoutReport(report, sampleRows(100, 7), Now);
        QList<int> all;
        const double bottom = footerTop(doc, report);
        for (int page = 0; page < doc.pageCount(); ++page) {
            const QList<int> numbers = lineNumbersOn(doc, page);
            QVERIFY(!numbers.isEmpty());
            all += numbers;
            for (const PageItem& item : doc.pages[page]) {
                // Items are told apart by position: what starts at or below the footer's top
                // belongs to the footer, and the rest must end above it. The 0.01 absorbs rounding
                // in the added-up heights.
                if (item.rect.top() >= bottom - 0.01) continue; // the footer itself
                QVERIFY2(item.rect.bottom() <= bottom + 0.01, qPrintable(item.text));
            }
            if (page + 1 < doc.pageCount()) {
                // A page ends only when the next row would not fit above the footer.
                const PageItem* last = findNumber(doc, page, numbers.last());
                // The row after the last one must be the first candidate for the next page, so a
                // row lost at the break shows up here as a null pointer.
                const PageItem* next = findNumber(doc, page + 1, numbers.last() + 1);
                QVERIFY(last && next);
                // The height of the next row is not stored in the document. It is taken as the
                // distance from the row's top to the first rule below it, which is drawn along the
                // row's bottom edge.
                const PageItem* nextRule = nullptr;
                for (const PageItem& item : doc.pages[page + 1])
                    if (item.kind == PageItem::Kind::Line && item.rect.top() > next->rect.top()) {
                        nextRule = &item;
                        break;
                    }
                QVERIFY(nextRule);
                const double nextHeight = nextRule->rect.top() - next->rect.top();
                // With the footer at 272, a last row ending at 270 and a next row of 5 would reach
                // 275, so the break was needed. Had the last row ended at 260, the next would have
                // fitted and this would fail. The 0.5 leaves some slack.
                QVERIFY(last->rect.bottom() + nextHeight > bottom - 0.5);
            }
        }
        QList<int> expected;
        for (int i = 1; i <= 100; ++i) expected << i;
        // Comparing the whole list catches rows that are missing, printed twice or out of order
        // across the breaks.
        QCOMPARE(all, expected);
    }

    void wrappedTextMakesItsRowTaller()
    {
        const Report report = sampleReport();
        const Document doc = layoutReport(report, sampleRows(12, 7), Now);
        const PageItem* long7 = nullptr;
        for (const PageItem& item : doc.pages[0])
            if (item.text.startsWith(QStringLiteral("Ön takım"))) long7 = &item;
        QVERIFY(long7);
        // The layout stores its line breaks in the item's text, so wrapping can be checked without
        // drawing anything.
        QVERIFY(long7->text.count(QLatin1Char('\n')) >= 1);
        QVERIFY(long7->rect.height() > 5);
        // Wrapped on spaces: no word is cut.
        for (const QString& line : long7->text.split(QLatin1Char('\n')))
            QVERIFY2(!line.startsWith(QLatin1Char(' ')) && !line.endsWith(QLatin1Char(' ')), qPrintable(line));
        // Each break must replace exactly one space: joining the lines with spaces has to give
        // back the source value, which would fail if wrapping dropped or added a character.
        QCOMPARE(long7->text.split(QLatin1Char('\n')).join(QLatin1Char(' ')),
                 sampleRows(12, 7)->value(7, QStringLiteral("Aciklama")).toString());

        // Row index 7 is line 8.
        const PageItem* row8 = findNumber(doc, 0, 8);
        // Row heights are read as the distance between the tops of neighbouring rows, so rows 9
        // and 10 are needed to measure the grown row 8 and a plain one after it.
        const PageItem* row9 = findNumber(doc, 0, 9);
        const PageItem* row10 = findNumber(doc, 0, 10);
        QVERIFY(row8 && row9 && row10);
        QCOMPARE(row10->rect.top() - row9->rect.top(), 5.0); // a plain row
        QVERIFY(row9->rect.top() - row8->rect.top() >= long7->rect.height() - 0.01);
        QVERIFY(row9->rect.top() - row8->rect.top() > 5.0);
        // The rule under the grown row moved down with its bottom edge.
        bool ruleUnderGrownRow = false;
        // The bottom of one row is the top of the next, so the rule of row 8 is looked for at the
        // top of row 9. A rule left at the planned height of 5 would cut through the wrapped text.
        for (const PageItem& item : doc.pages[0])
            if (item.kind == PageItem::Kind::Line && qAbs(item.rect.top() - row9->rect.top()) < 0.01)
                ruleUnderGrownRow = true;
        QVERIFY(ruleUnderGrownRow);
    }

    void summaryFollowsTheLastRow()
    {
        const Report report = sampleReport();
        const Document doc = layoutReport(report, sampleRows(30), Now);
        const int last = doc.pageCount() - 1;
        const PageItem* total = findText(doc, last, QStringLiteral("TOPLAM"));
        // Looks for row 30 on the last page only, so the summary must share a page with the last
        // row as well as stand below it.
        const PageItem* lastRow = findNumber(doc, last, 30);
        QVERIFY(total && lastRow);
        QVERIFY(total->rect.top() > lastRow->rect.top());
        // 30 rows of n,25: 465 + 7,5, in the "###.###,##" pattern.
        QVERIFY(doc.texts(last).contains(QStringLiteral("472,5")));
    }

    void emptyDataPrintsOnePageWithHeadersAndFooter()
    {
        const Document doc = layoutReport(sampleReport(), sampleRows(0), Now);
        // Without rows there is no detail band to start a page, yet the report must still come out
        // as one page and not as an empty document.
        QCOMPARE(doc.pageCount(), 1);
        // The list is searched for whole texts, so the "0" of the row count is not satisfied by
        // "0,00 ₺".
        const QStringList texts = doc.texts(0);
        for (const QString& expected : {QStringLiteral("Müşteri Listesi"), QStringLiteral("Servis Raporu"),
                                        QStringLiteral("Açıklama"), QStringLiteral("TOPLAM"), QStringLiteral("0,00 ₺"),
                                        QStringLiteral("0"), QStringLiteral("1 / 1"), QStringLiteral("Vergi No")})
            QVERIFY2(texts.contains(expected), qPrintable(expected));
        // A zero sum under the pattern still reads as an amount.
        QVERIFY(texts.contains(QStringLiteral("0,00")));
    }

    // One report is changed step by step and laid out again after each change. The settings add
    // up, so moving a step changes what the later ones test.
    void bandsShownHiddenAndShrunkAtRunTime()
    {
        Report report = sampleReport();
        report.band(BandKind::Summary).setVisible(false);
        QVERIFY(!layoutReport(report, sampleRows(3), Now).texts(0).contains(QStringLiteral("TOPLAM")));

        // Showing the band again undoes the step before. At a height of 0.5 its texts no longer
        // fit, and they must be left out instead of spilling over what follows.
        report.band(BandKind::Summary).setVisible(true).setHeight(0.5);
        const Document shrunk = layoutReport(report, sampleRows(3), Now);
        QVERIFY(!shrunk.texts(0).contains(QStringLiteral("TOPLAM")));
        QVERIFY(!shrunk.texts(0).contains(QStringLiteral("7,75")));

        // Back at 8 the texts return, so the shrunken layout did not remove them from the report
        // itself.
        report.band(BandKind::Summary).setHeight(8);
        QVERIFY(layoutReport(report, sampleRows(3), Now).texts(0).contains(QStringLiteral("TOPLAM")));

        report.band(BandKind::ColumnHeader).setEveryPage(false);
        const Document firstOnly = layoutReport(report, sampleRows(100), Now);
        QVERIFY(firstOnly.texts(0).contains(QStringLiteral("Açıklama")));
        QVERIFY(!firstOnly.texts(1).contains(QStringLiteral("Açıklama")));

        // The column header setting stays as it was for firstOnly, so the footer is the only
        // difference between the two layouts, and the extra rows on the first page must come from
        // the room it gave up.
        report.band(BandKind::PageFooter).setVisible(false);
        const Document noFooter = layoutReport(report, sampleRows(100), Now);
        QVERIFY(!noFooter.texts(0).contains(QStringLiteral("Vergi No")));
        QVERIFY(lineNumbersOn(noFooter, 0).size() > lineNumbersOn(firstOnly, 0).size());
    }

    // Covers reports without rows on paper of a custom size: the title and footer bands alone must
    // make one page.
    void pageForms()
    {
        Report report(PageSetup::custom(210, 114).margins(10));
        report.band(BandKind::Title).setHeight(20).add(text(QStringLiteral("Ödeme Günü")).at(0, 0, 40, 5));
        report.band(BandKind::PageFooter).setHeight(5).add(pageText(QStringLiteral("Page [Page#]")).at(0, 0, 40, 5));
        const Document doc = layoutReport(report, nullptr, Now);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.pageSetup.width(), 210.0);
        QCOMPARE(doc.pageSetup.height(), 114.0);
        QVERIFY(doc.texts(0).contains(QStringLiteral("Page 1")));
        const PageItem* footer = findText(doc, 0, QStringLiteral("Page 1"));
        // The footer is held to the bottom margin, 114 - 10 = 104, although the title takes only
        // the top 20 and the space between them is empty.
        QCOMPARE(footer->rect.bottom(), 114.0 - 10);

        // The landscape forms give the long side as the width, so A5 is 210 by 148.
        QVERIFY(PageSetup::a4Landscape().landscape());
        QCOMPARE(PageSetup::a5Landscape().width(), 210.0);
        QCOMPARE(PageSetup::a5Landscape().height(), 148.0);
    }

    void nonsenseMarginsAndHugeRowsStillLayOut()
    {
        Report report = sampleReport();
        // These margins add up to far more than the page. They have to be limited so that about 20
        // remain for the content in both directions, otherwise no row could ever be placed.
        report.page().margins(500, -3, 400, 900);
        QVERIFY(report.page().contentWidth() >= 19.99);
        QVERIFY(report.page().contentHeight() >= 19.99);
        QVERIFY(report.page().top() >= 0);
        QVERIFY(layoutReport(report, sampleRows(5), Now).pageCount() >= 1);

        // A row taller than a page goes on a page of its own instead of looping for ever.
        auto rows = sampleRows(3);
        QStringList words;
        for (int i = 0; i < 3000; ++i) words << QStringLiteral("kelime");
        // The sample rows are copied value by value into a new table, because one cell has to
        // differ.
        auto tall = std::make_shared<TableData>(rows->fields());
        for (int r = 0; r < 3; ++r) {
            QList<QVariant> values;
            for (int f = 0; f < rows->fields().size(); ++f) values << rows->value(r, f);
            // Only the second row gets the long text, 3000 words and close to 21000 characters, so
            // that an ordinary row stands before and after it.
            if (r == 1) values[3] = words.join(QLatin1Char(' '));
            tall->addRow(values);
        }
        const Document doc = layoutReport(sampleReport(), tall, Now);
        QVERIFY(doc.pageCount() <= 4);
        // Row 1 stays alone although its page has room left: the tall row starts on a fresh page
        // and does not fill up the rest of this one.
        QCOMPARE(lineNumbersOn(doc, 0), QList<int>({1}));
        QCOMPARE(lineNumbersOn(doc, 1), QList<int>({2}));
    }

    void framesAndRulesFollowAGrowingBand()
    {
        Report report;
        // Items appear on the page in the order they are added here, and the checks below rely on
        // it: 0 is the frame, 1 the vertical rule, 2 the wrapped field and 3 the text tied to the
        // bottom.
        report.band(BandKind::Detail)
                .setHeight(6)
                .add(box(0, 0, 100, 6).stretch())
                .add(vline(50, 0, 6).stretch())
                .add(field(QStringLiteral("Adi")).at(50, 0, 25, 6).wrap())
                .add(text(QStringLiteral("alt")).at(0, 1, 20, 4).toBottom());
        auto rows = std::make_shared<TableData>(QStringList {QStringLiteral("Adi")});
        rows->addRow({QStringLiteral("BİR İKİ ÜÇ DÖRT BEŞ ALTI YEDİ SEKİZ DOKUZ ON")});
        const Document doc = layoutReport(report, rows, Now);
        const Page& page = doc.pages[0];
        QCOMPARE(page.size(), 4);
        const double grown = page[2].rect.height();
        QVERIFY(grown > 6);
        QCOMPARE(page[0].rect.height(), grown); // frame stretched
        QCOMPARE(page[1].rect.height(), grown); // vertical rule stretched
        // If the band grows from 6 to 12, the text moves from 1 to 7 and ends at 11, which leaves
        // the same distance of 1 to the bottom as before.
        QCOMPARE(page[3].rect.top(), page[0].rect.top() + 1 + grown - 6); // kept its distance to the bottom
    }

    void wrappedTextPushesDownWhatStandsBelowIt()
    {
        // The address box spans 20 to 60 across and is planned 4 high. "DOBLO" stands right under
        // it, while "Model" and "Şasi No" lie outside its width and can move only because they
        // share a line with "DOBLO".
        Report report;
        report.band(BandKind::Title)
                .setHeight(13)
                .add(text(QStringLiteral("Adres")).at(0, 0, 20, 4).bold())
                .add(text(QStringLiteral("KIZILTOPRAK MAH. BAĞDAT CAD. ŞAŞKINBAKKAL APT. NO:123/4 D:5 KADIKÖY "
                                         "İSTANBUL"))
                             .at(20, 0, 40, 4)
                             .wrap())
                .add(text(QStringLiteral("Plaka : 34 ABC 12")).at(70, 0, 40, 4))
                .add(text(QStringLiteral("Model")).at(0, 4, 20, 4).bold())
                .add(text(QStringLiteral("DOBLO")).at(20, 4, 40, 4))
                .add(text(QStringLiteral("Şasi No : WDB906")).at(70, 4, 40, 4))
                .add(hline(0, 9, 110))
                .add(text(QStringLiteral("Yapılacak İşlem")).at(0, 9.5, 40, 3.5));
        const Document doc = layoutReport(report, nullptr, Now);
        const Page& page = doc.pages[0];
        QCOMPARE(page.size(), 8);
        // The amount by which the address outgrew its planned 4. An address of 12 gives 8, so the
        // line at 4 moves to 12, the rule from 9 to 17 and the last text from 9.5 to 17.5.
        const double grown = page[1].rect.height() - 4;
        QVERIFY(grown > 4); // the address took three lines or more
        const double top = doc.pageSetup.top();
        QCOMPARE(page[2].rect.top(), top); // beside it: stays
        QCOMPARE(page[4].rect.top(), top + 4 + grown); // below it: pushed down,
        QCOMPARE(page[3].rect.top(), top + 4 + grown); // its caption with it,
        QCOMPARE(page[5].rect.top(), top + 4 + grown); // and the rest of that line
        QCOMPARE(page[6].rect.top(), top + 9 + grown); // then the rule and what follows
        QCOMPARE(page[7].rect.top(), top + 9.5 + grown);
        // The positions above cover single items; this runs the general check over the whole
        // document, and its messages are printed if it finds something.
        const QStringList problems = test::layoutProblems(doc);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void onlyTextsWiderThanTheirBoxAreCut()
    {
        Report report;
        // The same field is placed twice, once plain and once wrapped, so that both treatments of
        // one value can be compared. Two rows give four items: 0 and 1 for the short name, 2 and 3
        // for the long one.
        report.band(BandKind::Detail)
                .setHeight(5)
                .add(field(QStringLiteral("Adi")).at(0, 0, 20, 5))
                .add(field(QStringLiteral("Adi")).at(30, 0, 20, 5).wrap());
        auto rows = std::make_shared<TableData>(QStringList {QStringLiteral("Adi")});
        rows->addRow({QStringLiteral("ALİ")});
        rows->addRow({QStringLiteral("MUSTAFA KEMAL ÇAĞLAYANGİL ÖZTÜRKOĞLU")});
        const Document doc = layoutReport(report, rows, Now);
        const Page& page = doc.pages[0];
        QCOMPARE(page.size(), 4);
        QVERIFY(!page[0].clip); // fits
        QVERIFY(!page[1].clip);
        QVERIFY(page[2].clip); // runs past its box
        QVERIFY(!page[3].clip); // wrapped instead
        QVERIFY(page[3].text.contains(QLatin1Char('\n')));
    }

    // A shrinking text takes the largest size that holds it on one line, and wraps at its
    // smallest only when even that is too wide: it is never cut.
    void shrinkingTextsFitBeforeTheyWrap()
    {
        Report report;
        // The text starts at 9 points and may go down to 6. The three amounts get longer so that
        // they reach the three outcomes in turn: full size, a size in between, and the smallest
        // size with a line break.
        report.band(BandKind::Detail)
                .setHeight(5)
                .add(field(QStringLiteral("Tutar")).at(0, 0, 20, 5).pointSize(9).shrink(6));
        auto rows = std::make_shared<TableData>(QStringList {QStringLiteral("Tutar")});
        rows->addRow({QStringLiteral("1.234,56 ₺")});
        rows->addRow({QStringLiteral("99.999.999,99 ₺")});
        rows->addRow({QStringLiteral("922.337.203.685.477,58 ₺")});
        const Document doc = layoutReport(report, rows, Now);
        const Page& page = doc.pages[0];
        QCOMPARE(page.size(), 3);
        // Items hold only an index into the document's style list. The size chosen for a row is
        // therefore read from its style, and rows shrunk differently need different styles.
        QCOMPARE(doc.styles[page[0].style].pointSize, 9.0);
        const double middle = doc.styles[page[1].style].pointSize;
        QVERIFY2(middle < 9 && middle > 6, qPrintable(QString::number(middle)));
        QCOMPARE(doc.styles[page[2].style].pointSize, 6.0);
        QVERIFY(page[2].text.contains(QLatin1Char('\n')));
        // Two lines do not fit in the planned 5, so the box has to grow even after shrinking.
        QVERIFY(page[2].rect.height() > 5);
        for (const PageItem& item : page) QVERIFY(!item.clip);
        QVERIFY2(test::layoutProblems(doc).isEmpty(), qPrintable(test::layoutProblems(doc).join(QLatin1Char('\n'))));
    }

    // A frame grows with the texts inside it, and a rule drawn beside a caption moves down
    // with its row when a wrapped text above pushes the row down.
    void framesAndRulesKeepToTheirTexts()
    {
        Report report;
        Band& title = report.band(BandKind::Title);
        // The box is not marked to stretch, unlike the one in the growing detail band. It must
        // grow here because a text inside it does.
        title.setHeight(30)
                .add(box(0, 0, 60, 12))
                .add(text(QStringLiteral("ÇOK UZUN BİR FİRMA ADI ŞİMDİ ÜÇ SATIRA SARILIYOR")).at(1, 1, 40, 5).wrap())
                .add(text(QStringLiteral("Sayın")).at(0, 15, 20, 5))
                .add(hline(20, 19, 30));
        const Document doc = layoutReport(report, std::make_shared<NoData>(), Now);
        const Page& page = doc.pages[0];
        QCOMPARE(page.size(), 4);
        const PageItem& frame = page[0];
        const PageItem& name = page[1];
        QVERIFY(name.rect.height() > 5);
        // A frame that stayed 12 high would be crossed by the longer name. The 0.9 asks for a
        // small gap below the text, close to the 1 left above it.
        QVERIFY2(frame.rect.bottom() >= name.rect.bottom() + 0.9,
                 qPrintable(QStringLiteral("%1 %2").arg(frame.rect.bottom()).arg(name.rect.bottom())));
        // The push is measured on the caption, planned at 15, and then required of the rule
        // planned at 19. The rule lies within the caption's height of 15 to 20 and starts where it
        // ends, so the two must keep together.
        const double pushed = page[2].rect.top() - (doc.pageSetup.top() + 15);
        QVERIFY(pushed > 0);
        QCOMPARE(page[3].rect.top(), doc.pageSetup.top() + 19 + pushed);
    }

    // The check finds a title broken inside a word and a value standing a line below its
    // caption.
    void theCheckFindsBrokenTitlesAndSunkenValues()
    {
        // Both faults are set up on purpose. "Miktar" is one word in a box only 8 wide, so it can
        // wrap only inside the word. The address value starts level with its caption, but the
        // boxes are 9 and 4 high, which puts their middles at 14.5 and 12.
        Report report;
        report.band(BandKind::Title)
                .setHeight(20)
                .add(text(QStringLiteral("Miktar")).at(0, 0, 8, 5).wrap())
                .add(text(QStringLiteral("Adres :")).at(0, 10, 15, 4))
                .add(text(QStringLiteral("KADIKÖY")).at(15, 10, 40, 9).wrap());
        const QStringList problems = test::layoutProblems(layoutReport(report, std::make_shared<NoData>(), Now));
        // Exactly two problems, in the order of the items on the page: a third would mean that the
        // check also complains about sound items.
        QCOMPARE(problems.size(), 2);
        QVERIFY(problems[0].contains(QStringLiteral("sözcüğün ortasından bölünmüş")));
        QVERIFY(problems[1].contains(QStringLiteral("başlığından kaymış")));
    }

    void pageLinesReadLeftToRight()
    {
        const Document doc = layoutReport(sampleReport(), sampleRows(3), Now);
        // Joins the items of a printed line with single spaces, from left to right, so a whole row
        // can be compared as one string, including the Turkish letters.
        const QStringList lines = pageLines(doc, 0);
        QVERIFY2(lines.contains(QStringLiteral("1 AHMET YILMAZ çğıİöşüÇĞÖŞÜ 01.12.2026 14:35 1,25 ₺")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.contains(QStringLiteral("No Adı Soyadı Açıklama Tarih Saat Borç")));
    }

    void spreadsheetColumnsTakeTheTitlesAboveThem()
    {
        QList<QString> titles;
        // The titles come from the column header texts and follow the order of the columns across
        // the page.
        for (const SheetColumn& c : sheetColumnsOf(sampleReport())) titles << c.title;
        QCOMPARE(titles, (QList<QString> {QStringLiteral("No"), QStringLiteral("Adı"), QStringLiteral("Soyadı"),
                                          QStringLiteral("Açıklama"), QStringLiteral("Tarih"), QStringLiteral("Saat"),
                                          QStringLiteral("Borç")}));

        // Without column titles of its own, a value takes the header text standing over it,
        // never a heading across the page.
        Report report;
        report.band(BandKind::PageHeader)
                .setHeight(20)
                .add(text(QStringLiteral("İŞ EMRİ LİSTESİ")).at(0, 0, 190, 8))
                .add(text(QStringLiteral("Plaka")).at(0, 10, 30, 5))
                .add(text(QStringLiteral("Km")).at(30, 10, 20, 5).right());
        // The fields are added out of order on purpose: "Km" comes first but stands to the right,
        // so the columns must be sorted by position. The fixed ":" holds no data and must not
        // become a column.
        report.band(BandKind::Detail)
                .setHeight(5)
                .add(field(QStringLiteral("Km")).at(31, 0, 19, 5))
                .add(text(QStringLiteral(":")).at(29, 0, 2, 5))
                .add(field(QStringLiteral("TcNo")).at(0, 0, 29, 5));
        const QList<SheetColumn> columns = sheetColumnsOf(report);
        QCOMPARE(columns.size(), 2);
        // The title comes from the text above and not from the field's name: "TcNo" at 0 to 29
        // lies under "Plaka" at 0 to 30, and "Km" at 31 to 50 under the header at 30 to 50. The
        // heading from 0 to 190 covers both and is passed over.
        QCOMPARE(columns[0].title, QStringLiteral("Plaka"));
        QCOMPARE(columns[1].title, QStringLiteral("Km"));
    }
};

// Supplies main(), which creates the application object and runs the tests. The moc output is
// included after it because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(LayoutTest)
#include "tst_layout.moc"
