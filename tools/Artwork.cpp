/*
 * Paints a 1920 by 1080 picture and synthesises a short sound, both from constants in the code,
 * with no input but the path the sound is written to. The picture is built back to front with
 * QPainter: gradient, glow, floor lines, car outline and lettering, so a step moved earlier would
 * be covered or tinted by the later ones. The sound is computed in memory as 16-bit samples before
 * the target file is opened, then written behind a hand-made WAV header. The two functions share
 * no state.
 */
#include "Artwork.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <cmath>
#include <numbers>
#include <vector>

namespace kv::tools {

namespace {

// A side view of a car in a few strokes.
QPainterPath carOutline(const QRectF& r)
{
    // Points are fractions of r, so the outline stretches with the rectangle. The wheel radius
    // comes from the height alone, which keeps the wheels round at any width.
    const double w = r.width(), h = r.height(), x = r.left(), y = r.top();
    QPainterPath p;
    p.moveTo(x, y + h * 0.72);
    p.lineTo(x + w * 0.04, y + h * 0.5);
    p.lineTo(x + w * 0.26, y + h * 0.42);
    p.cubicTo(x + w * 0.34, y + h * 0.1, x + w * 0.62, y + h * 0.05, x + w * 0.72, y + h * 0.4);
    p.lineTo(x + w * 0.95, y + h * 0.48);
    p.lineTo(x + w, y + h * 0.72);
    p.closeSubpath();
    // The wheels span 0.60 to 0.92 of the height and the body ends at 0.72. With QPainterPath's
    // default odd-even fill the overlap stays unfilled, which reads as wheel arches.
    p.addEllipse(QPointF(x + w * 0.22, y + h * 0.76), h * 0.16, h * 0.16);
    p.addEllipse(QPointF(x + w * 0.78, y + h * 0.76), h * 0.16, h * 0.16);
    return p;
}

} // namespace

QImage drawBackground()
{
    QImage img(1920, 1080, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, img.height());
    sky.setColorAt(0.0, QColor(0x1d, 0x2b, 0x3a));
    sky.setColorAt(0.6, QColor(0x2f, 0x4a, 0x63));
    sky.setColorAt(1.0, QColor(0x12, 0x1a, 0x24));
    p.fillRect(img.rect(), sky);

    QRadialGradient glow(QPointF(img.width() * 0.7, img.height() * 0.35), img.width() * 0.5);
    glow.setColorAt(0.0, QColor(255, 255, 255, 40));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(img.rect(), glow);

    // Workshop floor lines.
    p.setPen(QPen(QColor(255, 255, 255, 18), 2));
    // The lines fan out from one point at mid-width, 62% down. For i = 0, x is 960 and the lower
    // end 960 * 1.6 - 576 = 960, straight below; each step moves it 192 pixels. Ends beyond the
    // image are clipped.
    for (int i = -10; i <= 30; ++i) {
        const double x = img.width() / 2.0 + i * 120.0;
        p.drawLine(QPointF(img.width() / 2.0, img.height() * 0.62), QPointF(x * 1.6 - img.width() * 0.3, img.height()));
    }

    p.setPen(QPen(QColor(0xe8, 0xb0, 0x4a, 170), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(0xe8, 0xb0, 0x4a, 30));
    p.drawPath(carOutline(QRectF(img.width() * 0.42, img.height() * 0.4, img.width() * 0.42, img.height() * 0.28)));

    QFont font(QStringLiteral("DejaVu Sans"), 64, QFont::Bold);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawText(QRectF(0, img.height() * 0.78, img.width() * 0.95, 120), Qt::AlignRight, QStringLiteral("Karvola Pro"));
    return img;
}

bool writeCashSound(const QString& path)
{
    constexpr int rate = 22050;
    constexpr double seconds = 0.9;
    const int n = static_cast<int>(rate * seconds);
    std::vector<qint16> samples(static_cast<size_t>(n));
    quint32 noise = 12345;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        double v = 0;
        // "ka": a short mechanical click
        if (t < 0.03) {
            // The fixed seed and the unsigned wrap-around give the same noise on each run. Fifteen
            // bits divided by 16384, minus 1, lie between -1 and just under 1; the next factor
            // fades the click to nothing at 0.03 s.
            noise = noise * 1103515245u + 12345u;
            v += (static_cast<double>((noise >> 16) & 0x7fff) / 16384.0 - 1.0) * (1.0 - t / 0.03) * 0.5;
        }
        // "ching": a bell, struck slightly after the click
        if (t > 0.06) {
            // Time restarts at the strike, so the sines begin near zero and the bell enters
            // without a jump. The weights add up to 0.82, which stays inside the clamp below.
            const double u = t - 0.06;
            const double env = std::exp(-u * 5.0);
            v += env * (0.45 * std::sin(2 * std::numbers::pi * 2093.0 * u) +
                        0.25 * std::sin(2 * std::numbers::pi * 3136.0 * u) +
                        0.12 * std::sin(2 * std::numbers::pi * 4186.0 * u));
        }
        samples[static_cast<size_t>(i)] = static_cast<qint16>(std::clamp(v, -1.0, 1.0) * 30000);
    }

    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    auto put32 = [&f](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        f.write(reinterpret_cast<const char*>(&le), 4);
    };
    auto put16 = [&f](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        f.write(reinterpret_cast<const char*>(&le), 2);
    };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36. With 19845 samples dataBytes is 39690 and the whole file 39734
    // bytes.
    const quint32 dataBytes = static_cast<quint32>(n * 2);
    f.write("RIFF", 4);
    put32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(16);
    put16(1); // PCM
    put16(1); // mono
    put32(rate);
    put32(rate * 2); // bytes per second
    put16(2); // block align
    put16(16); // bits per sample
    f.write("data", 4);
    put32(dataBytes);
    for (qint16 s : samples) put16(static_cast<quint16>(s));
    return f.error() == QFile::NoError;
}

} // namespace kv::tools
