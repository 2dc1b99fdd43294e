/*
 * Builds the pieces that reports are put together from. The free functions each return an Element
 * of the right kind with its value or geometry set, and the caller chains further setters on it.
 * Text pieces differ only in the Value they carry, which is worked out later, when the report is
 * laid out.
 */
#include "core/report/Element.h"

namespace kv::report {

QFont TextStyle::font() const
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Unhinted glyphs scale with the resolution, so a line measured once fits on any device.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Without kerning, the room between two letters doesn't depend on the pair.
    f.setKerning(false);
    return f;
}

Element& Element::at(double x, double y, double width, double height)
{
    rect_ = QRectF(x, y, width, height);
    return *this;
}

Element& Element::align(Qt::Alignment horizontal)
{
    // Only the horizontal part is replaced: right-aligning a left, vertically centred text leaves
    // it centred vertically.
    style_.align = (style_.align & Qt::AlignVertical_Mask) | (horizontal & Qt::AlignHorizontal_Mask);
    return *this;
}

Element text(const QString& text)
{
    return Element().value(Value::text(text));
}
Element field(const QString& name)
{
    return Element().value(Value::field(name));
}
Element expression(const Value& value)
{
    return Element().value(value);
}
Element computed(RowFunction function)
{
    return Element().value(Value::computed(std::move(function)));
}
Element lineNumber()
{
    return Element().value(Value::lineNumber());
}
Element sum(const QString& field)
{
    return Element().value(Value::sum(field));
}
Element printDateTime()
{
    // The format is only a starting choice; a later format() call replaces it.
    return Element().value(Value::printDateTime()).format(Format::DateTime);
}
Element pageText(const QString& pattern)
{
    return Element().value(Value::pageText(pattern));
}

Element hline(double x, double y, double width, double penMm)
{
    // A line is stored as a box without height, or without width when vertical.
    return Element(Element::Kind::Line).at(x, y, width, 0).pen(penMm);
}

Element vline(double x, double y, double height, double penMm)
{
    return Element(Element::Kind::Line).at(x, y, 0, height).pen(penMm);
}

Element box(double x, double y, double width, double height, double penMm)
{
    // A rectangle's outline is kept as its frame, not its pen.
    return Element(Element::Kind::Rect).at(x, y, width, height).frame(penMm);
}

Element picture(const QImage& image, PictureFit fit)
{
    // The picture has no place or size until the caller uses at().
    return Element(Element::Kind::Picture).image(image).fit(fit);
}

} // namespace kv::report
