#pragma once

#include "base/format/Money.h"

#include <QLineEdit>
#include <optional>

namespace kv {

// An amount box with two decimals, typed the Turkish way ("1.234,56"), right-aligned. It
// reads "0,00" when empty and shows its amount with two decimals once the focus leaves it.
// The first key typed after the box is reached replaces its figure (ui/TypeOver).
class AmountBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountBox(QWidget* parent = nullptr);

    // The most a box takes: 999.999.999.999,99. An amount is stored as ten-thousandths in 64
    // bits (at most 922.337.203.685.477,58), so any 9.223 amounts at this figure still sum
    // without overflow: a customer's, supplier's or money type's whole book, and every report.
    static Money maximum();
    // "Tutar çok büyük. En fazla 999.999.999.999,99 olabilir."
    static QString tooLargeMessage(const QString& what);
    // A typed number, in any box, that is more than maximum() (or more than an amount holds).
    static bool isTooLarge(const QString& text);

    // The amount typed; nothing when the text is not a number or is more than maximum().
    // Empty text reads 0.
    std::optional<Money> amount() const;
    void setAmount(Money amount);
    // The box reads "0,00": it counts as empty.
    bool isEmptyAmount() const;
    // A number more than the box takes: the message naming the box as what.
    std::optional<QString> tooLarge(const QString& what) const;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // A figure the program put in while the box has the focus is typed over, as on entry.
    void programSet();

private:
    void tidy();
};

} // namespace kv
