#pragma once

#include "customers/windows/LineItemBoxes.h"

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
class DetailEntryBoxes : public LineItemBoxes {
    Q_OBJECT
public:
    DetailEntryBoxes(QWidget* window, DetailProducts& products, MessageService& messages, TurkishUpperFilter& upper);

    QPushButton* addButton() const { return ekle_; }
    QPushButton* deleteButton() const { return sil_; }

protected:
    QString note() const override;
    void setNote(const QString& text) override;

private:
    void barcodeChanged(const QString& text);
    void oemChanged(const QString& text);
    void nameChanged(const QString& text);
    void showFound(const std::optional<DetailProducts::Found>& found);

    QPlainTextEdit* aciklama_;
    QPushButton* ekle_;
    QPushButton* sil_;
};

} // namespace kv
