#pragma once

#include "base/format/Money.h"

#include <QString>
#include <optional>
#include <vector>

namespace kv {

// One entry of a supplier's account (tbltedarikciislem): a debt (Odeme 0) or a payment
// (Borc 0). Dates stay in their stored form (yyyy-MM-dd), times as "HH:mm:ss" text; an
// empty amount reads 0.
struct SupplierEntry {
    qint64 kimlik = 0;
    qint64 tedarikciKimlik = 0;
    QString faturaNo;
    QString aciklama;
    QString tarih;
    QString saat;
    Money borc;
    Money odeme;
    std::optional<Money> yuruyenBakiye;
    QString odemeSozuTarihi;

    // Painted as a payment: the payment amount does not read 0,00.
    bool paintedAsPayment() const { return odeme.toString(2) != QLatin1String("0,00"); }
    bool isDebt() const { return odeme.isZero(); }
    bool isPayment() const { return !odeme.isZero() && borc.isZero(); }
};

// A supplier's sums: what was bought on credit, what was paid, and the balance between.
struct LedgerTotals {
    Money borc;
    Money odeme;
    Money bakiye() const { return borc - odeme; }
};

// The running balance after an entry: a debt adds its amount, anything else takes off
// what was paid.
Money balanceAfter(Money before, const SupplierEntry& entry);
// Sorts by date, then time as text, then key: the order of the running balances.
void sortByDateTime(std::vector<SupplierEntry>& entries);
// The sums of the given entries.
LedgerTotals totalsOf(const std::vector<SupplierEntry>& entries);

} // namespace kv
