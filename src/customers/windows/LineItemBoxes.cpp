/*
 * Holds the shared behaviour of a line item's boxes: reading them into an input, filling and
 * emptying them, and keeping the amount at price times quantity. The derived window creates the
 * boxes first and then calls followAmounts, since the pointers are null until then. Program
 * changes are wrapped in quietly, so they start no recalculation.
 */
#include "customers/windows/LineItemBoxes.h"

#include "base/format/Numbers.h"
#include "core/ui/AmountBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace kv {

LineItemBoxes::LineItemBoxes(QWidget* window, DetailProducts& products, MessageService& messages)
        : QObject(window), products_(products), messages_(messages)
{ }

LineItemInput LineItemBoxes::input() const
{
    // The first problem wins: price, then amount, then the product. The product counts only while
    // the amount box is blank, because an amount typed by the user takes its place.
    std::optional<QString> tooLarge = fiyat_->tooLarge(QStringLiteral("Fiyat"));
    if (!tooLarge) tooLarge = tutar_->tooLarge(QStringLiteral("Tutar"));
    if (!tooLarge && productTooLarge_ && tutar_->text().trimmed().isEmpty())
        tooLarge = AmountBox::tooLargeMessage(QStringLiteral("Tutar"));
    return {barkodu_->text(), adi_->currentText(), fiyat_->amount(), adet_->text(), tutar_->amount(), note(), tooLarge};
}

void LineItemBoxes::fill(const LineItem& item)
{
    quietly([&] {
        barkodu_->setText(item.barkodu);
        adi_->setEditText(item.adi);
        fiyat_->setAmount(item.fiyat.value_or(Money()));
        // A stored item without a quantity shows an empty box, not 0.
        adet_->setText(item.miktar ? formatNumber(*item.miktar, 6) : QString());
        tutar_->setAmount(item.tutar.value_or(Money()));
        setNote(item.aciklama);
    });
}

void LineItemBoxes::empty()
{
    quietly([&] {
        barkodu_->clear();
        oemNo_->clear();
        adi_->setEditText(QString());
        fiyat_->setAmount(Money());
        adet_->setText(QStringLiteral("1"));
        tutar_->setAmount(Money());
        setNote(QString());
    });
    // The quiet changes above skip recalculate, which would otherwise reset this flag.
    productTooLarge_ = false;
}

void LineItemBoxes::setNames(const QStringList& names)
{
    quietly([&] {
        // Refilling the combo changes its edit text, so the typed name is saved and restored.
        const QString typed = adi_->currentText();
        adi_->clear();
        adi_->addItems(names);
        adi_->setEditText(typed);
    });
}

void LineItemBoxes::focusBarcode()
{
    barkodu_->setFocus();
}
void LineItemBoxes::focusName()
{
    adi_->setFocus();
}
void LineItemBoxes::focusPrice()
{
    fiyat_->setFocus();
}
void LineItemBoxes::focusQuantity()
{
    adet_->setFocus();
}
void LineItemBoxes::focusAmount()
{
    tutar_->setFocus();
}

void LineItemBoxes::followAmounts()
{
    connect(fiyat_, &QLineEdit::textChanged, this, &LineItemBoxes::recalculate);
    connect(adet_, &QLineEdit::textChanged, this, &LineItemBoxes::recalculate);
}

// With price 12,50 and quantity 3 the amount becomes 37,50. The amount box is not connected here,
// so setting it does not come back round, and a typed amount lasts until price or quantity
// changes.
void LineItemBoxes::recalculate()
{
    if (quiet_) return;
    // A price or quantity that is not (yet) a number leaves the amount as it stands; the
    // save tells the user.
    const std::optional<Money> price = fiyat_->amount();
    const QString typed = adet_->text().isEmpty() && emptyQuantityIsZero_ ? QStringLiteral("0") : adet_->text();
    const bool quantity = parseNumber(typed).has_value();
    // A price or a product more than an amount holds empties the amount rather than leaving a
    // stale figure; the save tells why.
    const std::optional<Money> amount = price ? lineAmount(typed, *price) : std::nullopt;
    // Without an amount, the flag is set when price and quantity were both readable, so their
    // product was too large, or when the price alone was. An unreadable quantity sets nothing.
    productTooLarge_ = !amount && ((price && quantity) || fiyat_->tooLarge(QString()));
    if (amount)
        tutar_->setAmount(*amount);
    else if (productTooLarge_)
        tutar_->clear();
}

} // namespace kv
