/*
 * Keeps one image and stretches it over the whole widget at every paint, without preserving its
 * proportions.
 */
#include "core/mainwindow/BackgroundView.h"

#include <QPainter>

namespace kv {

BackgroundView::BackgroundView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void BackgroundView::setPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void BackgroundView::paintEvent(QPaintEvent*)
{
    // With no picture nothing is drawn and the plain widget background shows.
    if (picture_.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), picture_);
}

} // namespace kv
