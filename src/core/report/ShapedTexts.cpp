#include "core/report/ShapedTexts.h"

#include <QPainter>
#include <QTextLayout>

namespace kv::report {

namespace {

// Texts drawText reworks before shaping, and fonts whose decorations it draws apart.
bool needsDrawText(const QFont& font, const QString& text)
{
    if (font.underline() || font.strikeOut() || font.overline()) return true;
    if (text.front().isSpace() || text.back().isSpace()) return true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x9c || u == '&' || c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return true;
    }
    return false;
}

} // namespace

ShapedTexts::Shape ShapedTexts::shape(QPainter& painter, const QString& text) const
{
    Shape out;
    if (needsDrawText(painter.font(), text) || painter.layoutDirection() == Qt::RightToLeft) {
        out.plain = false;
        return out;
    }
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    // A text too long for one line of that width is not one of ours.
    if (layout.createLine().isValid()) out.plain = false;
    layout.endLayout();
    if (!out.plain) return out;
    out.advance = line.horizontalAdvance();
    out.width = line.naturalTextWidth();
    // drawText's height of a line: its ascent and descent as they are, not rounded up.
    out.height = line.ascent() + line.descent();
    out.runs = layout.glyphRuns();
    return out;
}

void ShapedTexts::draw(QPainter& painter, int fontSlot, const QRectF& rect, int flags, const QString& text)
{
    if (text.isEmpty()) return;
    if (fontSlot >= slots_.size()) slots_.resize(fontSlot + 1);
    QHash<QString, Shape>& shapes = slots_[fontSlot];
    auto it = shapes.constFind(text);
    if (it == shapes.constEnd()) {
        if (shapes.size() >= MaxPerSlot) shapes.clear();
        it = shapes.insert(text, shape(painter, text));
    }
    const Shape& s = *it;
    if (!s.plain) {
        painter.drawText(rect, flags, text);
        return;
    }
    // Where drawText places a single line: centred in height, at its horizontal alignment,
    // cut at the box only when it overflows and the caller allows it. Trailing spaces aside
    // (those texts are drawText's), the natural width and the advance agree.
    const qreal yoff = (rect.height() - s.height) / 2;
    qreal boundsX = 0;
    qreal lineX = 0;
    if (flags & Qt::AlignRight) {
        boundsX = rect.width() - s.width;
        lineX = rect.width() - s.advance;
    } else if (flags & Qt::AlignHCenter) {
        boundsX = (rect.width() - s.width) / 2;
        lineX = (rect.width() - s.advance) / 2;
    }
    const QRectF bounds(rect.x() + boundsX, rect.y() + yoff, s.width, s.height);
    const bool clip = !(flags & Qt::TextDontClip) && !rect.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    // drawText starts its line on the 1/64 pixel grid its glyphs' advances are counted in,
    // cutting (not rounding) what lies between.
    const auto onGrid = [](qreal v) { return static_cast<int>(v * 64) / 64.0; };
    const QPointF origin(onGrid(rect.x() + lineX), onGrid(rect.y() + yoff));
    for (const QGlyphRun& run : s.runs) painter.drawGlyphRun(origin, run);
    if (clip) painter.restore();
}

} // namespace kv::report
