#include "core/report/ShapedTexts.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTest>
#include <functional>

using namespace kv::report;

namespace {

// One text drawn in a box: its font, box and flags.
struct Drawn {
    QFont font;
    QRectF rect;
    int flags;
    QString text;
};

QFont font(double pointSize, bool bold = false, bool underline = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

// The streams of a one-page PDF (the page and its fonts), inflated, as the PDF writer made them.
QByteArray pdfStreams(const std::function<void(QPainter&)>& paint)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        QPainter painter(&writer);
        paint(painter);
    }
    const QByteArray pdf = file.data();
    QByteArray out;
    qsizetype at = 0;
    static const QRegularExpression start(QStringLiteral("stream\\r?\\n"));
    while (true) {
        const auto m = start.match(QString::fromLatin1(pdf), at);
        if (!m.hasMatch()) break;
        const qsizetype begin = m.capturedEnd();
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0) break;
        // qUncompress wants the size first; a guess it may grow.
        QByteArray packed("\x00\x10\x00\x00", 4);
        packed += pdf.mid(begin, end - begin);
        const QByteArray plain = qUncompress(packed);
        out += plain.isEmpty() ? pdf.mid(begin, end - begin) : plain;
        out += "\n--\n";
        at = end;
    }
    return out;
}

} // namespace

class ShapedTextsTest : public QObject {
    Q_OBJECT

private slots:
    // Each text is shaped once per font and placed anew in every box: the same text in
    // another font, size, weight, box width or alignment, and a text that overflows its box,
    // must come out as drawText itself draws them, glyph for glyph and point for point.
    void drawsAsDrawTextDoes()
    {
        const int right = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
        const int left = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
        const int centre = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
        const QString name = QStringLiteral("Şükrü Yılmaz AVATAR");
        const QList<Drawn> texts {
                {font(8), QRectF(100, 100, 1500, 220), left | Qt::TextDontClip, name},
                {font(14, true), QRectF(100, 400, 3000, 500), left | Qt::TextDontClip, name},
                {font(8), QRectF(100, 1000, 900, 220), right | Qt::TextDontClip, name},
                {font(8), QRectF(100, 1300, 2600, 220), right | Qt::TextDontClip, name},
                {font(8), QRectF(100, 1600, 2601, 223), centre | Qt::TextDontClip, name},
                {font(6.5), QRectF(100, 1900, 700, 180), right | Qt::TextDontClip, QStringLiteral("1.234.567,89 ₺")},
                {font(8), QRectF(100, 2200, 500, 220), left, name}, // overflows: cut at the box
                {font(8), QRectF(100, 2500, 3000, 220), left, name}, // fits: not cut
                {font(8), QRectF(100, 4000, 501, 220), centre, name}, // overflows both sides
                {font(8, true), QRectF(100, 4300, 499, 220), right, name},
                {font(8, false, true), QRectF(100, 2800, 3000, 220), left | Qt::TextDontClip, name},
                {font(8), QRectF(100, 3100, 3000, 220), right | Qt::TextDontClip, QStringLiteral("ara ")},
                {font(8), QRectF(100, 3400, 3000, 220), left | Qt::TextDontClip, name},
        };
        const QByteArray expected = pdfStreams([&](QPainter& p) {
            for (const Drawn& d : texts) {
                p.setFont(d.font);
                p.drawText(d.rect, d.flags, d.text);
            }
        });
        const QByteArray shaped = pdfStreams([&](QPainter& p) {
            ShapedTexts shapes;
            QList<QFont> fonts;
            for (const Drawn& d : texts) {
                qsizetype slot = fonts.indexOf(d.font);
                if (slot < 0) {
                    fonts << d.font;
                    slot = fonts.size() - 1;
                }
                p.setFont(d.font);
                shapes.draw(p, static_cast<int>(slot), d.rect, d.flags, d.text);
            }
        });
        QVERIFY(expected.contains(" Tj"));
        QCOMPARE(shaped, expected);
    }
};

QTEST_MAIN(ShapedTextsTest)
#include "tst_shapedtexts.moc"
