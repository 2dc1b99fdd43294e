/*
 * Paints the start-up picture into an image, back to front: gradient, spanner, then the three
 * lines of text. Positions and font sizes are fractions of the given size, so the layout scales
 * with it; only the rounding of the handle's corners is fixed in pixels.
 */
#include "core/startup/SplashArt.h"

#include "core/Version.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace kv {

QImage splashPicture(const QSize& size)
{
    // A new QImage holds undefined pixels; the opaque gradient below covers them all, so no
    // separate clearing is needed.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();

    QLinearGradient bg(0, 0, w, h);
    bg.setColorAt(0.0, QColor(0x1b, 0x2a, 0x3b));
    bg.setColorAt(1.0, QColor(0x35, 0x55, 0x74));
    p.fillRect(img.rect(), bg);

    // A spanner across the corner.
    p.save();
    // The origin moves to the middle of the handle, so the rotation turns the spanner about that
    // point.
    p.translate(w * 0.82, h * 0.32);
    p.rotate(-35);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xb0, 0x4a));
    p.drawRoundedRect(QRectF(-w * 0.16, -h * 0.035, w * 0.32, h * 0.07), 6, 6);
    QPainterPath head;
    head.addEllipse(QPointF(w * 0.17, 0), h * 0.11, h * 0.11);
    QPainterPath jaw;
    // The jaw reaches 0.14 h from the head's centre and the circle only 0.11 h, so the cut leaves
    // the head open at its outer end.
    jaw.addRect(QRectF(w * 0.17, -h * 0.04, h * 0.14, h * 0.08));
    p.drawPath(head.subtracted(jaw));
    p.restore();

    p.setPen(QColor(255, 255, 255));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(static_cast<int>(h * 0.17));
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(w * 0.07, h * 0.36, w * 0.8, h * 0.22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Karvola Pro"));

    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(static_cast<int>(h * 0.065));
    p.setFont(sub);
    p.setPen(QColor(0xd6, 0xe2, 0xee));
    p.drawText(QRectF(w * 0.07, h * 0.58, w * 0.86, h * 0.1), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Oto Servis ve Cari Hesap Takibi"));
    p.setPen(QColor(0x9f, 0xb4, 0xc9));
    p.drawText(QRectF(w * 0.07, h * 0.84, w * 0.86, h * 0.1), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Sürüm ") + QStringLiteral(KARVOLA_VERSION));
    return img;
}

} // namespace kv
