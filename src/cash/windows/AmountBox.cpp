#include "windows/AmountBox.h"

#include <QRegularExpressionValidator>

namespace kv {

AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits with thousands points and up to two decimals after a comma; no sign. Room for
    // more digits than an amount holds, so that such a number is told, not cut.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,24}(,[0-9]{0,2})?")), this));
    setAmount(Money());
}

std::optional<Money> AmountBox::amount() const
{
    const QString t = text().trimmed();
    if (t.isEmpty()) return Money();
    return Money::parse(t);
}

void AmountBox::setAmount(Money amount)
{
    setText(amount.toString(2));
}

std::optional<QString> AmountBox::tooLarge(const QString& what) const
{
    if (!Money::isTooLarge(text())) return std::nullopt;
    return Money::tooLargeMessage(what);
}

bool AmountBox::isEmptyAmount() const
{
    const std::optional<Money> a = amount();
    return a && a->isZero();
}

void AmountBox::focusOutEvent(QFocusEvent* event)
{
    tidy();
    QLineEdit::focusOutEvent(event);
}

void AmountBox::tidy()
{
    if (const std::optional<Money> a = amount()) setAmount(*a);
}

} // namespace kv
