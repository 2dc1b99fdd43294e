#pragma once

#include "customers/detail/DetailProducts.h"
#include "customers/detail/LineItem.h"

#include <QObject>

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace kv {

class AmountBox;
class MessageService;

// The inputs of one line item, as the line-item window and the work order's lines both
// have them: barcode, OEM number, name, price, quantity, amount and a note. The amount
// follows price and quantity until the user types one; a price, or quantity times price,
// more than an amount holds empties the amount and is told at the save. The boxes, their
// layout and the product look-ups are the window's own.
class LineItemBoxes : public QObject {
    Q_OBJECT
public:
    QGroupBox* group() const { return group_; }

    LineItemInput input() const;
    // The item's fields, as they are stored, without looking anything up.
    void fill(const LineItem& item);
    // Empty fields: no barcode, OEM number, name or note, price 0, quantity 1, amount 0.
    void empty();
    // The names offered under the name box; the typed name stays.
    void setNames(const QStringList& names);

    void focusBarcode();
    void focusName();
    void focusPrice();
    void focusQuantity();
    void focusAmount();

protected:
    LineItemBoxes(QWidget* window, DetailProducts& products, MessageService& messages);

    // The note box is a line or a memo, as the window has it.
    virtual QString note() const = 0;
    virtual void setNote(const QString& text) = 0;

    // Price and quantity drive the amount; call once the boxes are made.
    void followAmounts();
    void recalculate();

    // Changes made by the program itself, not by the user: no look-up, no recalculation.
    template<typename F> void quietly(F&& change)
    {
        const bool was = quiet_;
        quiet_ = true;
        change();
        quiet_ = was;
    }

    DetailProducts& products_;
    MessageService& messages_;
    bool quiet_ = false;
    bool productTooLarge_ = false; // price or quantity x price more than an amount holds
    bool emptyQuantityIsZero_ = false; // the work order's lines: an emptied quantity makes the amount 0
    QGroupBox* group_ = nullptr;
    QLineEdit* barkodu_ = nullptr;
    QLineEdit* oemNo_ = nullptr;
    QComboBox* adi_ = nullptr;
    AmountBox* fiyat_ = nullptr;
    QLineEdit* adet_ = nullptr;
    AmountBox* tutar_ = nullptr;
};

} // namespace kv
