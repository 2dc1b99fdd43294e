/*
 * Shows a report while it is still being laid out. preview() starts a LayoutRun that writes into
 * doc_, shows the first page and then lets a zero timer add pages between events; whatever needs
 * more pages, such as moving ahead, printing or saving, has them laid out on the spot. run_ exists
 * only while pages are still to come, and runNumber_ makes a queued continuation of an earlier run
 * end without effect. Closing the window drops the run and the document, but the window can be
 * used again.
 */
#include "core/report/PreviewWindow.h"

#include "base/platform/Platform.h"
#include "core/report/HeapHold.h"
#include "core/report/Layout.h"
#include "core/report/PagePainter.h"
#include "core/report/PageView.h"
#include "core/report/SaveTarget.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <limits>

namespace kv::report {

namespace {

// The fixed zooms listed after the two fitting ones; each number is also stored as its entry's
// data.
constexpr int Percents[] = {50, 75, 100, 150, 200};

} // namespace

PreviewWindow::PreviewWindow(Platform& platform, QWidget* parent) : QWidget(parent, Qt::Window), platform_(platform)
{
    setObjectName(QStringLiteral("frmOnizleme"));
    setWindowTitle(QStringLiteral("Baskı Önizleme"));
    resize(900, 700);

    auto* bar = new QHBoxLayout;
    first_ = button(QStringLiteral("btn_ilk"), QStringLiteral("İlk Sayfa"));
    previous_ = button(QStringLiteral("btn_onceki"), QStringLiteral("Önceki"));
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("lbl_sayfa"));
    pageLabel_->setAlignment(Qt::AlignCenter);
    pageLabel_->setMinimumWidth(110);
    next_ = button(QStringLiteral("btn_sonraki"), QStringLiteral("Sonraki"));
    last_ = button(QStringLiteral("btn_son"), QStringLiteral("Son Sayfa"));
    buildZoomBox();
    auto* printButton = button(QStringLiteral("btn_yazdir"), QStringLiteral("Yazdır"));
    auto* saveButton = button(QStringLiteral("btn_kaydet"), QStringLiteral("Kaydet"));
    auto* closeButton = button(QStringLiteral("btn_kapat"), QStringLiteral("Kapat"));
    for (QWidget* w : std::initializer_list<QWidget*> {first_, previous_, pageLabel_, next_, last_, zoomBox_})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(printButton);
    bar->addWidget(saveButton);
    bar->addWidget(closeButton);

