/*
 * Paints the ribbon icons in code. buttonIcon clears a pixmap, scales the painter to the grid,
 * then lays down the tile, the symbol and the badge in that order, each over the one before. Both
 * drawing helpers work in grid units and leave the pen and brush changed, so each sets its own
 * before it draws.
 */
#include "core/mainwindow/ButtonArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kv {

namespace {

// Every picture is drawn on a 48 x 48 grid and scaled to the pixmap.
constexpr int Grid = 48;
// 96 / 48 makes one grid unit two pixels, so a pen 3 units wide comes out 6 pixels wide.
constexpr int PixelSize = 96;

void drawSymbol(QPainter& p, Symbol symbol)
{
    const QPen line(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPen thin(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(line);
    // Shapes start as outlines. A case that needs solid parts sets the white brush after drawing
    // its hollow ones, so the order of calls within a case matters.
    p.setBrush(Qt::NoBrush);
    switch (symbol) {
    case Symbol::Person:
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(22, 16), 7, 7);
        // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. 0 to
        // 180 degrees keeps the upper half of the ellipse, so the shoulders end at y = 37, half
        // way down the 22-unit box.
        p.drawChord(QRectF(9, 26, 26, 22), 0, 180 * 16);
        break;
    case Symbol::Box:
        p.drawRect(QRectF(10, 17, 26, 21));
        p.drawLine(QPointF(10, 17), QPointF(16, 10));
        p.drawLine(QPointF(36, 17), QPointF(40, 10));
        p.drawLine(QPointF(16, 10), QPointF(40, 10));
        p.drawLine(QPointF(19, 17), QPointF(19, 26));
        p.drawLine(QPointF(27, 17), QPointF(27, 26));
        break;
    case Symbol::Clipboard:
        p.drawRoundedRect(QRectF(11, 10, 26, 30), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(18, 7, 12, 5));
        p.setPen(thin);
        for (int y : {20, 26, 32}) p.drawLine(QPointF(16, y), QPointF(32, y));
        break;
    case Symbol::Book:
        p.drawRoundedRect(QRectF(12, 9, 24, 31), 2, 2);
        p.drawLine(QPointF(17, 9), QPointF(17, 40));
        p.setPen(thin);
        p.drawLine(QPointF(21, 17), QPointF(31, 17));
        p.drawLine(QPointF(21, 22), QPointF(31, 22));
        break;
    case Symbol::Cash:
        p.drawRoundedRect(QRectF(7, 14, 34, 20), 3, 3);
        p.drawEllipse(QPointF(24, 24), 5, 5);
        p.setPen(thin);
        p.drawLine(QPointF(11, 19), QPointF(13, 19));
        p.drawLine(QPointF(35, 29), QPointF(37, 29));
        break;
    case Symbol::Truck:
        p.drawRect(QRectF(6, 14, 22, 17));
        // The cab starts and ends at x = 28, the right edge of the load box (6 + 22), so that edge
        // serves both and the line can stay open.
        p.drawPolyline(
                QPolygonF({QPointF(28, 19), QPointF(36, 19), QPointF(41, 25), QPointF(41, 31), QPointF(28, 31)}));
        p.setBrush(Qt::white);
        // The wheels reach up to y = 30.5 and so cover a little of the bottom edge at 31.
        p.drawEllipse(QPointF(14, 34), 3.5, 3.5);
        p.drawEllipse(QPointF(35, 34), 3.5, 3.5);
        break;
    case Symbol::Paper: {
        QPainterPath sheet;
        sheet.moveTo(13, 8);
        sheet.lineTo(29, 8);
        // The slanted step from (29, 8) to (36, 15) is the cut corner of the sheet.
        sheet.lineTo(36, 15);
        sheet.lineTo(36, 40);
        sheet.lineTo(13, 40);
        // Draws the left edge, back to the starting point.
        sheet.closeSubpath();
        p.drawPath(sheet);
        p.setPen(thin);
        for (int y : {19, 25, 31}) p.drawLine(QPointF(18, y), QPointF(31, y));
        break;
    }
    case Symbol::Cheque:
        p.drawRect(QRectF(6, 14, 36, 20));
        p.setPen(thin);
        p.drawLine(QPointF(10, 20), QPointF(24, 20));
        p.drawLine(QPointF(10, 28), QPointF(20, 28));
        p.drawPolyline(
                QPolygonF({QPointF(26, 29), QPointF(29, 25), QPointF(32, 29), QPointF(35, 25), QPointF(38, 29)}));
        break;
    case Symbol::Chart:
        p.drawLine(QPointF(9, 39), QPointF(39, 39));
        p.setBrush(Qt::white);
        // Top plus height is 37 for each bar (27 + 10, 19 + 18, 11 + 26), so they stand level; a
        // change to one number needs the opposite change to the other.
        p.drawRect(QRectF(12, 27, 5, 10));
        p.drawRect(QRectF(21, 19, 5, 18));
        p.drawRect(QRectF(30, 11, 5, 26));
        break;
    case Symbol::Calendar:
        p.drawRoundedRect(QRectF(9, 11, 30, 28), 3, 3);
        p.drawLine(QPointF(9, 19), QPointF(39, 19));
        p.drawLine(QPointF(17, 7), QPointF(17, 13));
        p.drawLine(QPointF(31, 7), QPointF(31, 13));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(15, 25, 5, 5));
        break;
    case Symbol::Wrench: {
        // The handle has a thicker pen of its own, so the normal one must be put back before the
        // arc.
        p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 36), QPointF(28, 22));
        p.setPen(line);
        // Runs from -45 through 270 degrees to 225, which leaves the bottom quarter of the circle
        // open.
        p.drawArc(QRectF(24, 8, 16, 16), -45 * 16, 270 * 16);
        break;
    }
    case Symbol::Gear:
        p.drawEllipse(QPointF(24, 24), 9, 9);
        p.drawEllipse(QPointF(24, 24), 3, 3);
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::FlatCap));
        // Eight teeth, 45 degrees apart. Moving the origin to the wheel's centre makes rotate()
        // turn around it, and save/restore keeps the moves and turns from adding up from tooth to
        // tooth.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(24, 24);
            p.rotate(i * 45.0);
            // Upwards is negative y. The tooth runs from 10 to 15 units out, starting at the rim
            // of radius 9, and the flat cap keeps its end square.
            p.drawLine(QPointF(0, -10), QPointF(0, -15));
            p.restore();
        }
        break;
    case Symbol::Building:
        p.drawRect(QRectF(12, 10, 18, 30));
        p.drawRect(QRectF(30, 20, 8, 20));
        p.setPen(thin);
        for (int y : {16, 23, 30})
            for (int x : {17, 24}) p.drawPoint(QPointF(x, y));
        break;
    case Symbol::Disk:
        p.drawRoundedRect(QRectF(9, 9, 30, 30), 3, 3);
        p.drawRect(QRectF(16, 9, 14, 9));
        p.drawRect(QRectF(14, 25, 20, 14));
        break;
    case Symbol::Refresh: {
        // The arcs cover 30 to 180 and 210 to 360 degrees, leaving two gaps of 30 degrees.
        p.drawArc(QRectF(11, 11, 26, 26), 30 * 16, 150 * 16);
        p.drawArc(QRectF(11, 11, 26, 26), 210 * 16, 150 * 16);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(35, 9), QPointF(36, 19), QPointF(27, 16)}));
        // This arrowhead is the first one turned half way round (24, 24): each x and y is 48 minus
        // the other's, as 35, 9 becomes 13, 39. Move both together.
        p.drawPolygon(QPolygonF({QPointF(13, 39), QPointF(12, 29), QPointF(21, 32)}));
        break;
    }
    case Symbol::Question: {
        p.drawEllipse(QPointF(24, 24), 15, 15);
        QPainterPath hook;
        hook.moveTo(19, 19);
        hook.cubicTo(19, 12, 30, 12, 30, 19);
        // Continues from (30, 19), where the first curve ended, down to (24, 28). The brush is
        // still empty here, as drawPath would otherwise fill the hook.
        hook.cubicTo(30, 23, 24, 23, 24, 28);
        p.drawPath(hook);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 33), 1.5, 1.5);
        break;
    }
    case Symbol::Monitor:
        p.drawRoundedRect(QRectF(8, 10, 32, 21), 2, 2);
        p.drawLine(QPointF(24, 31), QPointF(24, 37));
        p.drawLine(QPointF(16, 38), QPointF(32, 38));
        p.setPen(thin);
        p.drawLine(QPointF(16, 24), QPointF(22, 18));
        p.drawLine(QPointF(26, 24), QPointF(32, 18));
        break;
    case Symbol::Info:
        p.drawEllipse(QPointF(24, 24), 15, 15);
        p.drawLine(QPointF(24, 21), QPointF(24, 32));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 15), 1.5, 1.5);
        break;
    case Symbol::Power:
        // From 120 degrees through 300 to 420, which is 60 again: the gap of 60 degrees is centred
        // on the top, where the upright stroke passes through.
        p.drawArc(QRectF(11, 12, 26, 26), 120 * 16, 300 * 16);
        p.drawLine(QPointF(24, 8), QPointF(24, 23));
        break;
    }
}

