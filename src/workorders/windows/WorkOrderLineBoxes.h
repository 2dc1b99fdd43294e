#pragma once

#include "detail/DetailProducts.h"
#include "detail/LineItem.h"

#include <QObject>

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace kv {

class AmountBox;
class MessageService;
class TurkishUpperFilter;

// "Ürün/Hizmet Ekleme Alanı": the inputs of one work order line. A barcode, OEM number or
// name that names a product fills the other three boxes from it; the amount follows price
// and quantity until the user types one.
class WorkOrderLineBoxes : public QObject {
    Q_OBJECT
public:
    WorkOrderLineBoxes(QWidget* window, DetailProducts& products, MessageService& messages, TurkishUpperFilter& upper);

    QGroupBox* group() const { return group_; }
    LineItemInput input() const;
    void fill(const LineItem& line);
    // Barcode, OEM number, name and note empty, price 0, quantity "1", amount 0.
    void empty();
    void setNames(const QStringList& names);
    void focusBarcode();
    void focusName();
    void focusQuantity();
    void focusPrice();
    void focusAmount();

private:
    enum class Source { Barcode, Oem, Name };
    void lookUp(Source source, const QString& text);
    void recalculate();
    template <typename F>
    void quietly(F&& change);

    DetailProducts& products_;
    MessageService& messages_;
    bool quiet_ = false;
    QGroupBox* group_;
    QLineEdit* barkodu_;
    QLineEdit* oemNo_;
    QComboBox* adi_;
    AmountBox* fiyat_;
    QLineEdit* adet_;
    AmountBox* tutar_;
    QLineEdit* aciklama_;
};

} // namespace kv
