#pragma once

#include "base/format/Money.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace kv {

// One row of a customer's account (tblislem) as the account book shows and walks it.
// Dates stay in their stored form (yyyy-MM-dd), which sorts as it reads; an empty amount
// is kept empty so that it shows empty.
struct AccountRow {
    qint64 sirano = 0;
    QString sikayet;
    QString yapilan;
    QString km;
    std::optional<Money> fiyat;
    std::optional<double> adet;
    QString tarih;
    QString saat;
    std::optional<Money> borc;
    std::optional<Money> tahsilat;
    std::optional<Money> yuruyenBakiye;
    QString odemeSozuTarihi;
    QString aciklama;

    Money borcOrZero() const { return borc.value_or(Money()); }
    Money tahsilatOrZero() const { return tahsilat.value_or(Money()); }
    // Rows painted as collections: the amount collected, shown with two decimals, is not
    // "0,00" (an empty amount counts, it shows as nothing).
    bool paintedAsCollection() const;
    // A collection: something collected and no debt.
    bool isCollection() const { return !tahsilatOrZero().isZero() && borcOrZero().isZero(); }
    // A debt: nothing collected.
    bool isDebt() const { return tahsilatOrZero().isZero(); }
    // The description a collection was typed with, without its " (Tahsilat)" ending.
    QString collectionText() const;
};

// The suffix every collection's description carries.
inline const QString collectionSuffix()
{
    return QStringLiteral(" (Tahsilat)");
}

// The two orders the balances are walked in.
enum class RowOrder {
    DateTime, // Tarih, then Saat as text: the order after loading and refreshing
    DateKey, // Tarih, then Sirano: the order the entry windows append in
};

// Sorts rows in the given order; rows that tie keep their key order.
void sortRows(std::vector<AccountRow>& rows, RowOrder order);

// The running balance after a row, given the balance before it: a debt adds its amount,
// anything else takes off what was collected.
Money balanceAfter(Money before, const AccountRow& row);

// Walks rows in their present order from zero and sets every running balance; onRow hears
// of each row in turn, with whether its stored balance changed.
void walkRunningBalance(std::vector<AccountRow>& rows,
                        const std::function<void(const AccountRow&, bool changed)>& onRow);

} // namespace kv
