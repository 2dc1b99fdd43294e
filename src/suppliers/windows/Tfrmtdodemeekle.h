#pragma once

#include "core/ui/PaperPick.h"
#include "suppliers/windows/LedgerEntryWindow.h"

class QComboBox;

namespace kv {

// "Ödeme Ekle": a payment to the book's supplier in cash, by card, with a note or with a
// cheque picked from the cheque book (which may be endorsed to the supplier), or the change
// of a payment. The money type keeps its last value.
class Tfrmtdodemeekle : public LedgerEntryWindow, public PaperPickTarget {
    Q_OBJECT
public:
    Tfrmtdodemeekle(AppContext& app, SupplierLedger& ledger, QWidget* parent = nullptr);

    int openNew() { return LedgerEntryWindow::openNew(); }
    int openCorrection(const SupplierEntry& entry);
    void save() override;

    // The cheque and note books behind "Çek Ekle" and "Senet Ekle"; without them the two
    // buttons stay disabled.
    void setPaperBooks(PaperBooks* books);
    void paperPicked(const PickedPaper& paper) override;
    // The cheque picked for this payment, 0 when none.
    qint64 pickedCheque() const { return cekKimlik_; }

protected:
    void prepareNew() override;

private:
    QComboBox* paraTipi_;
    QPushButton* cekEkle_;
    QPushButton* senetEkle_;
    PaperBooks* books_ = nullptr;
    qint64 cekKimlik_ = 0;
};

} // namespace kv
