#pragma once

#include "suppliers/SupplierPick.h"
#include "suppliers/book/SupplierLedger.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace kv {

class AppContext;
class LedgerModel;

// The windows the supplier account book opens. Each button or menu entry stays disabled
// until the window behind it is given here.
struct SupplierBookWindows {
    std::function<void()> finder; // "Tedarikçi Bul", mode "defter"
    std::function<void()> debtEntry; // "Borç Ekle"
    std::function<void()> paymentEntry; // "Ödeme Ekle"
    std::function<void(const SupplierEntry&)> debtCorrection; // "Düzelt" on a debt
    std::function<void(const SupplierEntry&)> paymentCorrection; // "Düzelt" on a payment
    std::function<void()> statement; // "Yazdır"
};

// "Tedarikçi Defteri": one supplier's entries with their running balances and totals.
// Shown without blocking the main window; emptied on every show until the finder hands it
// a supplier.
class Tfrmtedarikcidefteri : public QDialog, public SupplierPickTarget {
    Q_OBJECT
public:
    explicit Tfrmtedarikcidefteri(AppContext& app, QWidget* parent = nullptr);
    ~Tfrmtedarikcidefteri() override;

    // The finder's handover in mode "defter".
    void supplierPicked(qint64 kimlik) override;
    void setWindows(SupplierBookWindows windows);

    SupplierLedger& ledger() { return ledger_; }
    // The key of the grid's current entry, 0 when there is none.
    qint64 currentKimlik() const;

    void correctEntry(); // menu "Düzelt"
    void deleteEntry(); // menu "Sil", "Seçili Kaydı Sil"
    void deleteAll(); // menu "Tümünü Sil - Dikkat"
    void print(); // "Yazdır"

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenu();
    void showLedger();
    void updateEnabled();
    void run(const std::function<void()>& action);

    AppContext& app_;
    SupplierLedger ledger_;
    SupplierBookWindows windows_;
    LedgerModel* model_;
    QTableView* grid_ = nullptr;
    QLineEdit* edtFirma_ = nullptr;
    QLineEdit* edtSektoru_ = nullptr;
    QLineEdit* edtTelefon_ = nullptr;
    QComboBox* cmbKayitTuru_ = nullptr;
    QLineEdit* edtToplamBorc_ = nullptr;
    QLineEdit* edtToplamOdeme_ = nullptr;
    QLineEdit* edtBakiye_ = nullptr;
    QPushButton* btnFinder_ = nullptr;
    QPushButton* btnDebt_ = nullptr;
    QPushButton* btnPayment_ = nullptr;
    QPushButton* btnPrint_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* actDebt_ = nullptr;
    QAction* actPayment_ = nullptr;
    QAction* actCorrect_ = nullptr;
};

} // namespace kv
