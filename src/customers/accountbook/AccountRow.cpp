/*
 * Orders an account's rows and walks their running balance, all in memory. The walk takes rows as
 * they stand, so sortRows() has to run first with the order wanted; balanceAfter() then gives each
 * step from the one before. Nothing is stored here: the callback tells its caller which balances
 * differ.
 */
#include "customers/accountbook/AccountRow.h"

#include <algorithm>

namespace kv {

bool AccountRow::paintedAsCollection() const
{
    return !tahsilat || tahsilat->toString(2) != QLatin1String("0,00");
}

QString AccountRow::collectionText() const
{
    return yapilan.endsWith(collectionSuffix()) ? yapilan.chopped(collectionSuffix().size()) : yapilan;
}

void sortRows(std::vector<AccountRow>& rows, RowOrder order)
{
    // Empty dates and times sort first, as the stored empty value does.
    const auto byDateTime = [](const AccountRow& a, const AccountRow& b) {
        if (const int c = QString::compare(a.tarih, b.tarih); c != 0) return c < 0;
        if (const int c = QString::compare(a.saat, b.saat); c != 0) return c < 0;
        return a.sirano < b.sirano;
    };
    const auto byDateKey = [](const AccountRow& a, const AccountRow& b) {
        if (const int c = QString::compare(a.tarih, b.tarih); c != 0) return c < 0;
        return a.sirano < b.sirano;
    };
    // Rows usually come from the file already in order: checking is cheaper than sorting.
    if (order == RowOrder::DateTime) {
        if (!std::is_sorted(rows.begin(), rows.end(), byDateTime)) std::sort(rows.begin(), rows.end(), byDateTime);
    } else if (!std::is_sorted(rows.begin(), rows.end(), byDateKey)) {
        std::sort(rows.begin(), rows.end(), byDateKey);
    }
}

Money balanceAfter(Money before, const AccountRow& row)
{
    // The debt is tested first, so a row with both amounts moves the balance by its debt alone.
    if (!row.borcOrZero().isZero()) return before + row.borcOrZero();
    return before - row.tahsilatOrZero();
}

void walkRunningBalance(std::vector<AccountRow>& rows,
                        const std::function<void(const AccountRow&, bool changed)>& onRow)
{
    Money running;
    for (AccountRow& row : rows) {
        running = balanceAfter(running, row);
        // Compared before the new value overwrites the old. A row with no stored balance counts as
        // changed even when the result is zero. From zero, a debt of 100 and a collection of 30
        // give 100, then 70.
        const bool changed = row.yuruyenBakiye != running;
        row.yuruyenBakiye = running;
        if (onRow) onRow(row, changed);
    }
}

} // namespace kv
