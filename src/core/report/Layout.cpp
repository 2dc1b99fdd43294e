#include "core/report/Layout.h"

#include "core/report/TextMeasure.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace kv::report {

namespace {

// Wrapped lines keep the room a single line has above and below it in its box, so the
// first line stands level with the single-line texts beside it.
double wrappedHeight(const Element& element, int lines, double lineHeight)
{
    return lines * lineHeight + qMax(0.0, element.rect().height() - lineHeight);
}

// A band ready to place: its texts evaluated for one row and its height after wrapping.
struct PreparedBand {
    const Band* band = nullptr;
    QStringList texts; // one per element, empty for non-text elements
    QList<int> styles; // per element, the style it prints in (a shrunk one) or -1 for its own
    QList<bool> wrapped; // per element, whether its text was broken into lines
    QList<bool> brokenWords; // per element, whether a fixed text was broken inside a word
    QList<double> shifts; // per element, how far wrapped texts above push it down; empty for none
    QList<double> grows; // per element, how much taller a box becomes to hold its grown texts
    double height = 0;
};

// Two boxes stand side by side when neither reaches into the other's columns.
bool sideBySide(const QRectF& a, const QRectF& b)
{
    return a.right() <= b.left() + 0.01 || b.right() <= a.left() + 0.01;
}

// A wrapped text that grows pushes down what stands below it in its own columns, and that
// in turn what stands below it, so that nothing is printed over; whatever shares a line
// with a pushed element (its caption, the other columns) moves with it, so that lines stay
// lines. growth[i] is how much taller element i became. Bottom-anchored and stretching
// elements follow the band instead.
QList<double> pushDown(const Band& band, const QList<double>& growth)
{
    const QList<Element>& elements = band.elements();
    QList<int> order;
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i].anchor() == Element::Anchor::Top) order << i;
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return elements[a].rect().top() < elements[b].rect().top(); });
    QList<double> shifts(elements.size(), 0.0);
    for (int k = 0; k < order.size();) {
        // One line: the elements whose tops are level.
        const double top = elements[order[k]].rect().top();
        int end = k;
        while (end < order.size() && elements[order[end]].rect().top() < top + 0.01) ++end;
        double lineShift = 0;
        for (int i = k; i < end; ++i) {
            const QRectF& rect = elements[order[i]].rect();
            for (int j = 0; j < k; ++j) {
                const int a = order[j];
                const double push = shifts[a] + growth[a];
                const QRectF& above = elements[a].rect();
                if (push > lineShift && above.bottom() <= rect.top() + 0.01 && !sideBySide(above, rect))
                    lineShift = push;
            }
        }
        for (int i = k; i < end; ++i) shifts[order[i]] = lineShift;
        k = end;
    }
    // A rule drawn along a row of text (a blank to fill in beside a caption) moves with the
    // text nearest to it on that row.
    for (int i = 0; i < elements.size(); ++i) {
        const QRectF& rule = elements[i].rect();
        if (elements[i].kind() != Element::Kind::Line || elements[i].anchor() != Element::Anchor::Top ||
            rule.height() > 0.01)
            continue;
        int nearest = -1;
        double distance = 0;
        for (int j = 0; j < elements.size(); ++j) {
            const QRectF& row = elements[j].rect();
            if (elements[j].kind() != Element::Kind::Text || elements[j].anchor() != Element::Anchor::Top ||
                rule.top() <= row.top() + 0.01 || rule.top() >= row.bottom() - 0.01)
                continue;
            const double apart = qMax(0.0, qMax(row.left() - rule.right(), rule.left() - row.right()));
            if (nearest < 0 || apart < distance) {
                nearest = j;
                distance = apart;
            }
        }
        if (nearest >= 0) shifts[i] = shifts[nearest];
    }
    return shifts;
}

