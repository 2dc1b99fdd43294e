/*
 * Converts money between doubles, typed text, shown text and a raw count of ten-thousandths.
 * Parsing leaves the text rules to parseDecimalDigits with four decimals, the same scale as the
 * raw count, so its result becomes the amount unchanged. The shown forms all go through toString.
 */
#include "base/format/Money.h"

#include "base/format/Numbers.h"
#include "base/format/RunFormats.h"

#include <cmath>
#include <limits>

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

bool Money::isTooLarge(const QString& text)
{
    bool tooLarge = false;
    parseDecimalDigits(text, 4, &tooLarge);
    return tooLarge;
}

QString Money::tooLargeMessage(const QString& what)
{
    return what + QStringLiteral(" çok büyük. En fazla %1 olabilir.")
                          .arg(fromRaw(std::numeric_limits<qint64>::max()).toString(2));
}

std::optional<Money> Money::times(double quantity) const
{
    // The quantity as a whole number of millionths, and the product in 128 bits: no digit of
    // a large price is lost to floating point.
    constexpr double millionths = 1e6;
    // 9e12 times a million is 9e18, just under the 64-bit limit of about 9.22e18, so llround
    // cannot overflow.
    if (!std::isfinite(quantity) || std::fabs(quantity) > 9e12) return std::nullopt;
    __extension__ using Wide = __int128;
    const Wide scaled = static_cast<Wide>(raw_) * std::llround(quantity * millionths);
    const Wide magnitude = scaled < 0 ? -scaled : scaled;
    // Rounding the magnitude sends halves away from zero on both sides: raw 10000 times 0,00005
    // gives 500000 here, which rounds to 1.
    Wide rounded = (magnitude + 500000) / 1000000;
    if (rounded > std::numeric_limits<qint64>::max()) return std::nullopt;
    if (scaled < 0) rounded = -rounded;
    return Money(static_cast<qint64>(rounded));
}

QString Money::toString(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    qint64 divisor = 1;
    for (int i = decimals; i < 4; ++i) divisor *= 10;
    const bool negative = raw_ < 0;
    // The lowest 64-bit value has no positive counterpart, so one is added before negating and
    // again afterwards, unsigned.
    quint64 magnitude = negative ? static_cast<quint64>(-(raw_ + 1)) + 1 : static_cast<quint64>(raw_);
    // With two decimals the divisor is 100: raw 12345678 becomes 123457, shown as 1.234,57.
    magnitude = (magnitude + static_cast<quint64>(divisor) / 2) / static_cast<quint64>(divisor);
    quint64 fracScale = 1;
    for (int i = 0; i < decimals; ++i) fracScale *= 10;
    const quint64 whole = magnitude / fracScale;
    const quint64 frac = magnitude % fracScale;
    QString out = groupThousands(QString::number(whole));
    if (decimals > 0) out += QLatin1Char(',') + QStringLiteral("%1").arg(frac, decimals, 10, QLatin1Char('0'));
    // Raw -4 rounds to 0 at two decimals and gets no minus.
    if (negative && magnitude != 0) out.prepend(QLatin1Char('-'));
    return out;
}

QString Money::format() const
{
    return toString(2) + QLatin1Char(' ') + RunFormats::currencySymbol();
}

} // namespace kv
