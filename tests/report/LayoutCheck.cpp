/*
 * Goes through a laid-out document page by page and returns a message in Turkish for each flaw
 * found. Every item is first held against the printable area; texts are then split into lines, and
 * each line that is not blank becomes an Ink, a rectangle as wide as its measured letters. Once a
 * page's items are done, its inks are compared pair by pair for closeness, and captions with the
 * values beside them for height. Inks and captions start empty on each page, so texts on different
 * pages are never compared.
 */
#include "LayoutCheck.h"

#include "core/report/TextMeasure.h"

namespace kv::test {

using namespace report;

namespace {

// One printed line of a text item, narrowed to its letters, with what the later comparisons need
// to know about the item it came from.
struct Ink {
    QRectF rect;
    QString text;
    bool underlined = false;
    QRectF box; // the item's own box
    bool first = false; // the item's first line
};

} // namespace

QStringList layoutProblems(const Document& doc, double gapMm)
{
    TextMeasure measure;
    // Runs parallel to doc.styles, so item.style serves as the index into both.
    QList<int> styleOf;
    for (const TextStyle& style : doc.styles) styleOf << measure.styleIndex(style);
    QStringList problems;
    const PageSetup& page = doc.pageSetup;
    const QRectF printable(page.left(), page.top(), page.contentWidth(), page.contentHeight());
    for (int p = 0; p < doc.pageCount(); ++p) {
        QList<Ink> inks;
        QList<Ink> captions; // the first line of texts that end in ':'
        for (const PageItem& item : doc.pages[p]) {
            // A rectangle with negative width or height would have its sides swapped and upset the
            // margin checks; normalized() puts them in order.
            const QRectF inside = item.rect.normalized();
            if (inside.left() < printable.left() - 0.01 || inside.right() > printable.right() + 0.01 ||
                inside.top() < printable.top() - 0.01 || inside.bottom() > printable.bottom() + 0.01)
                problems << QStringLiteral("sayfa %1, sayfa dışında: %2")
                                    .arg(p + 1)
                                    .arg(item.text.isEmpty() ? QStringLiteral("çizgi %1,%2 %3x%4")
                                                                       .arg(inside.left())
                                                                       .arg(inside.top())
                                                                       .arg(inside.width())
                                                                       .arg(inside.height())
                                                             : item.text);
            // Drawn lines and empty texts are done here: only the margins matter for them.
            if (item.kind != PageItem::Kind::Text || item.text.isEmpty()) continue;
            if (item.clip) problems << QStringLiteral("sayfa %1, kesik: %2").arg(p + 1).arg(item.text);
            if (item.brokenWord)
                problems << QStringLiteral("sayfa %1, sözcüğün ortasından bölünmüş: %2").arg(p + 1).arg(item.text);
            const QStringList lines = item.text.split(QLatin1Char('\n'));
            const QList<QRectF> rects = doc.lineRects(item);
            const Qt::Alignment align = doc.styles[item.style].align;
            for (int i = 0; i < lines.size() && i < rects.size(); ++i) {
                // Blank lines leave no ink. If the first line is blank, the item has no ink marked
                // first and gives no caption.
                if (lines[i].trimmed().isEmpty()) continue;
                const double width = measure.quickWidth(styleOf[item.style], lines[i]);
                const QRectF& line = rects[i];
                if (width > line.width() + 0.05 && !item.clip)
                    problems << QStringLiteral("sayfa %1, sığmıyor: %2").arg(p + 1).arg(lines[i]);
                // Places the ink as the alignment does: in a line from 20 to 60, letters 10 wide
                // start at 50 when right-aligned, at 35 when centred and otherwise at 20.
                double left = line.left();
                if (align & Qt::AlignRight)
                    left = line.right() - width;
                else if (align & Qt::AlignHCenter)
                    left = line.center().x() - width / 2;
                inks << Ink {QRectF(left, line.top(), width, line.height()), lines[i], doc.styles[item.style].underline,
                             item.rect, i == 0};
                if (i == 0 && item.text.trimmed().endsWith(QLatin1Char(':'))) captions << inks.last();
            }
        }
        for (int a = 0; a < inks.size(); ++a)
            for (int b = a + 1; b < inks.size(); ++b) {
                const QRectF& x = inks[a].rect;
                const QRectF& y = inks[b].rect;
                // Negative when one line is wholly above the other. Lines sharing less than 0.3,
                // such as 10 to 14 and 13.8 to 18, count as separate rows.
                const double sharedHeight = qMin(x.bottom(), y.bottom()) - qMax(x.top(), y.top());
                if (sharedHeight < 0.3) continue;
                // The gap on whichever side there is one, negative on overlap. Ink from 20 to 40
                // and ink from 41.5 on are 1.5 apart: enough for a gapMm of 1, too little if both
                // are underlined.
                const double apart = qMax(y.left() - x.right(), x.left() - y.right());
                const double needed = inks[a].underlined && inks[b].underlined ? 2 * gapMm : gapMm;
                if (apart < needed - 0.01)
                    problems << QStringLiteral("sayfa %1, iç içe: \"%2\" / \"%3\"")
                                        .arg(p + 1)
                                        .arg(inks[a].text, inks[b].text);
            }
        // A value stands level with its caption, not a line below it.
        for (const Ink& caption : captions)
            for (const Ink& value : inks) {
                if (!value.first) continue;
                const double after = value.rect.left() - caption.rect.right();
                const bool beside = after > -0.01 && after < 8;
                // Uses the value's whole box, so that a value printed too low is still matched.
                // With caption ink from 10 to 14, a box from 10 to 20 and value ink from 13 to 17,
                // the centres are 3 apart and it is reported.
                const bool sameRow = value.box.top() < caption.rect.bottom() && value.box.bottom() > caption.rect.top();
                if (beside && sameRow && qAbs(value.rect.center().y() - caption.rect.center().y()) > 0.5)
                    problems << QStringLiteral("sayfa %1, başlığından kaymış: \"%2\" / \"%3\"")
                                        .arg(p + 1)
                                        .arg(caption.text, value.text);
            }
    }
    return problems;
}

} // namespace kv::test
