#pragma once

#include "suppliers/entry/LedgerEntries.h"

#include <QDialog>

class QDateEdit;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QTimeEdit;

namespace kv {

class AmountBox;

// What the debt and payment windows share: date and time pickers, the description and
// amount boxes, "Ekle" (reading "Kaydet" while an entry is changed) and "Vazgeç", and the
// keys of entry windows. Leaving the window in any way drops a pending change.
class LedgerEntryWindow : public QDialog {
    Q_OBJECT
public:
    bool correcting() const { return correcting_; }

protected:
    LedgerEntryWindow(AppContext& app, SupplierLedger& ledger, QWidget* parent);

    // Shows the window modally: a new entry with now's date and time, or the entry the book
    // put into editing with its values filled.
    int openNew();
    int openCorrection(const SupplierEntry& entry, Money amount);
    virtual void prepareNew() = 0;
    virtual void save() = 0;
    void showEvent(QShowEvent* event) override;
    // Closes after a stored entry.
    void saved(qint64 kimlik);

    QLineEdit* lineBox(const char* name, int maxLength);
    AmountBox* amountBox(const char* name);
    QWidget* buttonRow();

    AppContext& app_;
    SupplierLedger& ledger_;
    LedgerEntries entries_;
    QDateEdit* tarih_;
    QTimeEdit* saat_;
    QLineEdit* aciklama_ = nullptr;
    AmountBox* miktar_ = nullptr;
    QPushButton* ekle_;
    QPushButton* vazgec_;
    QWidget* firstBox_ = nullptr; // the focus of a new entry

private:
    int showModal();
    bool correcting_ = false;
};

} // namespace kv