// A frame (a rectangle) grows with the texts it holds, so that they stay inside it.
QList<double> boxGrowth(const Band& band, const QList<double>& growth, const QList<double>& shifts)
{
    const QList<Element>& elements = band.elements();
    QList<double> grows(elements.size(), 0.0);
    for (int i = 0; i < elements.size(); ++i) {
        if (elements[i].kind() != Element::Kind::Rect || elements[i].anchor() != Element::Anchor::Top) continue;
        const QRectF frame = elements[i].rect().adjusted(-0.01, -0.01, 0.01, 0.01);
        for (int j = 0; j < elements.size(); ++j)
            if (j != i && frame.contains(elements[j].rect()))
                grows[i] = qMax(grows[i], shifts[j] + growth[j] - shifts[i]);
    }
    return grows;
}

} // namespace

class LayoutEngine {
public:
    LayoutEngine(const Report& report, std::shared_ptr<const ReportData> data, const QDateTime& printedAt,
                 Document& doc)
            : report_(report), data_(std::move(data)), printedAt_(printedAt), doc_(doc)
    {
        doc_ = Document();
        doc_.pageSetup = report.page();
        doc_.title = report.title();
        doc_.exportName = report.exportName();
        doc_.printedAt = printedAt;
        doc_.data = data_;
        doc_.sheetColumns = sheetColumnsOf(report_);
        const PageSetup& page = report_.page();
        if (band(BandKind::PageFooter).isVisible()) footer_ = prepare(band(BandKind::PageFooter), -1);
        bodyBottom_ = page.height() - page.bottom() - footer_.height;
        startPage();
    }

    // Lays out until at least `pages` pages are finished or the report ends.
    void advance(int pages);
    bool done() const { return done_; }
    int finishedPages() const { return finished_; }

private:
    const Band& band(BandKind kind) const { return report_.band(kind); }
    void placeFlowing(const PreparedBand& prepared);
    void finish();
    PreparedBand prepare(const Band& band, int row);
    QString textOf(const Element& element, int row);
    void place(const PreparedBand& prepared, double top);
    void placeElement(const Element& element, const QString& text, QRectF rect, int style, bool wrapped);
    int fittedStyle(const Element& element, const QString& text);
    int pictureIndex(const QImage& image);
    void startPage();
    void finishPage();
    bool fits(double height) const { return y_ + height <= bodyBottom_ + 0.001; }

    const Report report_; // a copy of its own: a run may outlive the caller's layout
    std::shared_ptr<const ReportData> data_;
    QDateTime printedAt_;
    Document& doc_;
    TextMeasure measure_;
    int styleOf(const Element& element);
    QHash<const Element*, QVariant> sums_;
    QHash<const Element*, int> styles_; // looked up once per element, not per row
    QHash<const Element*, int> fields_;
    QList<std::pair<int, int>> totalTextItems_; // page, item: texts that show the page count
    QHash<qint64, int> pictureByKey_;
    PreparedBand footer_;
    double y_ = 0;
    double bodyTop_ = 0; // where the first detail of the current page may go
    double bodyBottom_ = 0; // above the page footer
    int row_ = 0; // the next detail row
    int finished_ = 0; // pages with their footer placed
    bool summaryPlaced_ = false;
    bool done_ = false;
};

void LayoutEngine::advance(int pages)
{
    const Band& detail = band(BandKind::Detail);
    const int rows = detail.isVisible() ? data_->rowCount() : 0;
    while (!done_ && finished_ < pages) {
        if (row_ < rows) {
            placeFlowing(prepare(detail, row_++));
        } else if (!summaryPlaced_) {
            summaryPlaced_ = true;
            if (band(BandKind::Summary).isVisible()) placeFlowing(prepare(band(BandKind::Summary), -1));
        } else {
            finish();
        }
    }
    // The pages laid out so far can be painted: their styles are known.
    doc_.styles = measure_.styles();
    doc_.lineHeights = measure_.lineHeights();
}

