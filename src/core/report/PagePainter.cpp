/*
 * Draws pages that are already laid out in millimetres onto any QPainter, given the device's
 * pixels per millimetre. One PagePainter builds the fonts of a document up front and then paints
 * page after page, item by item, remembering the font and text colour last set so that unchanged
 * ones are not set again. That memory holds within one page only, because each page restores the
 * painter's state at its end. printDocument turns the print dialog's range into page indexes and
 * feeds the pages to a printer through paintPages.
 */
#include "core/report/PagePainter.h"

#include "core/report/HeapHold.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPrinter>

namespace kv::report {

namespace {

// Keeps references to the painter and the document, so both must outlive it. The font lists are
// filled from doc.styles at construction; a style added later would have no entry in fontOfStyle_.
class PagePainter {
public:
    PagePainter(QPainter& painter, const Document& doc, double pxPerMm) : p_(painter), doc_(doc), scale_(pxPerMm)
    {
        // A painter without a device counts as 96 dpi. At 96 dpi and 7.56 pixels per millimetre, a
        // 10 point style becomes 10 * 25.4 * 7.56 / 96, about 20 points: twice its size at 3.78.
        const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
        for (const TextStyle& style : doc.styles) {
            QFont font = style.font();
            // Sized in device pixels through the device's own point conversion, so the
            // text keeps its millimetres at any zoom.
            font.setPointSizeF(style.pointSize * 25.4 * scale_ / qMax(1, dpi));
            // Styles that differ only in alignment share one font, and one font switch.
            qsizetype index = fonts_.indexOf(font);
            if (index < 0) {
                fonts_ << font;
                index = fonts_.size() - 1;
            }
            // One entry per style, in the order of doc.styles, so item.style indexes both lists.
            fontOfStyle_ << static_cast<int>(index);
        }
    }

