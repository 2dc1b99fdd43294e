#pragma once

#include "detail/DetailProducts.h"
#include "detail/LineItem.h"

#include <QObject>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class AmountBox;
class MessageService;
class TurkishUpperFilter;

// "Yedek Parça ve İşçilik Bilgileri": the entry fields of one line item in tab order, with
// the product look-ups by barcode, OEM number and name, and the amount following price
// and quantity.
class DetailEntryBoxes : public QObject {
    Q_OBJECT
public:
    DetailEntryBoxes(QWidget* window, DetailProducts& products, MessageService& messages, TurkishUpperFilter& upper);

    QGroupBox* group() const { return group_; }
    QPushButton* addButton() const { return ekle_; }
    QPushButton* deleteButton() const { return sil_; }

    LineItemInput input() const;
    // The item's fields, as they are stored, without looking anything up.
    void fill(const LineItem& item);
    // Empty fields: no barcode, OEM number, name or note, price 0, quantity 1, amount 0.
    void empty();

    void setNames(const QStringList& names);
    void focusBarcode();
    void focusName();
    void focusPrice();
    void focusQuantity();
    void focusAmount();

private:
    void barcodeChanged(const QString& text);
    void oemChanged(const QString& text);
    void nameChanged(const QString& text);
    void recalculate();
    void showFound(const std::optional<DetailProducts::Found>& found);
    template <typename F>
    void quietly(F&& change);

    DetailProducts& products_;
    MessageService& messages_;
    bool quiet_ = false;
    bool productTooLarge_ = false;   // price or quantity x price more than an amount holds
    QGroupBox* group_;
    QLineEdit* barkodu_;
    QLineEdit* oemNo_;
    QComboBox* adi_;
    AmountBox* fiyat_;
    QLineEdit* adet_;
    AmountBox* tutar_;
    QPlainTextEdit* aciklama_;
    QPushButton* ekle_;
    QPushButton* sil_;
};

} // namespace kv
