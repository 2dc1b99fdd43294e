#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

namespace kv {

// A money amount held exactly as ten-thousandths in a 64-bit integer, the way the
// data file stores it. Sums and differences never pass through floating point.
class Money {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths) { return Money(tenThousandths); }
    static constexpr Money fromUnits(qint64 units) { return Money(units * Scale); }
    // Rounded half away from zero to four decimals.
    static Money fromDouble(double value);

    // Parses what a user types: "1.234,56", "1234,5", "-12", "0,00". Points group thousands,
    // the comma separates decimals; at most four decimals. Empty text, a lone "," or any
    // other character is not a number.
    static std::optional<Money> parse(const QString& text);
    // A number, well typed, that is more than the type holds (922.337.203.685.477,5807).
    static bool isTooLarge(const QString& text);
    // The message for such a number in the box named what: "Fiyatı çok büyük. En fazla ...".
    static QString tooLargeMessage(const QString& what);

    constexpr qint64 raw() const { return raw_; }
    double toDouble() const { return static_cast<double>(raw_) / Scale; }
    constexpr bool isZero() const { return raw_ == 0; }

    // Price times quantity, exactly, rounded half away from zero to four decimals. The
    // quantity counts to millionths, as quantities are typed. Nothing when the product is
    // more than the type holds.
    std::optional<Money> times(double quantity) const;

    // "1.234,56" with the given number of decimals (rounded), no currency symbol.
    QString toString(int decimals = 2) const;
    // The currency format of the run: "1.234,56 ₺".
    QString format() const;

    constexpr Money operator-() const { return Money(-raw_); }
    constexpr Money operator+(Money o) const { return Money(raw_ + o.raw_); }
    constexpr Money operator-(Money o) const { return Money(raw_ - o.raw_); }
    constexpr Money& operator+=(Money o)
    {
        raw_ += o.raw_;
        return *this;
    }
    constexpr Money& operator-=(Money o)
    {
        raw_ -= o.raw_;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(qint64 raw) : raw_(raw) { }
    qint64 raw_ = 0;
};

} // namespace kv
