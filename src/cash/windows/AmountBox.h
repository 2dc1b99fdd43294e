#pragma once

#include "format/Money.h"

#include <QLineEdit>
#include <optional>

namespace kv {

// An amount box with two decimals, typed the Turkish way ("1.234,56"), right-aligned. It
// reads "0,00" when empty and shows its amount with two decimals once the focus leaves it.
class AmountBox : public QLineEdit {
    Q_OBJECT
public:
    explicit AmountBox(QWidget* parent = nullptr);

    // The amount typed; nothing when the text is not a number. Empty text reads 0.
    std::optional<Money> amount() const;
    void setAmount(Money amount);
    // The box reads "0,00": it counts as empty.
    bool isEmptyAmount() const;
    // A number more than an amount holds; what names the box in the message.
    std::optional<QString> tooLarge(const QString& what) const;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void tidy();
};

} // namespace kv
