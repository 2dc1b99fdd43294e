#include "customers/windows/DecimalAmountBox.h"

#include <QRegularExpressionValidator>

namespace kv {

DecimalAmountBox::DecimalAmountBox(QWidget* parent)
        : AmountBox(parent), validator_(new QRegularExpressionValidator(this))
{
    setDecimals(decimals_);
}

void DecimalAmountBox::setDecimals(int decimals)
{
    decimals_ = qBound(2, decimals, 4);
    // As the two-decimal box: digits with thousands points, no sign.
    validator_->setRegularExpression(QRegularExpression(QStringLiteral("[0-9.]{0,24}(,[0-9]{0,%1})?").arg(decimals_)));
    setValidator(validator_);
    tidy();
}

void DecimalAmountBox::showAmount(Money amount)
{
    setText(amount.toString(decimals_));
    programSet();
}

void DecimalAmountBox::focusOutEvent(QFocusEvent* event)
{
    tidy();
    // Past the two-decimal box's own tidying, which would cut the decimals.
    QLineEdit::focusOutEvent(event);
}

void DecimalAmountBox::tidy()
{
    if (const std::optional<Money> a = amount()) showAmount(*a);
}

} // namespace kv
