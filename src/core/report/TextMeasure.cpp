#include "report/TextMeasure.h"

namespace kv::report {

TextMeasure::TextMeasure() : reference_(1, 1, QImage::Format_ARGB32)
{
    const int dotsPerMeter = qRound(ReferenceDpi / 0.0254);
    reference_.setDotsPerMeterX(dotsPerMeter);
    reference_.setDotsPerMeterY(dotsPerMeter);
}

int TextMeasure::styleIndex(const TextStyle& style)
{
    const int found = static_cast<int>(styles_.indexOf(style));
    if (found >= 0) return found;
    styles_.append(style);
    metrics_.append(QFontMetricsF(style.font(), &reference_));
    advances_.append(QHash<char16_t, double>());
    return static_cast<int>(styles_.size()) - 1;
}

QList<double> TextMeasure::lineHeights() const
{
    QList<double> out;
    for (int i = 0; i < styles_.size(); ++i) out << lineHeight(i);
    return out;
}

double TextMeasure::lineHeight(int style) const
{
    return toMm(metrics_[style].lineSpacing());
}

double TextMeasure::width(int style, const QString& text) const
{
    return toMm(metrics_[style].horizontalAdvance(text));
}

double TextMeasure::quickWidth(int style, const QString& text)
{
    QHash<char16_t, double>& advances = advances_[style];
    double px = 0;
    for (const QChar c : text) {
        auto it = advances.constFind(c.unicode());
        if (it == advances.constEnd()) it = advances.insert(c.unicode(), metrics_[style].horizontalAdvance(c));
        px += *it;
    }
    return toMm(px);
}

QStringList TextMeasure::wrap(int style, const QString& input, double widthMm) const
{
    const QFontMetricsF& metrics = metrics_[style];
    const double widthPx = toPx(qMax(widthMm, 1.0));
    const double space = metrics.horizontalAdvance(QLatin1Char(' '));
    QString text = input;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        double lineWidth = 0;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const double w = metrics.horizontalAdvance(word);
            if (!line.isEmpty() && lineWidth + space + w <= widthPx) {
                line += QLatin1Char(' ') + word;
                lineWidth += space + w;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            lineWidth = 0;
            if (w <= widthPx) {
                line = word;
                lineWidth = w;
            } else {
                breakWord(metrics, word, widthPx, lines, line, lineWidth);
            }
        }
        lines << line;
    }
    return lines;
}

void TextMeasure::breakWord(const QFontMetricsF& metrics, const QString& word, double widthPx,
                            QStringList& lines, QString& line, double& lineWidth) const
{
    for (const QChar c : word) {
        const double w = metrics.horizontalAdvance(c);
        if (!line.isEmpty() && lineWidth + w > widthPx) {
            lines << line;
            line.clear();
            lineWidth = 0;
        }
        line += c;
        lineWidth += w;
    }
}

} // namespace kv::report
