/*
 * Reads and writes numbers with a decimal comma and grouping points. Parsing goes through
 * parseDecimalDigits, which checks the form first and only then builds a scaled integer, so a
 * number too large can be told from one badly typed. The formatters round the absolute value to an
 * integer, split it into whole and fraction, and put the minus on last.
 */
#include "base/format/Numbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

QString groupThousands(const QString& digits)
{
    QString out;
    const int n = digits.size();
    out.reserve(n + n / 3);
    for (int i = 0; i < n; ++i) {
        // A point goes wherever a multiple of three digits remains: with seven digits, before the
        // second and the fifth.
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

std::optional<qint64> parseDecimalDigits(const QString& input, int decimals, bool* tooLarge)
{
    if (tooLarge) *tooLarge = false;
    QString text = input.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text.remove(0, 1);
    }
    const int comma = text.indexOf(QLatin1Char(','));
    // Without a comma both searches give -1 and the text passes; they differ only when there are
    // two or more.
    if (comma != text.lastIndexOf(QLatin1Char(','))) return std::nullopt;
    QString whole = comma < 0 ? text : text.left(comma);
    const QString frac = comma < 0 ? QString() : text.mid(comma + 1);
    // Only one side may be empty: ",5" and "5," are numbers, a lone "-" is not.
    if (whole.isEmpty() && frac.isEmpty()) return std::nullopt;
    if (frac.size() > decimals) return std::nullopt;

    // Points group thousands: every group after the first has exactly three digits.
    if (whole.contains(QLatin1Char('.'))) {
        const QStringList groups = whole.split(QLatin1Char('.'));
        // "1234.567" and ".567" fail here, "1.5" fails in the loop below, and "1.234" becomes
        // 1234.
        if (groups.first().isEmpty() || groups.first().size() > 3) return std::nullopt;
        for (int i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3) return std::nullopt;
        whole = groups.join(QString());
    }
    // Only the ASCII digits count, because push gets its value by subtracting '0'.
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (!std::all_of(whole.begin(), whole.end(), isDigit) || !std::all_of(frac.begin(), frac.end(), isDigit))
        return std::nullopt;
    // Exact up to the last unit the 64 bits hold; one more is refused, never wrapped.
    constexpr qint64 max = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    const auto push = [&](int digit) {
        // Tested before multiplying, since signed overflow is undefined.
        if (value > (max - digit) / 10) return false;
        value = value * 10 + digit;
        return true;
    };
    bool fits = true;
    for (QChar c : whole) fits = fits && push(c.unicode() - '0');
    // Missing decimals are filled with zeros: "2,5" with four decimals gives 25000.
    for (int i = 0; i < decimals; ++i) fits = fits && push(i < frac.size() ? frac[i].unicode() - '0' : 0);
    if (!fits) {
        if (tooLarge) *tooLarge = true;
        return std::nullopt;
    }
    // The magnitude is at most the positive maximum, so negating it cannot overflow.
    return negative ? -value : value;
}

std::optional<double> parseNumber(const QString& text)
{
    constexpr int decimals = 6;
    const auto scaled = parseDecimalDigits(text, decimals);
    if (!scaled) return std::nullopt;
    // The divisor must match the six decimals above: "2,5" is 2500000 and comes back as 2.5.
    return static_cast<double>(*scaled) / 1e6;
}

QString formatNumber(double value, int maxDecimals)
{
    if (!std::isfinite(value)) return QString();
    const double factor = std::pow(10.0, maxDecimals);
    const qint64 scaled = std::llround(std::fabs(value) * factor);
    const qint64 ifactor = static_cast<qint64>(factor);
    const qint64 whole = scaled / ifactor;
    qint64 frac = scaled % ifactor;
    QString out = QString::number(whole);
    if (frac != 0) {
        // Padding keeps the leading zeros: 1.05 with four decimals gives "0500", cut to "05".
        QString f = QStringLiteral("%1").arg(frac, maxDecimals, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0'))) f.chop(1);
        out += QLatin1Char(',') + f;
    }
    if (value < 0 && scaled != 0) out.prepend(QLatin1Char('-'));
    return out;
}

QString formatPattern(double value)
{
    const qint64 cents = std::llround(std::fabs(value) * 100.0);
    // A total of nothing still reads as an amount.
    if (cents == 0) return QStringLiteral("0,00");
    QString out = groupThousands(QString::number(cents / 100));
    const qint64 frac = cents % 100;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 2, 10, QLatin1Char('0'));
        // The fraction is not zero, so at most one zero can be cut: 50 becomes "5".
        if (f.endsWith(QLatin1Char('0'))) f.chop(1);
        out += QLatin1Char(',') + f;
    }
    if (value < 0) out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace kv
