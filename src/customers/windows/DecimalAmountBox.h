#pragma once

#include "core/ui/AmountBox.h"

class QRegularExpressionValidator;

namespace kv {

// An amount box whose number of decimals can be chosen: 2, 3 or 4. Typed and read as the
// two-decimal box is; it shows its amount with its own decimals once the focus leaves it.
class DecimalAmountBox : public AmountBox {
    Q_OBJECT
public:
    explicit DecimalAmountBox(QWidget* parent = nullptr);

    int decimals() const { return decimals_; }
    // Takes the new decimals at once, showing what it holds with them.
    void setDecimals(int decimals);
    void showAmount(Money amount);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void tidy();
    int decimals_ = 2;
    QRegularExpressionValidator* validator_;
};

} // namespace kv
