#pragma once

#include "core/report/Report.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <memory>

namespace kv::report {

// One thing placed on a laid-out page, in millimetres from the paper's top-left corner.
struct PageItem {
    enum class Kind : quint8 { Text, Line, Rect, Picture };
    Kind kind = Kind::Text;
    PictureFit fit = PictureFit::KeepAspect;
    bool clip : 1 = false; // text wider than its box: cut at the box's edges
    bool brokenWord : 1 = false; // a fixed text (a title, a caption) wrapped inside a word
    bool multiLine : 1 = false; // text holds wrapped lines joined with '\n'; else one line
    quint16 style = 0; // text: index into Document::styles
    qint16 picture = -1; // index into Document::pictures
    float pen = 0; // outline (text, rect, picture) or line width; 0 draws none
    QRgb fill = 0; // background; fully transparent draws none
    QRectF rect; // a line runs from the top-left to the bottom-right corner
    QString text; // wrapped lines joined with '\n'
};

using Page = QList<PageItem>;

// A column of the spreadsheet form of a report: one typed cell per detail row.
struct SheetColumn {
    QString title;
    Value value;
    Format format = Format::Auto;
    double widthMm = 20;
};

// Horizontal room kept between a text and the edges of its box.
constexpr double TextPadding = 0.5;

// A report laid out into pages. It shares the rows with its caller (the spreadsheet form
// reads them again) and holds each style and picture once, however many items use them.
struct Document {
    PageSetup pageSetup = PageSetup::a4Portrait();
    QString title;
    QString exportName;
    QDateTime printedAt;
    QList<Page> pages;
    QList<TextStyle> styles;
    QList<double> lineHeights; // mm, per style
    QList<QImage> pictures;
    QList<SheetColumn> sheetColumns;
    std::shared_ptr<const ReportData> data;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // The texts of a page in the order they were placed (band by band, top to bottom).
    QStringList texts(int page) const;
    // Where each line of a text item prints.
    QList<QRectF> lineRects(const PageItem& item) const;
    QRectF lineRect(const PageItem& item, int line) const;
};

} // namespace kv::report