// A small disc at the bottom right that tells "add", "change", "list" and "search" apart.
void drawBadge(QPainter& p, Badge badge, const QColor& tile)
{
    if (badge == Badge::None) return;
    const QPointF centre(38, 38);
    // A rim in the tile's colour sets the white disc apart from the symbol beneath it. Centre 38
    // plus radius 8 plus half the pen is 47, just the edge of the tile.
    p.setPen(QPen(tile, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 8, 8);
    // The mark is a darker shade of the tile, so it stands out on white and still matches the
    // button.
    p.setPen(QPen(tile.darker(120), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (badge) {
    case Badge::Plus:
        p.drawLine(QPointF(34, 38), QPointF(42, 38));
        p.drawLine(QPointF(38, 34), QPointF(38, 42));
        break;
    case Badge::Pencil:
        p.drawLine(QPointF(34, 42), QPointF(42, 34));
        p.drawLine(QPointF(34, 42), QPointF(33.5, 42.5));
        break;
    case Badge::List:
        for (double y : {35.0, 38.0, 41.0}) p.drawLine(QPointF(34, y), QPointF(42, y));
        break;
    case Badge::Search:
        p.drawEllipse(QPointF(37, 37), 3, 3);
        // The handle starts just outside the lens, whose rim lies near 39.1 on the diagonal (37 +
        // 3 × 0.707).
        p.drawLine(QPointF(39.5, 39.5), QPointF(42, 42));
        break;
    // Already handled by the early return; listed so that the switch names every badge.
    case Badge::None:
        break;
    }
}

} // namespace

QIcon buttonIcon(ButtonPicture picture, const QColor& tile)
{
    QPixmap pixmap(PixelSize, PixelSize);
    // A new pixmap has undefined content, and the corners outside the rounded tile must stay
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The casts keep the fraction should the size change: 72 / 48 has to give 1.5, not 1.
    p.scale(static_cast<double>(PixelSize) / Grid, static_cast<double>(PixelSize) / Grid);
    p.setPen(Qt::NoPen);
    p.setBrush(tile);
    p.drawRoundedRect(QRectF(1, 1, Grid - 2, Grid - 2), 8, 8);
    drawSymbol(p, picture.symbol);
    drawBadge(p, picture.badge, tile);
    // Painting has to be finished before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace kv