    view_ = new PageView;
    // The view points at the member doc_ for good. Later documents are moved or laid out into that
    // same object, so the pointer stays valid.
    view_->setDocument(&doc_);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("scrollSayfa"));
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The view was made without a parent; the scroll area takes ownership of it here.
    scroll_->setWidget(view_);
    scroll_->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);

    connect(first_, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(previous_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
    connect(next_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });
    // The largest int stands for the last page: showPage lays everything out and then clamps it to
    // the last index.
    connect(last_, &QPushButton::clicked, this, [this] { showPage(std::numeric_limits<int>::max()); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
    new QShortcut(QKeySequence(Qt::Key_PageDown), this, this, [this] { showPage(page_ + 1); });
    new QShortcut(QKeySequence(Qt::Key_PageUp), this, this, [this] { showPage(page_ - 1); });
    new QShortcut(QKeySequence::Print, this, this, [this] { print(); });
    refreshControls();
}

PreviewWindow::~PreviewWindow() = default;

QPushButton* PreviewWindow::button(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

void PreviewWindow::buildZoomBox()
{
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("cmbox_zoom"));
    zoomBox_->addItem(QStringLiteral("Sayfaya Sığdır"));
    zoomBox_->addItem(QStringLiteral("Sayfa Genişliği"));
    for (int percent : Percents) zoomBox_->addItem(QStringLiteral("%%1").arg(percent), percent);
    // Matches the initial FitWidth of zoom_. The activated signal comes only from the user's
    // choice, so this call does not run the handler below, whose indexes 0 and 1 rely on the order
    // of the entries added above.
    zoomBox_->setCurrentIndex(1);
    connect(zoomBox_, &QComboBox::activated, this, [this](int index) {
        if (index == 0)
            setZoom(Zoom::FitPage);
        else if (index == 1)
            setZoom(Zoom::FitWidth);
        else
            setZoom(Zoom::Percent, zoomBox_->itemData(index).toInt());
    });
}

void PreviewWindow::preview(const Report& report, std::shared_ptr<const ReportData> rows)
{
    // The old run writes into doc_ as well, so it must be gone before a new one starts there. The
    // new number turns away its continuation, which may still be queued.
    run_.reset();
    ++runNumber_;
    run_ = std::make_unique<LayoutRun>(report, std::move(rows), platform_.clock.now(), doc_);
    // A page that shows the page count waits for the last page.
    run_->advance(run_->needsPageCount() ? std::numeric_limits<int>::max() : 1);
    showFirstPage();
    continueLayoutLater();
}

void PreviewWindow::setDocument(Document doc)
{
    // Ends a layout in progress first, or it would go on adding pages to the new document.
    run_.reset();
    ++runNumber_;
    doc_ = std::move(doc);
    showFirstPage();
}

void PreviewWindow::showFirstPage()
{
    setWindowTitle(doc_.title.isEmpty() ? QStringLiteral("Baskı Önizleme")
                                        : QStringLiteral("Baskı Önizleme - %1").arg(doc_.title));
    view_->setDocument(&doc_);
    // No page has this index, so showPage(0) does not return early as if the page were already
    // shown: the view, the controls and pageChanged all follow, even when page 0 was showing
    // before.
    page_ = -1;
    showPage(0);
    // The new report's paper may differ in size, which changes the fitting zooms.
    applyZoom();
}

const Document& PreviewWindow::document()
{
    // The reference returned is to doc_ itself, so the next preview or closing the window changes
    // what it shows.
    finishLayout();
    return doc_;
}

int PreviewWindow::pageCount()
{
    finishLayout();
    return doc_.pageCount();
}

int PreviewWindow::laidOutPages() const
{
    // During a run the page being filled is left out; without a run every page in doc_ counts.
    return run_ ? run_->finishedPages() : doc_.pageCount();
}

void PreviewWindow::layOutUntil(int pages)
{
    // Does nothing once the run is gone or enough pages are finished, so callers can ask freely.
    if (!run_ || laidOutPages() >= pages) return;
    run_->advance(pages);
    // Dropping the run is what marks the document as complete for the other methods.
    if (run_->done()) run_.reset();
    refreshControls();
}

void PreviewWindow::finishLayout()
{
    layOutUntil(std::numeric_limits<int>::max());
}

void PreviewWindow::continueLayoutLater()
{
    // preview() advances the run directly, so a short report may already be done when it gets
    // here.
    if (run_ && run_->done()) run_.reset();
    if (!run_) {
        refreshControls();
        return;
    }
    // A few pages between events keep the window answering while the rest is laid out.
    constexpr int PagesPerTurn = 20;
    // If a second preview starts while the continuation of run 1 is queued, runNumber_ is 2 by the
    // time it fires and it returns. A missing run_ means that printing, saving or a jump to the
    // end has finished the layout meanwhile. Otherwise 41 finished pages become at least 61, or
    // all there are, and the next turn is queued.
    platform_.clock.singleShot(0, this, [this, number = runNumber_] {
        if (number != runNumber_ || !run_) return;
        layOutUntil(laidOutPages() + PagesPerTurn);
        continueLayoutLater();
    });
}

void PreviewWindow::showPage(int page)
{
    // Index 5 needs 6 finished pages. The largest int is passed on as it is, since adding 1 would
    // overflow.
    if (page >= laidOutPages()) layOutUntil(page < std::numeric_limits<int>::max() ? page + 1 : page);
    // In a report of 12 pages, -1 becomes 0 and anything above 11 becomes 11. An empty document
    // gives 0.
    page = qBound(0, page, qMax(0, laidOutPages() - 1));
    if (page == page_) return;
    page_ = page;
    view_->setPage(page);
    scroll_->verticalScrollBar()->setValue(0);
    refreshControls();
    emit pageChanged(page);
}

void PreviewWindow::setZoom(Zoom zoom, int percent)
{
    zoom_ = zoom;
    // The percentage is limited to 10 to 400 and is used by Zoom::Percent alone.
    percent_ = qBound(10, percent, 400);
    applyZoom();
}

double PreviewWindow::pixelsPerMm() const
{
    // At 96 dpi, 100 percent is about 3.78 pixels per millimetre and 150 percent about 5.67.
    const double screen = logicalDpiX() / 25.4;
    // The grey desk on both sides is taken off first: a viewport 900 wide leaves 876, which over
    // 210 mm gives about 4.17 pixels per millimetre. The lower bound of 1 mm below prevents a
    // division by zero.
    const QSize room = scroll_->viewport()->size() - QSize(2 * PageView::Desk, 2 * PageView::Desk);
    const double byWidth = room.width() / qMax(1.0, doc_.pageSetup.width());
    const double byHeight = room.height() / qMax(1.0, doc_.pageSetup.height());
    switch (zoom_) {
    case Zoom::FitPage:
        return qMin(byWidth, byHeight);
    case Zoom::FitWidth:
        return byWidth;
    case Zoom::Percent:
        return screen * percent_ / 100.0;
    }
    return screen;
}

void PreviewWindow::applyZoom()
{
    view_->setPixelsPerMm(pixelsPerMm());
}

// Watches the viewport's resizes and passes every event on to the base class. A fixed percentage
// does not depend on the room, so it is left alone.
bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The fitting zooms follow the room the page has, scroll bars included.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && zoom_ != Zoom::Percent) applyZoom();
    return QWidget::eventFilter(watched, event);
}

