#pragma once

#include "suppliers/windows/LedgerEntryWindow.h"

class QCheckBox;

namespace kv {

// "Borç Ekle": a debt to the book's supplier with its invoice number and an optional due
// date, or the change of a debt.
class Tfrmtdborcekle : public LedgerEntryWindow {
    Q_OBJECT
public:
    Tfrmtdborcekle(AppContext& app, SupplierLedger& ledger, QWidget* parent = nullptr);

    int openNew() { return LedgerEntryWindow::openNew(); }
    int openCorrection(const SupplierEntry& entry);
    void save() override;

protected:
    void prepareNew() override;

private:
    QLineEdit* faturaNo_;
    QCheckBox* vade_;
    QDateEdit* vadeTarihi_;
};

} // namespace kv
