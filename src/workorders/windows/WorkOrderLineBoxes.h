#pragma once

#include "customers/windows/LineItemBoxes.h"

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
class WorkOrderLineBoxes : public LineItemBoxes {
    Q_OBJECT
public:
    WorkOrderLineBoxes(QWidget* window, DetailProducts& products, MessageService& messages, TurkishUpperFilter& upper);

protected:
    QString note() const override;
    void setNote(const QString& text) override;

private:
    enum class Source { Barcode, Oem, Name };
    void lookUp(Source source, const QString& text);

    QLineEdit* aciklama_;
};

} // namespace kv
