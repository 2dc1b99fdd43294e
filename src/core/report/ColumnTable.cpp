/*
 * Lays out a list report's columns from left to right and puts their titles, values and sums into
 * bands. Columns are added first, since placing reads the positions fixed at that time. Titles and
 * cells are built as copies, so one table can be placed in several bands.
 */
#include "core/report/ColumnTable.h"

#include "core/report/Document.h"
#include "core/report/TextMeasure.h"

namespace kv::report {

ColumnTable& ColumnTable::add(const QString& title, double width, const Element& cell)
{
    // A column starts where the previous one ends: from x 0, widths 10 and 40 put the third column
    // at 50.
    const double x = columns_.isEmpty() ? x_ : columns_.last().x + columns_.last().width;
    columns_.append(Column {title, x, width, cell});
    return *this;
}

double ColumnTable::width() const
{
    return columns_.isEmpty() ? 0 : columns_.last().x + columns_.last().width - x_;
}

void ColumnTable::placeTitles(Band& band, double y, double height, const TextStyle& style, bool ruleBelow) const
{
    for (const Column& c : columns_) {
        TextStyle own = style;
        // The horizontal part comes from the value's element and the vertical part from the given
        // style, so a title over right-aligned amounts hangs right.
        own.align = (style.align & Qt::AlignVertical_Mask) | (c.cell.style().align & Qt::AlignHorizontal_Mask);
        Element title = text(c.title).style(own).at(c.x + Gutter, y, c.width - 2 * Gutter, height);
        // A title too long for its column takes two lines; the rule below moves down with it.
        if (textWidth(own, c.title) > title.rect().width() - 2 * TextPadding) title.wrap();
        band.add(title);
    }
    if (ruleBelow) band.add(hline(x_, y + height, width()));
    band.setHeight(qMax(band.height(), y + height + (ruleBelow ? 0.5 : 0)));
}

void ColumnTable::placeCells(Band& detail, double rowHeight, bool ruleBelow) const
{
    detail.setHeight(qMax(detail.height(), rowHeight));
    for (const Column& c : columns_) {
        Element cell = c.cell;
        // Overwrites any position the caller gave the element; only its column decides where it
        // stands.
        cell.at(c.x + Gutter, 0, c.width - 2 * Gutter, rowHeight);
        if (cell.columnTitle().isEmpty()) cell.columnTitle(c.title);
        detail.add(cell);
    }
    // Uses the band's height, not rowHeight: in a band already 8 high, a 5 high row has its rule
    // at 8.
    if (ruleBelow) detail.add(hline(x_, detail.height(), width(), 0.1).toBottom());
}

Element ColumnTable::under(const QString& title, Element element, double y, double height) const
{
    const Column* c = find(title);
    // An unknown title puts the element at the table's left edge with no width.
    if (!c) return element.at(x_, y, 0, height);
    element.align(c->cell.style().align & Qt::AlignHorizontal_Mask);
    return element.at(c->x + Gutter, y, c->width - 2 * Gutter, height);
}

const ColumnTable::Column* ColumnTable::find(const QString& title) const
{
    for (const Column& c : columns_)
        if (c.title == title) return &c;
    return nullptr;
}

} // namespace kv::report
