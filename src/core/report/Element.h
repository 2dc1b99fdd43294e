#pragma once

#include "base/report/Value.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>

namespace kv::report {

// Type of a text element. Every report prints in DejaVu Sans, which has every Turkish
// letter and is embedded in the PDFs.
struct TextStyle {
    double pointSize = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = Qt::black;

    QFont font() const;
    bool operator==(const TextStyle& other) const = default;
};

enum class PictureFit { Stretch, KeepAspect };

// One thing printed in a band: text (fixed, a field or an expression), a line, a
// rectangle or a picture. Positions and sizes are millimetres from the band's top-left
// corner, which sits on the left margin. The setters chain:
//     field("Adi").at(20, 0, 40, 5).wrap()
class Element {
public:
    enum class Kind { Text, Line, Rect, Picture };
    // How an element follows its band when wrapped text makes the band taller.
    enum class Anchor { Top, Bottom, Stretch };

    explicit Element(Kind kind = Kind::Text) : kind_(kind) { }

    Element& at(double x, double y, double width, double height);
    Element& pointSize(double size)
    {
        style_.pointSize = size;
        return *this;
    }
    Element& bold(bool on = true)
    {
        style_.bold = on;
        return *this;
    }
    Element& italic(bool on = true)
    {
        style_.italic = on;
        return *this;
    }
    Element& underline(bool on = true)
    {
        style_.underline = on;
        return *this;
    }
    Element& color(const QColor& color)
    {
        style_.color = color;
        return *this;
    }
    Element& style(const TextStyle& style)
    {
        style_ = style;
        return *this;
    }
    Element& align(Qt::Alignment horizontal);
    Element& left() { return align(Qt::AlignLeft); }
    Element& right() { return align(Qt::AlignRight); }
    Element& center() { return align(Qt::AlignHCenter); }
    Element& justify() { return align(Qt::AlignJustify); }
    Element& format(Format format)
    {
        format_ = format;
        return *this;
    }
    // Wraps on spaces and makes its band taller to fit.
    Element& wrap(bool on = true)
    {
        wrap_ = on;
        return *this;
    }
    // A text too wide for its box prints smaller, down to minPointSize, and wraps (making
    // its band taller) only when even that is too wide: it is never cut.
    Element& shrink(double minPointSize)
    {
        minPointSize_ = minPointSize;
        return *this;
    }
    // A frame around a text or picture; the outline of a rectangle.
    Element& frame(double penMm = 0.2)
    {
        frame_ = penMm;
        return *this;
    }
    Element& fill(const QColor& color)
    {
        fill_ = color;
        return *this;
    }
    Element& pen(double mm)
    {
        pen_ = mm;
        return *this;
    }
    Element& toBottom()
    {
        anchor_ = Anchor::Bottom;
        return *this;
    }
    Element& stretch()
    {
        anchor_ = Anchor::Stretch;
        return *this;
    }
    Element& fit(PictureFit fit)
    {
        fit_ = fit;
        return *this;
    }
    Element& image(const QImage& image)
    {
        image_ = image;
        return *this;
    }
    // The title of this value's column when the report is saved as a spreadsheet.
    Element& columnTitle(const QString& title)
    {
        columnTitle_ = title;
        return *this;
    }
    Element& value(const Value& value)
    {
        value_ = value;
        return *this;
    }

    Kind kind() const { return kind_; }
    const QRectF& rect() const { return rect_; }
    const Value& value() const { return value_; }
    const TextStyle& style() const { return style_; }
    Format format() const { return format_; }
    bool wraps() const { return wrap_; }
    double minPointSize() const { return minPointSize_; }
    double frameWidth() const { return frame_; }
    const QColor& fillColor() const { return fill_; }
    double penWidth() const { return pen_; }
    Anchor anchor() const { return anchor_; }
    PictureFit pictureFit() const { return fit_; }
    const QImage& image() const { return image_; }
    const QString& columnTitle() const { return columnTitle_; }

private:
    Kind kind_;
    QRectF rect_;
    Value value_;
    TextStyle style_;
    Format format_ = Format::Auto;
    bool wrap_ = false;
    double minPointSize_ = 0;
    double frame_ = 0;
    QColor fill_;
    double pen_ = 0.2;
    Anchor anchor_ = Anchor::Top;
    PictureFit fit_ = PictureFit::KeepAspect;
    QImage image_;
    QString columnTitle_;
};

Element text(const QString& text);
Element field(const QString& name);
Element expression(const Value& value);
Element computed(RowFunction function);
Element lineNumber();
Element sum(const QString& field);
Element printDateTime();
Element pageText(const QString& pattern);
Element hline(double x, double y, double width, double penMm = 0.2);
Element vline(double x, double y, double height, double penMm = 0.2);
Element box(double x, double y, double width, double height, double penMm = 0.2);
Element picture(const QImage& image, PictureFit fit);

} // namespace kv::report
