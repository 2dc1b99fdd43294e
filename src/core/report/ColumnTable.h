#pragma once

#include "core/report/Report.h"

namespace kv::report {

// The columns of a list report, side by side from x: each has a title and the element that
// prints its value. The table places the titles in a header band and the values in the
// detail band, and says where a column stands for sums under it. A title hangs like its
// value (right for amounts) and also names the value's column in spreadsheets.
//     ColumnTable t;
//     t.add("No", 10, lineNumber().right()).add("Adı", 40, field("Adi").wrap());
//     t.placeTitles(report.band(BandKind::ColumnHeader), 0, 5, titleStyle);
//     t.placeCells(report.band(BandKind::Detail), 5, true);
class ColumnTable {
public:
    // Room kept inside each column on either side, besides the text's own padding, so that
    // a right-aligned amount and the left-aligned text of the next column never touch.
    static constexpr double Gutter = 1.0;

    explicit ColumnTable(double x = 0) : x_(x) { }

    ColumnTable& add(const QString& title, double width, const Element& cell);

    // Titles at y with the given height and style (their alignment follows the values); a
    // title too long for its column wraps between words. A rule under them when asked.
    void placeTitles(Band& band, double y, double height, const TextStyle& style, bool ruleBelow = true) const;
    // One cell per column at the top of the detail band, which is given rowHeight unless it
    // is already taller; a rule under each row when asked (it follows the row as it grows).
    void placeCells(Band& detail, double rowHeight, bool ruleBelow = true) const;
    // element placed in the column with this title, at y with the given height, hanging
    // like the column's values.
    Element under(const QString& title, Element element, double y, double height) const;

    double left() const { return x_; }
    double width() const;

private:
    struct Column {
        QString title;
        double x;
        double width;
        Element cell;
    };
    const Column* find(const QString& title) const;

    double x_;
    QList<Column> columns_;
};

} // namespace kv::report
