#include "core/ui/AmountBox.h"

#include "core/ui/TypeOver.h"

#include <QRegularExpressionValidator>

namespace kv {

AmountBox::AmountBox(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits with thousands points and up to two decimals after a comma; no sign. Room for a
    // few digits more than the box takes, so that such a number is told, not cut.
    setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,24}(,[0-9]{0,2})?")), this));
    TypeOver::on(this);
    setAmount(Money());
}

Money AmountBox::maximum()
{
    return Money::fromRaw(9'999'999'999'999'900);
}

QString AmountBox::tooLargeMessage(const QString& what)
{
    return what + QStringLiteral(" çok büyük. En fazla %1 olabilir.").arg(maximum().toString(2));
}

bool AmountBox::isTooLarge(const QString& text)
{
    const std::optional<Money> m = Money::parse(text.trimmed());
    return Money::isTooLarge(text.trimmed()) || (m && (*m > maximum() || *m < -maximum()));
}

std::optional<Money> AmountBox::amount() const
{
    const QString t = text().trimmed();
    if (t.isEmpty()) return Money();
    if (isTooLarge(t)) return std::nullopt;
    return Money::parse(t);
}

void AmountBox::setAmount(Money amount)
{
    setText(amount.toString(2));
    programSet();
}

void AmountBox::programSet()
{
    TypeOver::on(this)->programSet();
}

std::optional<QString> AmountBox::tooLarge(const QString& what) const
{
    if (!isTooLarge(text())) return std::nullopt;
    return tooLargeMessage(what);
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
