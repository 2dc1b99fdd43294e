/*
 * Defines the arithmetic and the ordering that running balances and totals rest on.
 */
#include "suppliers/book/SupplierEntry.h"

#include <algorithm>

namespace kv {

Money balanceAfter(Money before, const SupplierEntry& entry)
{
    // A debt amount takes precedence: from 100, an entry with debt 50 and payment 20 gives 150.
    if (!entry.borc.isZero()) return before + entry.borc;
    return before - entry.odeme;
}

void sortByDateTime(std::vector<SupplierEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const SupplierEntry& a, const SupplierEntry& b) {
        // Comparing text gives calendar order because stored dates are zero-padded, year first.
        if (const int c = QString::compare(a.tarih, b.tarih); c != 0) return c < 0;
        if (const int c = QString::compare(a.saat, b.saat); c != 0) return c < 0;
        return a.kimlik < b.kimlik;
    });
}

LedgerTotals totalsOf(const std::vector<SupplierEntry>& entries)
{
    LedgerTotals t;
    for (const SupplierEntry& e : entries) {
        t.borc += e.borc;
        t.odeme += e.odeme;
    }
    return t;
}

} // namespace kv
