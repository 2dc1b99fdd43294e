#pragma once

#include "customers/CustomerPick.h"
#include "workorders/orders/WorkOrderEntry.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace kv {

class AppContext;
struct CustomerRecord;

// "İş Emri Ekle": a new work order for the customer picked in the finder (mode
// "isemirleri"), numbered when the window opens, or the header of an existing order.
class Tfrmisemriekle : public QDialog, public CustomerPickTarget {
    Q_OBJECT
public:
    explicit Tfrmisemriekle(AppContext& app, QWidget* parent = nullptr);

    // A new order: its number is taken and the window shown without waiting.
    void openNew();
    // An existing order with its customer, shown modally, its save button "Güncelle".
    int openEdit(qint64 kimlik);
    // Called after an order was saved (the list reads itself again).
    void setOnSaved(std::function<void()> saved) { onSaved_ = std::move(saved); }

    void customerPicked(qint64 sirano) override;
    // "Kaydet" / "Güncelle" and F5.
    void save();
    // "Yeni": an empty staff box with the focus in it.
    void newStaff();

    const WorkOrderEntry& entry() const { return entry_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildCustomerGroup();
    QWidget* buildOrderGroup();
    void showCustomer(const CustomerRecord& customer);
    void fillStaff();
    void kmEdited(const QString& text);

    AppContext& app_;
    WorkOrderEntry entry_;
    std::function<void()> onSaved_;

    QLineEdit* adi_ = nullptr;
    QLineEdit* soyadi_ = nullptr;
    QLineEdit* model_ = nullptr;
    QLineEdit* cep_ = nullptr;
    QLineEdit* ilkKm_ = nullptr;
    QLineEdit* motorNo_ = nullptr;
    QLineEdit* plaka_ = nullptr;
    QLineEdit* marka_ = nullptr;
    QLineEdit* sasiNo_ = nullptr;
    QPlainTextEdit* adres_ = nullptr;
    QPlainTextEdit* aciklama_ = nullptr;
    QPlainTextEdit* firma_ = nullptr;
    QLineEdit* vergiDairesi_ = nullptr;
    QLineEdit* vergiNo_ = nullptr;

    QLineEdit* emirNo_ = nullptr;
    QLineEdit* km_ = nullptr;
    QDateEdit* tarih_ = nullptr;
    QPlainTextEdit* sikayet_ = nullptr;
    QDateEdit* teslim_ = nullptr;
    QComboBox* personel_ = nullptr;
    QPushButton* yeni_ = nullptr;
    QCheckBox* pasif_ = nullptr;
    QPushButton* kaydet_ = nullptr;
    QPushButton* kapat_ = nullptr;
    QTime enteredAt_;
};

} // namespace kv
