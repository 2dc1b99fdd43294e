#pragma once

#include "core/report/Element.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QList>
#include <QStringList>

namespace kv::report {

// The styles of one laid-out report, each measured once at a fixed reference resolution.
// Unhinted fonts keep these widths on the screen, the printer and the PDF alike.
class TextMeasure {
public:
    TextMeasure();

    // The index of the style, adding it when new.
    int styleIndex(const TextStyle& style);
    const QList<TextStyle>& styles() const { return styles_; }
    QList<double> lineHeights() const;

    double lineHeight(int style) const;
    // The width as the sum of the letters' own widths: no shaping, so fast enough for
    // every text of a long list, and never narrower than the shaped text without kerning.
    double quickWidth(int style, const QString& text);
    // Breaks text into lines no wider than widthMm: on spaces, and inside a word only when
    // the word alone is too wide. Line breaks in the text are kept. Widths are the letters'
    // own, as in quickWidth. brokeWord, when given, tells whether a word of letters had to be broken.
    QStringList wrap(int style, const QString& text, double widthMm, bool* brokeWord = nullptr);

private:
    double toMm(double px) const { return px * 25.4 / ReferenceDpi; }
    double toPx(double mm) const { return mm * ReferenceDpi / 25.4; }
    double advance(int style, QChar c);
    double widthPx(int style, const QString& text);
    void breakWord(int style, const QString& word, double limit, QStringList& lines, QString& line, double& lineWidth);

    static constexpr int ReferenceDpi = 1200;
    QImage reference_;
    QList<TextStyle> styles_;
    QList<QFontMetricsF> metrics_;
    QList<QHash<char16_t, double>> advances_; // per style, in reference pixels
};

// The width in millimetres a text takes in a style, as the layout measures it: for report
// layouts that size a caption column to its longest caption.
double textWidth(const TextStyle& style, const QString& text);

} // namespace kv::report
