#pragma once

#include "core/report/Element.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <array>

namespace kv::report {

// Paper and margins, in millimetres. The paper is given as it lies on the page:
// A4 landscape is 297 wide and 210 high.
class PageSetup {
public:
    static PageSetup a4Portrait() { return PageSetup(210, 297); }
    static PageSetup a4Landscape() { return PageSetup(297, 210); }
    static PageSetup a5Landscape() { return PageSetup(210, 148); }
    // Sizes below 50 mm are taken as 50 mm.
    static PageSetup custom(double widthMm, double heightMm);

    PageSetup& margins(double left, double top, double right, double bottom);
    PageSetup& margins(double all) { return margins(all, all, all, all); }

    double width() const { return width_; }
    double height() const { return height_; }
    bool landscape() const { return width_ > height_; }
    double left() const { return left_; }
    double top() const { return top_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }
    double contentWidth() const { return width_ - left_ - right_; }
    double contentHeight() const { return height_ - top_ - bottom_; }

private:
    PageSetup(double width, double height) : width_(width), height_(height) { }
    double width_;
    double height_;
    double left_ = 10, top_ = 10, right_ = 10, bottom_ = 10;
};

// The bands, in the order they print on a page: the page header on every page, the title
// on the first page only, the column header (every page, or the first only), one detail
// band per row, the summary after the last row and the page footer at the foot of every page.
enum class BandKind { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter };
constexpr int BandKindCount = 6;

class Band {
public:
    Band& add(const Element& element)
    {
        elements_.append(element);
        return *this;
    }
    // A band made shorter than its elements leaves out those that start below its bottom.
    Band& setHeight(double mm)
    {
        height_ = mm;
        return *this;
    }
    // Hidden bands print nothing and take no room.
    Band& setVisible(bool visible)
    {
        visible_ = visible;
        return *this;
    }
    // Column header only: false prints it on the first page alone.
    Band& setEveryPage(bool everyPage)
    {
        everyPage_ = everyPage;
        return *this;
    }
    void clear() { elements_.clear(); }

    const QList<Element>& elements() const { return elements_; }
    double height() const { return height_; }
    bool isVisible() const { return visible_ && height_ > 0; }
    bool everyPage() const { return everyPage_; }

private:
    QList<Element> elements_;
    double height_ = 0;
    bool visible_ = true;
    bool everyPage_ = true;
};

// A report layout: page setup and bands. Later changes (a band hidden or shrunk, a label's
// text) are made on the layout before it is laid out again. A list, for example:
//     Report r(PageSetup::a4Landscape().margins(5, 10, 10, 10));
//     r.setTitle("İş Emri Listesi").setExportName("isemrilistesi");
//     r.band(BandKind::Title).setHeight(12)
//         .add(text("İş Emri Listesi").at(0, 0, 282, 10).pointSize(14).bold().center().frame());
//     ColumnTable t;
//     t.add("Sıra", 10, lineNumber()).add("Adi", 35, field("Adi")).add("Tarih", 20, field("Tarih"));
//     t.placeTitles(r.band(BandKind::ColumnHeader), 0, 5, boldStyle);
//     t.placeCells(r.band(BandKind::Detail), 5);
//     r.band(BandKind::PageFooter).setHeight(6).add(hline(0, 0, 282))
//         .add(printDateTime().at(0, 1, 50, 4)).add(pageText("Page [Page#]").at(232, 1, 50, 4).right());
//     previewWindow.preview(r, rows);   // rows: a ReportData
//     previewWindow.showMaximized();
class Report {
public:
    explicit Report(const PageSetup& page = PageSetup::a4Portrait()) : page_(page) { }

    PageSetup& page() { return page_; }
    const PageSetup& page() const { return page_; }
    Band& band(BandKind kind) { return bands_[static_cast<size_t>(kind)]; }
    const Band& band(BandKind kind) const { return bands_[static_cast<size_t>(kind)]; }

    // Shown in the preview's caption and the PDF's title.
    Report& setTitle(const QString& title)
    {
        title_ = title;
        return *this;
    }
    const QString& title() const { return title_; }
    // The file name the save dialog proposes, without extension.
    Report& setExportName(const QString& name)
    {
        exportName_ = name;
        return *this;
    }
    const QString& exportName() const { return exportName_; }

private:
    PageSetup page_;
    std::array<Band, BandKindCount> bands_;
    QString title_;
    QString exportName_;
};

} // namespace kv::report
