#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace kv::report {

// Single-line texts drawn as QPainter::drawText(rect, flags, text) draws them, each text
// shaped once per font: a long list prints the same names and amounts again and again, and
// shaping them is most of what drawing text costs. Texts Qt would change before shaping
// (line breaks, tabs, spaces at either end) and fonts with lines through or under the text
// are left to drawText itself. The painter's font must stay that of the same slot between
// calls; a new font takes another slot (or clear()).
class ShapedTexts {
public:
    // flags: one horizontal alignment, Qt::AlignVCenter, Qt::TextSingleLine and optionally
    // Qt::TextDontClip.
    void draw(QPainter& painter, int fontSlot, const QRectF& rect, int flags, const QString& text);
    void clear() { slots_.clear(); }

private:
    struct Shape {
        QList<QGlyphRun> runs;
        qreal advance = 0; // what the line's advance is
        qreal width = 0; // its natural width
        qreal height = 0;
        bool plain = true; // false: drawn by drawText
    };
    Shape shape(QPainter& painter, const QString& text) const;

    // A list's every value, kept, would cost more memory than the shaping it saves.
    static constexpr qsizetype MaxPerSlot = 20000;
    QList<QHash<QString, Shape>> slots_;
};

} // namespace kv::report