// A detail or the summary: on the current page when it fits, else at the top of the next.
void LayoutEngine::placeFlowing(const PreparedBand& prepared)
{
    // Where the title band took room that the next page does not lose, a band that does not
    // fit goes there rather than running off this page.
    const bool roomOnNextPage = doc_.pages.size() == 1 && band(BandKind::Title).isVisible();
    if (!fits(prepared.height) && (y_ > bodyTop_ || roomOnNextPage)) {
        finishPage();
        startPage();
    }
    place(prepared, y_);
}

void LayoutEngine::finish()
{
    finishPage();
    const int count = doc_.pageCount();
    for (const auto& [pageIndex, item] : totalTextItems_) {
        PageItem& it = doc_.pages[pageIndex][item];
        it.text = fillPageText(it.text, pageIndex + 1, count);
    }
    done_ = true;
}

void LayoutEngine::startPage()
{
    // Pages of a list hold about as many items as the one before.
    const qsizetype items = doc_.pages.isEmpty() ? 0 : doc_.pages.last().size();
    doc_.pages.append(Page());
    doc_.pages.last().reserve(items);
    y_ = report_.page().top();
    const bool first = doc_.pages.size() == 1;
    if (band(BandKind::PageHeader).isVisible()) place(prepare(band(BandKind::PageHeader), -1), y_);
    if (first && band(BandKind::Title).isVisible()) place(prepare(band(BandKind::Title), -1), y_);
    const Band& columns = band(BandKind::ColumnHeader);
    if (columns.isVisible() && (first || columns.everyPage())) place(prepare(columns, -1), y_);
    bodyTop_ = y_;
}

void LayoutEngine::finishPage()
{
    if (footer_.band) {
        const double keep = y_;
        place(footer_, bodyBottom_);
        y_ = keep;
    }
    ++finished_;
}

PreparedBand LayoutEngine::prepare(const Band& band, int row)
{
    PreparedBand out;
    out.band = &band;
    out.height = band.height();
    out.texts.reserve(band.elements().size());
    out.styles.reserve(band.elements().size());
    out.wrapped.reserve(band.elements().size());
    QList<double> growth;
    for (const Element& element : band.elements()) {
        if (element.kind() != Element::Kind::Text) {
            out.texts << QString();
            out.styles << -1;
            out.wrapped << false;
            out.brokenWords << false;
            continue;
        }
        QString text = textOf(element, row);
        int style = styleOf(element);
        bool wraps = element.wraps();
        if (element.minPointSize() > 0 && !text.isEmpty()) {
            style = fittedStyle(element, text);
            wraps = wraps || measure_.quickWidth(style, text) > element.rect().width() - 2 * TextPadding + 0.01;
        }
        out.styles << style;
        out.wrapped << wraps;
        bool brokeWord = false;
        if (wraps) {
            const QStringList lines = measure_.wrap(style, text, element.rect().width() - 2 * TextPadding, &brokeWord);
            text = lines.join(QLatin1Char('\n'));
            const double needed = wrappedHeight(element, static_cast<int>(lines.size()), measure_.lineHeight(style));
            if (needed > element.rect().height() + 0.01) {
                growth.resize(out.texts.size() + 1, 0.0);
                growth[out.texts.size()] = needed - element.rect().height();
            }
        } else if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        }
        out.brokenWords << (brokeWord && element.value().kind() == Value::Kind::Text);
        out.texts << text;
    }
    if (!growth.isEmpty()) {
        growth.resize(band.elements().size(), 0.0);
        out.shifts = pushDown(band, growth);
        out.grows = boxGrowth(band, growth, out.shifts);
        // The band grows by the most any element moved its bottom edge.
        double grown = 0;
        for (int i = 0; i < growth.size(); ++i)
            if (band.elements()[i].anchor() == Element::Anchor::Top)
                grown = qMax(grown, out.shifts[i] + growth[i] + out.grows[i]);
        out.height = band.height() + grown;
    }
    return out;
}