    void paint(const Page& page, QPointF origin)
    {
        origin_ = origin;
        // Each page starts from the painter's own state, as a page of its own would.
        currentFont_ = -1;
        // An invalid colour differs from every valid one, so the first text of the page sets its
        // pen.
        currentColor_ = QColor();
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing);
        p_.setRenderHint(QPainter::TextAntialiasing);
        p_.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const PageItem& item : page) {
            switch (item.kind) {
            case PageItem::Kind::Text:
                paintText(item);
                break;
            case PageItem::Kind::Line:
                paintLine(item);
                break;
            case PageItem::Kind::Rect:
                paintBox(item);
                break;
            case PageItem::Kind::Picture:
                paintPicture(item);
                break;
            }
        }
        p_.restore();
    }

private:
    // With 4 pixels per millimetre and the origin at (12, 12), the point (10, 20) mm lands on (52,
    // 92).
    QPointF toDevice(QPointF mm) const { return origin_ + mm * scale_; }
    QRectF toDevice(const QRectF& mm) const { return QRectF(toDevice(mm.topLeft()), mm.size() * scale_); }
    // A width below one device pixel is raised to one: 0.1 mm at 3 pixels per millimetre would be
    // 0.3. The flat cap ends a line exactly at its end points.
    QPen penOf(double mm, const QColor& color = Qt::black) const
    {
        QPen pen(color, qMax(1.0, mm * scale_));
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    void paintBox(const PageItem& item)
    {
        const QRectF rect = toDevice(item.rect);
        // The fill goes first so that the frame is drawn over it. A fully transparent fill is
        // skipped, and a pen of 0 means no frame.
        if (qAlpha(item.fill) > 0) p_.fillRect(rect, QColor::fromRgba(item.fill));
        if (item.pen > 0) {
            setPen(penOf(item.pen));
            p_.setBrush(Qt::NoBrush);
            p_.drawRect(rect);
        }
    }

    void setPen(const QPen& pen)
    {
        p_.setPen(pen);
        // Shapes and texts share the painter's pen. Forgetting the text colour here makes the next
        // text set its own again; otherwise it would come out in the shape's pen.
        currentColor_ = QColor();
    }

    void paintLine(const PageItem& item)
    {
        setPen(penOf(item.pen));
        // The line is the diagonal of the item's rectangle, so a height of 0 gives a horizontal
        // line and a width of 0 a vertical one.
        p_.drawLine(toDevice(item.rect.topLeft()), toDevice(item.rect.bottomRight()));
    }

    void paintText(const PageItem& item)
    {
        // The text's own background and frame come before the colour check below, since drawing
        // the frame changes the pen.
        paintBox(item);
        const TextStyle& style = doc_.styles[item.style];
        // Every state change costs the PDF writer an operator; most texts share one style.
        const int font = fontOfStyle_[item.style];
        if (font != currentFont_) {
            p_.setFont(fonts_[font]);
            currentFont_ = font;
        }
        if (style.color != currentColor_) {
            p_.setPen(style.color);
            currentColor_ = style.color;
        }
        const Qt::Alignment horizontal = style.align & Qt::AlignHorizontal_Mask;
        // Clipping is dear in the PDF writer: only texts known to overflow are cut.
        const int flags =
                horizontalOf(horizontal) | Qt::AlignVCenter | Qt::TextSingleLine | (item.clip ? 0 : Qt::TextDontClip);
        if (!item.multiLine) {
            p_.drawText(toDevice(doc_.lineRect(item, 0)), flags, item.text);
            return;
        }
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        const QList<QRectF> rects = doc_.lineRects(item);
        // The lines and their rectangles come from separate calls, so the loop ends with the
        // shorter list.
        for (int i = 0; i < lines.size() && i < rects.size(); ++i) {
            const QRectF rect = toDevice(rects[i]);
            // The last line of a justified text is drawn left-aligned at its natural width instead
            // of being stretched.
            const bool lastLine = i == lines.size() - 1;
            if (horizontal == Qt::AlignJustify && !lastLine)
                drawJustified(rect, lines[i]);
            else
                p_.drawText(rect, flags, lines[i]);
        }
    }

    // Reduces an alignment to right, centre or left. Justify ends up as left, which suits single
    // lines and last lines.
    static Qt::Alignment horizontalOf(Qt::Alignment align)
    {
        if (align & Qt::AlignRight) return Qt::AlignRight;
        if (align & Qt::AlignHCenter) return Qt::AlignHCenter;
        return Qt::AlignLeft;
    }

    // Spreads the words so that the line fills rect: words 20, 30 and 20 wide in a width of 100
    // leave 30, so each of the two gaps is 15. A single word, or words wider than rect, are drawn
    // as a plain left-aligned line. The widths come from the painter's current font, so paintText
    // must have set it already.
    void drawJustified(const QRectF& rect, const QString& line)
    {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QFontMetricsF metrics = p_.fontMetrics();
        double used = 0;
        for (const QString& word : words) used += metrics.horizontalAdvance(word);
        const double gap = words.size() > 1 ? (rect.width() - used) / (words.size() - 1) : 0;
        if (words.size() < 2 || gap < 0) {
            p_.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
            return;
        }
        double x = rect.left();
        for (const QString& word : words) {
            const double w = metrics.horizontalAdvance(word);
            // The extra pixel only gives the word room; x moves on by w and gap alone.
            p_.drawText(QRectF(x, rect.top(), w + 1, rect.height()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, word);
            x += w + gap;
        }
    }

    void paintPicture(const PageItem& item)
    {
        const QImage& image = doc_.pictures[item.picture];
        QRectF target = toDevice(item.rect);
        if (item.fit == PictureFit::KeepAspect && !image.isNull()) {
            // The picture is fitted inside the item and centred: 200 x 100 pixels in a 100 x 100
            // target become 100 x 50, with 25 left above and below.
            QSizeF size = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            target = QRectF(target.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        p_.drawImage(target, image);
        if (item.pen > 0) {
            setPen(penOf(item.pen));
            p_.setBrush(Qt::NoBrush);
            // The frame follows the item's whole rectangle, not the shrunken picture.
            p_.drawRect(toDevice(item.rect));
        }
    }

    QPainter& p_;
    const Document& doc_;
    double scale_;
    QPointF origin_;
    QList<QFont> fonts_;
    QList<int> fontOfStyle_;
    int currentFont_ = -1;
    QColor currentColor_;
};

} // namespace

void paintPage(QPainter& painter, const Document& doc, int page, double pxPerMm, QPointF origin)
{
    // A page outside the document, as with an empty one, paints nothing.
    if (page < 0 || page >= doc.pageCount()) return;
    PagePainter(painter, doc, pxPerMm).paint(doc.pages[page], origin);
}

void paintPages(QPainter& painter, const Document& doc, double pxPerMm, int first, int last,
                const std::function<void()>& nextPage)
{
    first = qMax(0, first);
    // For an empty document last becomes -1, so the loop does not run.
    last = qMin(last, doc.pageCount() - 1);
    PagePainter pages(painter, doc, pxPerMm);
    for (int page = first; page <= last; ++page) {
        // Called between pages only: the device must already stand on its first page, and no blank
        // page follows the last.
        if (page > first) nextPage();
        pages.paint(doc.pages[page], {});
    }
}

QPageLayout pageLayoutOf(const PageSetup& page)
{
    // QPageSize gets the upright paper and the orientation turns it: 297 x 210 mm landscape is
    // passed as 210 x 297 plus Landscape.
    const QSizeF portrait(qMin(page.width(), page.height()), qMax(page.width(), page.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       page.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

bool printDocument(QPrinter& printer, const Document& doc)
{
    // Pages count from 1 here, as in the print dialog, and from 0 in paintPages: a range of 3 to 5
    // paints indexes 2 to 4. Without an end page the range runs to the last page.
    int first = 1;
    int last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(1, printer.fromPage());
        last = qMin(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    // Puts the painter's origin at the paper's corner instead of the printable area's, which is
    // where the layout measures from.
    printer.setFullPage(true);
    const HeapHold hold;
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    paintPages(painter, doc, printer.resolution() / 25.4, first - 1, last - 1, [&] { printer.newPage(); });
    return painter.end();
}

} // namespace kv::report
