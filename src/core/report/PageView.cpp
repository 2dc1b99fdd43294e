/*
 * Shows one page of a document it does not own, centred in a grey border with a shadow. The
 * setters store the document, page or zoom and ask for a repaint, and paintEvent hands the page to
 * paintPage.
 */
#include "core/report/PageView.h"

#include "core/report/Document.h"
#include "core/report/PagePainter.h"

#include <QPainter>

namespace kv::report {

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pageView"));
    setAutoFillBackground(false);
}

void PageView::setDocument(const Document* doc)
{
    // Only the pointer is kept: the document must outlive the view or be replaced here first.
    doc_ = doc;
    page_ = 0;
    resize(sizeHint());
    update();
}

void PageView::setPage(int page)
{
    page_ = page;
    update();
}

void PageView::setPixelsPerMm(double pxPerMm)
{
    // At these limits a paper 210 mm wide measures from 42 to 8400 pixels.
    pxPerMm_ = qBound(0.2, pxPerMm, 40.0);
    resize(sizeHint());
    update();
}

QSize PageView::paperSize() const
{
    if (!doc_) return QSize(0, 0);
    return QSize(qRound(doc_->pageSetup.width() * pxPerMm_), qRound(doc_->pageSetup.height() * pxPerMm_));
}

QSize PageView::sizeHint() const
{
    return paperSize() + QSize(2 * Desk, 2 * Desk);
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!doc_) return;
    const QRect paper(QPoint(Desk, Desk), paperSize());
    painter.fillRect(paper.translated(3, 3), QColor(0x50, 0x50, 0x50));
    painter.fillRect(paper, Qt::white);
    paintPage(painter, *doc_, page_, pxPerMm_, paper.topLeft());
}

} // namespace kv::report