QString LayoutEngine::textOf(const Element& element, int row)
{
    const Value& value = element.value();
    if (value.kind() == Value::Kind::Sum) {
        auto it = sums_.find(&element);
        if (it == sums_.end()) it = sums_.insert(&element, value.sumOver(*data_));
        return formatValue(*it, element.format());
    }
    if (value.kind() == Value::Kind::Field && row >= 0) {
        auto it = fields_.find(&element);
        if (it == fields_.end()) it = fields_.insert(&element, data_->fieldIndex(value.text()));
        return *it < 0 ? QString() : formatValue(data_->value(row, *it), element.format());
    }
    return formatValue(value.evaluate(*data_, row, printedAt_), element.format());
}

int LayoutEngine::styleOf(const Element& element)
{
    auto it = styles_.find(&element);
    if (it == styles_.end()) it = styles_.insert(&element, measure_.styleIndex(element.style()));
    return *it;
}

// The largest size from the element's own down to its smallest at which the text fits on
// one line; the smallest when none does.
int LayoutEngine::fittedStyle(const Element& element, const QString& text)
{
    TextStyle style = element.style();
    const double room = element.rect().width() - 2 * TextPadding + 0.01;
    for (double size = style.pointSize; size > element.minPointSize(); size -= 0.5) {
        style.pointSize = size;
        const int index = measure_.styleIndex(style);
        if (measure_.quickWidth(index, text) <= room) return index;
    }
    style.pointSize = element.minPointSize();
    return measure_.styleIndex(style);
}

void LayoutEngine::place(const PreparedBand& prepared, double top)
{
    const Band& band = *prepared.band;
    const double grown = prepared.height - band.height();
    const double left = report_.page().left();
    for (int i = 0; i < band.elements().size(); ++i) {
        const Element& element = band.elements()[i];
        // A band shrunk at run time hides what now lies below its bottom edge.
        if (element.anchor() == Element::Anchor::Top && element.rect().top() > band.height() + 0.01) continue;
        QRectF rect = element.rect().translated(left, top);
        if (!prepared.shifts.isEmpty()) {
            rect.translate(0, prepared.shifts[i]);
            rect.setHeight(rect.height() + prepared.grows[i]);
        }
        if (element.anchor() == Element::Anchor::Bottom)
            rect.translate(0, grown);
        else if (element.anchor() == Element::Anchor::Stretch)
            rect.setHeight(rect.height() + grown);
        placeElement(element, prepared.texts[i], rect, prepared.styles[i], prepared.wrapped[i]);
        if (prepared.brokenWords[i] && !doc_.pages.last().isEmpty()) doc_.pages.last().last().brokenWord = true;
    }
    y_ = top + prepared.height;
}

void LayoutEngine::placeElement(const Element& element, const QString& text, QRectF rect, int style, bool wrapped)
{
    PageItem item;
    item.rect = rect;
    item.pen = static_cast<float>(element.frameWidth());
    item.fill = element.fillColor().isValid() ? element.fillColor().rgba() : 0;
    switch (element.kind()) {
    case Element::Kind::Text: {
        if (text.isEmpty() && item.pen <= 0 && qAlpha(item.fill) == 0) return;
        item.style = static_cast<quint16>(style < 0 ? styleOf(element) : style);
        if (wrapped) {
            const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
            item.multiLine = lines > 1;
            item.rect.setHeight(qMax(rect.height(), wrappedHeight(element, lines, measure_.lineHeight(item.style))));
        } else {
            item.clip = measure_.quickWidth(item.style, text) > rect.width() - 2 * TextPadding + 0.01;
        }
        item.text = text;
        if (element.value().kind() == Value::Kind::PageText) {
            // The page number is known now; the page count only once the last page is done.
            if (showsPageCount(text))
                totalTextItems_.append({doc_.pageCount() - 1, static_cast<int>(doc_.pages.last().size())});
            else
                item.text = fillPageText(text, doc_.pageCount(), 0);
        }
        break;
    }
    case Element::Kind::Line:
        item.kind = PageItem::Kind::Line;
        item.pen = static_cast<float>(element.penWidth());
        break;
    case Element::Kind::Rect:
        item.kind = PageItem::Kind::Rect;
        break;
    case Element::Kind::Picture:
        if (element.image().isNull()) {
            // An empty logo box keeps its frame.
            if (item.pen <= 0) return;
            item.kind = PageItem::Kind::Rect;
            break;
        }
        item.kind = PageItem::Kind::Picture;
        item.fit = element.pictureFit();
        item.picture = static_cast<qint16>(pictureIndex(element.image()));
        break;
    }
    doc_.pages.last().append(std::move(item));
}

