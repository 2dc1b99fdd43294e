/*
 * Holds amounts as whole ten-thousandths in a 64-bit integer, so that sums do not pick up binary
 * fractions. Doubles are rounded to the nearest unit as they enter, halves away from zero, and
 * text is made with integer arithmetic alone.
 */
#include "format/Money.h"

#include "format/Numbers.h"
#include "format/RunFormats.h"

#include <cmath>

namespace kv {

Money Money::fromDouble(double value)
{
    return Money(static_cast<qint64>(std::llround(value * Scale)));
}

std::optional<Money> Money::parse(const QString& text)
{
    const auto digits = parseDecimalDigits(text, 4);
    if (!digits) return std::nullopt;
    return Money(*digits);
}

Money Money::times(double quantity) const
{
    // long double keeps a 64-bit mantissa, enough for any amount times a quantity.
    const long double product = static_cast<long double>(raw_) * static_cast<long double>(quantity);
    return Money(static_cast<qint64>(std::llround(product)));
}

QString Money::toString(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    qint64 divisor = 1;
    for (int i = decimals; i < 4; ++i) divisor *= 10;
    const bool negative = raw_ < 0;
    // The lowest qint64 has no positive counterpart; adding 1 before the sign change and again
    // afterwards as unsigned avoids the overflow.
    quint64 magnitude = negative ? static_cast<quint64>(-(raw_ + 1)) + 1 : static_cast<quint64>(raw_);
    // Half the divisor rounds halves away from zero: raw 12350 with two decimals has divisor 100,
    // (12350 + 50) / 100 = 124, shown as 1,24.
    magnitude = (magnitude + static_cast<quint64>(divisor) / 2) / static_cast<quint64>(divisor);
    quint64 fracScale = 1;
    for (int i = 0; i < decimals; ++i) fracScale *= 10;
    const quint64 whole = magnitude / fracScale;
    const quint64 frac = magnitude % fracScale;
    QString out = groupThousands(QString::number(whole));
    if (decimals > 0)
        out += QLatin1Char(',') + QStringLiteral("%1").arg(frac, decimals, 10, QLatin1Char('0'));
    // An amount that rounds to zero gets no minus: raw -49 gives 0,00 with two decimals.
    if (negative && magnitude != 0) out.prepend(QLatin1Char('-'));
    return out;
}

QString Money::format() const
{
    return toString(2) + QLatin1Char(' ') + RunFormats::currencySymbol();
}

} // namespace kv
