#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace kv {

// "1234567" -> "1.234.567" (digits only, no sign).
QString groupThousands(const QString& digits);

// Parses a decimal number typed with "," as decimal separator and optional "." thousand
// groups, returning it scaled by 10^decimals as an integer. Rejects empty text, a lone ","
// or "-", more decimals than allowed, any stray character, and a number whose scaled value
// is beyond 64 bits (then *tooLarge is set, when given).
std::optional<qint64> parseDecimalDigits(const QString& text, int decimals, bool* tooLarge = nullptr);

// A quantity or other real number typed the same way ("2,5", "1.000"); at most 6 decimals.
std::optional<double> parseNumber(const QString& text);

// A number for showing, with "," decimals and at most maxDecimals, trailing zeros cut: 2,5
QString formatNumber(double value, int maxDecimals = 4);

// The report pattern "###.###,##": thousands grouped, decimals only as far as they are
// not zero; zero reads "0,00", so that an empty list's total is not a blank.
QString formatPattern(double value);

} // namespace kv
