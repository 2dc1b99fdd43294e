#pragma once

#include "suppliers/book/SupplierLedger.h"

#include <QDate>
#include <QTime>

namespace kv {

class AppContext;

// What the debt window holds when it saves.
struct DebtInput {
    QDate tarih;
    QTime saat;
    QString faturaNo;
    QString aciklama;
    std::optional<Money> amount; // nothing when the amount box does not hold a number
    QDate vadeTarihi; // invalid: no due date
    std::optional<QString> tooLarge; // the message when the amount is more than the box takes
};

// What the payment window holds when it saves.
struct PaymentInput {
    QDate tarih;
    QTime saat;
    QString aciklama;
    std::optional<Money> amount;
    QString paraTipi;
    qint64 cekKimlik = 0; // the cheque picked for this payment, 0 when none
    std::optional<QString> tooLarge; // the message when the amount is more than the box takes
};

// Debts and payments of the book's supplier: their checks and messages, and their writes
// with the cash-book row and the cheque's endorsement in the book's one transaction.
// Knows nothing of windows; every refusal and data-layer failure is told to the user here.
class LedgerEntries {
public:
    static constexpr int faturaNoLimit = 20;
    static constexpr int aciklamaLimit = 100;

    LedgerEntries(AppContext& app, SupplierLedger& ledger) : app_(app), ledger_(ledger) { }

    // A new debt, or the debt the book put into editing; the key written, 0 when refused or
    // nothing was stored.
    qint64 saveDebt(const DebtInput& in);
    // A new payment (with its cash-book row when OtomatikGider is on, and the endorsement of
    // a picked cheque when the user agrees), or the payment in editing.
    qint64 savePayment(const PaymentInput& in);

    // The cash-book row's description: the supplier's name, a blank and the payment's text.
    static QString cashText(const QString& supplier, const QString& aciklama);
    // tblcek.Aciklama of a cheque endorsed to the supplier.
    static QString endorsementText(const QString& supplier);

private:
    bool acceptable(const QString& aciklama, const std::optional<Money>& amount, const std::optional<QString>& tooLarge,
                    const QString& chooseMessage, const QString& emptyMessage) const;

    AppContext& app_;
    SupplierLedger& ledger_;
};

} // namespace kv