void PreviewWindow::refreshControls()
{
    const int count = laidOutPages();
    // While pages are still coming the count so far is shown with a "+".
    pageLabel_->setText(QStringLiteral("Sayfa %1 / %2%3")
                                .arg(count == 0 ? 0 : page_ + 1)
                                .arg(count)
                                .arg(run_ ? QStringLiteral("+") : QString()));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    // While a run is active more pages may come, so both buttons stay enabled even on the last
    // finished page; pressing one lays out what it needs.
    next_->setEnabled(page_ + 1 < count || run_);
    last_->setEnabled(page_ + 1 < count || run_);
}

bool PreviewWindow::print()
{
    // Checked before the layout is finished, so that nobody waits for a long report only to learn
    // that there is no printer.
    if (!checkPrinter(platform_, printerWarning_)) return false;
    finishLayout();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc_.title);
    printer.setPageLayout(pageLayoutOf(doc_.pageSetup));
    // A cancelled dialog ends here without a message.
    if (!platform_.printers.choosePrinter(printer, this)) return false;
    if (!printDocument(printer, doc_)) {
        platform_.messages.error(QStringLiteral("Yazıcıya gönderilemedi."), QStringLiteral("Yazdırma Hatası"));
        return false;
    }
    return true;
}

QString PreviewWindow::save()
{
    const QString start = doc_.exportName.isEmpty() ? doc_.title : doc_.exportName;
    finishLayout();
    const auto formatOf = [](const QString& path, const QString& filter) {
        // The file name's ending decides first, then the filter chosen in the dialog, and PDF when
        // neither names a format.
        return formatOfPath(path).value_or(formatOfFilter(filter).value_or(ExportFormat::Pdf));
    };
    QString filter;
    const QString path = askSavePath(
            platform_, QStringLiteral("Farklı Kaydet"), exportFilter(), start,
            [&](const QString& chosen, const QString& chosenFilter) {
                // A name with a known ending stays as it is; any other gets the ending of the
                // chosen format added.
                return formatOfPath(chosen) ? chosen : chosen + extensionOf(formatOf(chosen, chosenFilter));
            },
            &filter);
    if (path.isEmpty()) return QString();
    // saveAs has already told the user about a failure, so the empty result needs no further
    // message.
    return saveAs(path, formatOf(path, filter)) ? path : QString();
}

bool PreviewWindow::saveAs(const QString& path, ExportFormat format)
{
    finishLayout();
    QString error;
    if (exportDocument(doc_, format, path, &error)) return true;
    platform_.messages.error(error, QStringLiteral("Kaydetme Hatası"));
    return false;
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Whatever window asked for it, the preview comes up in front and takes the keys.
    raise();
    activateWindow();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The report is released before closed() is emitted, so a listener finds the document already
    // empty.
    release();
    emit closed();
}

void PreviewWindow::release()
{
    // A closed preview keeps nothing of its report: a list of every customer is hundreds of
    // megabytes of pages and rows, and the window itself stays for the next preview.
    run_.reset();
    // A continuation still queued will not match, even if a new preview has started by the time it
    // fires.
    ++runNumber_;
    doc_ = Document();
    // The pointer is the same, but the call takes the view back to page 0 and resizes it for the
    // empty document.
    view_->setDocument(&doc_);
    page_ = 0;
    refreshControls();
    // Comes last, when the run and the pages have been freed.
    releaseFreedMemory();
}

PreviewWindow& previewIn(std::unique_ptr<PreviewWindow>& slot, Platform& platform, const QString& name)
{
    // The platform and name matter only on the first call; later calls return the window already
    // in slot, which owns it since it has no parent.
    if (!slot) {
        slot = std::make_unique<PreviewWindow>(platform);
        slot->setObjectName(name);
        slot->setWindowModality(Qt::ApplicationModal);
    }
    return *slot;
}

} // namespace kv::report
