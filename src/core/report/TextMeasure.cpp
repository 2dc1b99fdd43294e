/*
 * Measures text per style and breaks it into lines. styleIndex must come first: the index it
 * returns selects the matching entry in the style, metrics and advance lists, which grow together.
 * Letter widths are cached in reference pixels, and wrap adds them up in that unit, converting
 * only the width limit, while results for callers are in millimetres.
 */
#include "core/report/TextMeasure.h"

#include <algorithm>

namespace kv::report {

TextMeasure::TextMeasure() : reference_(1, 1, QImage::Format_ARGB32)
{
    // Images count resolution in dots per metre: 1200 / 0.0254 rounds to 47244.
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

double TextMeasure::advance(int style, QChar c)
{
    QHash<char16_t, double>& advances = advances_[style];
    auto it = advances.constFind(c.unicode());
    // Each letter is measured once per style; later texts only look it up.
    if (it == advances.constEnd()) it = advances.insert(c.unicode(), metrics_[style].horizontalAdvance(c));
    return *it;
}

double TextMeasure::widthPx(int style, const QString& text)
{
    double px = 0;
    for (const QChar c : text) px += advance(style, c);
    return px;
}

double TextMeasure::quickWidth(int style, const QString& text)
{
    return toMm(widthPx(style, text));
}

QStringList TextMeasure::wrap(int style, const QString& input, double widthMm, bool* brokeWord)
{
    if (brokeWord) *brokeWord = false;
    // A width below 1 mm, zero and negative ones included, is taken as 1 mm.
    const double limit = toPx(qMax(widthMm, 1.0));
    const double space = advance(style, QLatin1Char(' '));
    QString text = input;
    // The pair is replaced first; otherwise "\r\n" would become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        double lineWidth = 0;
        // Skipping empty parts folds several spaces into one and drops those at either end of a
        // paragraph.
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const double w = widthPx(style, word);
            if (!line.isEmpty() && lineWidth + space + w <= limit) {
                line += QLatin1Char(' ') + word;
                lineWidth += space + w;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            lineWidth = 0;
            if (w <= limit) {
                line = word;
                lineWidth = w;
            } else {
                // Long numbers and codes may break; words of letters should not.
                if (brokeWord && std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); }))
                    *brokeWord = true;
                // The word's last piece stays in line with its width, so the next word can still
                // join it.
                breakWord(style, word, limit, lines, line, lineWidth);
            }
        }
        // An empty paragraph adds an empty line, so blank lines survive and an empty text gives
        // one line.
        lines << line;
    }
    return lines;
}

void TextMeasure::breakWord(int style, const QString& word, double limit, QStringList& lines, QString& line,
                            double& lineWidth)
{
    for (const QChar c : word) {
        const double w = advance(style, c);
        // With a limit of 25 and letters 10 wide, "ABCDE" adds "AB" and "CD" to lines and leaves
        // "E" in line. A letter wider than the limit still gets a line of its own, because an
        // empty line is never closed.
        if (!line.isEmpty() && lineWidth + w > limit) {
            lines << line;
            line.clear();
            lineWidth = 0;
        }
        line += c;
        lineWidth += w;
    }
}

double textWidth(const TextStyle& style, const QString& text)
{
    // A measure of its own: a kept one would outlive the application's fonts at exit.
    TextMeasure measure;
    return measure.quickWidth(measure.styleIndex(style), text);
}

} // namespace kv::report
