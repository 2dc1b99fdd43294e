#pragma once

#include "suppliers/book/SupplierEntry.h"

namespace kv {

namespace db {
class Database;
}

// Which entries the book lists ("Kayıt Türü").
enum class LedgerFilter { All, Debts, Payments };

// The statements of the supplier account book on tbltedarikciislem and the supplier's
// running-balance flag. Knows nothing of windows; callers hold the transactions.
class LedgerStore {
public:
    explicit LedgerStore(db::Database& db) : db_(db) { }

    // The supplier's entries under the filter: by date, time and key when ordered, else in
    // stored order.
    std::vector<SupplierEntry> entries(qint64 supplier, LedgerFilter filter, bool ordered) const;
    std::optional<SupplierEntry> entry(qint64 kimlik) const;
    LedgerTotals totals(qint64 supplier) const;

    bool balancesComputed(qint64 supplier) const;
    void setBalancesComputed(qint64 supplier);

    qint64 insert(const SupplierEntry& entry);
    // Throws db::DbError when the entry is gone.
    void update(const SupplierEntry& entry);
    void remove(qint64 kimlik);
    int removeAll(qint64 supplier, LedgerFilter filter);

    // The key of the supplier's last entry in date, time and key order; 0 without entries.
    qint64 lastEntry(qint64 supplier) const;
    // The stored running balance of the entry before the last one: 0 when there is none,
    // nothing when it is stored empty.
    std::optional<Money> balanceBeforeLast(qint64 supplier, qint64 last) const;
    void setBalance(qint64 kimlik, Money balance);

    // Walks every entry of the supplier in date, time and key order and stores the running
    // balances that changed. Returns the number of entries walked.
    int recompute(qint64 supplier);

private:
    db::Database& db_;
};

} // namespace kv