int LayoutEngine::pictureIndex(const QImage& image)
{
    const auto found = pictureByKey_.constFind(image.cacheKey());
    if (found != pictureByKey_.constEnd()) return *found;
    doc_.pictures.append(image);
    const int index = static_cast<int>(doc_.pictures.size()) - 1;
    pictureByKey_.insert(image.cacheKey(), index);
    return index;
}

namespace {

// How well a title over [a0, a1] stands above a value over [b0, b1]: 1 when they share
// their extent, near 0 for a page-wide heading above a narrow column.
double overlapScore(const QRectF& a, const QRectF& b)
{
    const double overlap = qMin(a.right(), b.right()) - qMax(a.left(), b.left());
    if (overlap <= 0) return 0;
    return overlap / qMax(a.width(), b.width());
}

QString titleAbove(const Report& report, const QRectF& column)
{
    for (BandKind kind : {BandKind::ColumnHeader, BandKind::PageHeader, BandKind::Title}) {
        const Element* best = nullptr;
        double bestScore = 0.3;
        for (const Element& element : report.band(kind).elements()) {
            if (element.kind() != Element::Kind::Text || element.value().kind() != Value::Kind::Text) continue;
            const double score = overlapScore(element.rect(), column);
            if (score > bestScore || (best && score == bestScore && element.rect().top() > best->rect().top())) {
                best = &element;
                bestScore = score;
            }
        }
        if (best) return best->value().text();
    }
    return QString();
}

} // namespace

LayoutRun::LayoutRun(const Report& report, std::shared_ptr<const ReportData> data, const QDateTime& printedAt,
                     Document& doc)
        : engine_(std::make_unique<LayoutEngine>(report, data ? std::move(data) : std::make_shared<NoData>(), printedAt,
                                                 doc)),
          needsPageCount_(usesPageCount(report))
{ }

LayoutRun::~LayoutRun() = default;

void LayoutRun::advance(int pages)
{
    engine_->advance(pages);
}

bool LayoutRun::done() const
{
    return engine_->done();
}

int LayoutRun::finishedPages() const
{
    return engine_->finishedPages();
}

Document layoutReport(const Report& report, std::shared_ptr<const ReportData> data, const QDateTime& printedAt)
{
    Document doc;
    LayoutRun(report, std::move(data), printedAt, doc).advance(std::numeric_limits<int>::max());
    return doc;
}

bool usesPageCount(const Report& report)
{
    for (int kind = 0; kind < BandKindCount; ++kind)
        for (const Element& element : report.band(static_cast<BandKind>(kind)).elements())
            if (element.value().kind() == Value::Kind::PageText && showsPageCount(element.value().text())) return true;
    return false;
}

QList<SheetColumn> sheetColumnsOf(const Report& report)
{
    QList<const Element*> values;
    for (const Element& element : report.band(BandKind::Detail).elements()) {
        if (element.kind() != Element::Kind::Text) continue;
        if (!element.value().readsRow() && element.columnTitle().isEmpty()) continue;
        values << &element;
    }
    std::stable_sort(values.begin(), values.end(),
                     [](const Element* a, const Element* b) { return a->rect().left() < b->rect().left(); });
    QList<SheetColumn> out;
    for (const Element* element : values) {
        SheetColumn column;
        column.title = element->columnTitle().isEmpty() ? titleAbove(report, element->rect()) : element->columnTitle();
        column.value = element->value();
        column.format = element->format();
        column.widthMm = element->rect().width();
        out << column;
    }
    return out;
}

} // namespace kv::report
