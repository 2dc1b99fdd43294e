/*
 * Rebuilds lines of text from a page's freely placed items. flowOf splits the items into
 * single-line fragments, groups them by height and orders them by their stops; pageLines joins the
 * result as plain text, while paragraphsOf converts it to twips, tab stops and spacing. Nothing is
 * kept between calls.
 */
#include "core/report/TextFlow.h"

#include <algorithm>

namespace kv::report {

namespace {

// The rectangle is needed only for grouping into lines; the fragment itself keeps just its
// horizontal stop.
struct Placed {
    QRectF rect;
    FlowFragment fragment;
};

FlowFragment fragmentOf(const Document& doc, const PageItem& item, const QRectF& line, const QString& text)
{
    FlowFragment f;
    f.text = text;
    f.style = item.style;
    const Qt::Alignment align = doc.styles[item.style].align;
    const double left = line.left() - doc.pageSetup.left();
    if (align & Qt::AlignRight) {
        f.align = Qt::AlignRight;
        f.stop = left + line.width();
    } else if (align & Qt::AlignHCenter) {
        f.align = Qt::AlignHCenter;
        f.stop = left + line.width() / 2;
    } else {
        f.stop = left;
    }
    // A text reaching into the left margin is pulled to 0, as tab positions are not negative here.
    f.stop = qMax(0.0, f.stop);
    return f;
}

} // namespace

QList<FlowLine> flowOf(const Document& doc, int page)
{
    QList<Placed> placed;
    if (page < 0 || page >= doc.pageCount()) return {};
    for (const PageItem& item : doc.pages[page]) {
        if (item.kind != PageItem::Kind::Text || item.text.isEmpty()) continue;
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        const QList<QRectF> rects = doc.lineRects(item);
        for (int i = 0; i < lines.size() && i < rects.size(); ++i)
            if (!lines[i].isEmpty()) placed.append({rects[i], fragmentOf(doc, item, rects[i], lines[i])});
    }
    // Grouping below compares only with the last line, so the texts must come in order of their
    // tops.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.top() < b.rect.top(); });

    QList<FlowLine> out;
    for (const Placed& p : placed) {
        const double middle = p.rect.center().y();
        // A line from 10 to 15 mm takes in a text from 12 to 17, whose middle is 14.5, and then
        // reaches to 17. A text whose middle is at or below that bottom starts a new line.
        if (out.isEmpty() || middle >= out.last().top + out.last().height) {
            out.append(FlowLine {p.rect.top(), p.rect.height(), {}});
        } else {
            FlowLine& line = out.last();
            line.height = qMax(line.height, p.rect.bottom() - line.top);
        }
        out.last().fragments.append(p.fragment);
    }
    for (FlowLine& line : out)
        std::stable_sort(line.fragments.begin(), line.fragments.end(),
                         [](const FlowFragment& a, const FlowFragment& b) { return a.stop < b.stop; });
    return out;
}

QStringList pageLines(const Document& doc, int page)
{
    QStringList out;
    for (const FlowLine& line : flowOf(doc, page)) {
        QStringList parts;
        for (const FlowFragment& f : line.fragments) parts << f.text;
        out << parts.join(QLatin1Char(' '));
    }
    return out;
}

} // namespace kv::report

namespace kv::report {

int toTwips(double mm)
{
    return qRound(mm * 1440.0 / 25.4);
}

QList<FlowParagraph> paragraphsOf(const Document& doc, int page)
{
    QList<FlowParagraph> out;
    // The first line's space is counted from the top margin, where the word processor starts its
    // text.
    double previousBottom = doc.pageSetup.top();
    for (const FlowLine& line : flowOf(doc, page)) {
        FlowParagraph paragraph;
        // Rounded down, so that the lines of a full page never spill onto another.
        paragraph.spaceBefore = qMax(0, static_cast<int>((line.top - previousBottom) * 1440.0 / 25.4));
        paragraph.height = qMax(1, static_cast<int>(line.height * 1440.0 / 25.4));
        previousBottom = line.top + line.height;
        // Below every possible stop, so that a first text centred or right-aligned at 0 still gets
        // its tab.
        int lastStop = -1;
        for (const FlowFragment& f : line.fragments) {
            const int stop = toTwips(f.stop);
            FlowRun run {f.text, f.style, false};
            // 30 twips is about half a millimetre.
            if (paragraph.runs.isEmpty() && f.align == Qt::AlignLeft && stop < 30) {
                // Starts at the margin: no tab needed.
            } else if (stop > lastStop) {
                paragraph.tabs.append({f.align, stop});
                run.tabBefore = true;
            } else {
                // A tab cannot move back or stay in place, so a text whose stop is not past the
                // last one follows after a space.
                run.text.prepend(QLatin1Char(' '));
            }
            lastStop = qMax(lastStop, stop);
            paragraph.runs.append(run);
        }
        out.append(paragraph);
    }
    if (out.isEmpty()) out.append(FlowParagraph {});
    // The break belongs to the first paragraph of each page but page 0, which would otherwise
    // leave a blank sheet in front.
    out.first().pageBreakBefore = page > 0;
    return out;
}

} // namespace kv::report
