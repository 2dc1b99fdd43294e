#pragma once

#include "customers/accountbook/AccountRow.h"

#include <QDate>
#include <QTime>
#include <memory>

namespace kv {

namespace db {
class Database;
class Statement;
} // namespace db

// A customer's sums: what was owed, what was collected, and the balance between them.
struct AccountTotals {
    Money borc;
    Money tahsilat;
    Money bakiye() const { return borc - tahsilat; }
};

// A debt row as it is written: a sale, a service or a posted work order. Empty texts and an
// invalid date are stored empty; the time goes with the date.
struct DebtRowValues {
    QString sikayet;
    QString km;
    QString yapilan;
    Money fiyat;
    double adet = 1;
    Money borc;
    QDate tarih;
    QTime saat;
    std::optional<QDate> odemeSozu; // none: no payment promised
    QString aciklama;
};

// A collection row: nothing owed, the amount collected.
struct CollectionRowValues {
    QString yapilan;
    Money tahsilat;
    QDate tarih;
    QTime saat;
};

// The statements of the account book on tblislem, its line items and the customer's
// running-balance flag; every write of an account row goes through here. Knows nothing of
// windows; callers hold the transactions.
class AccountStore {
public:
    explicit AccountStore(db::Database& db) : db_(db) { }

    db::Database& database() const { return db_; }

    // The customer's rows with the columns the book shows, in date-and-time order.
    std::vector<AccountRow> rows(qint64 customer) const;
    std::optional<AccountRow> row(qint64 sirano) const;
    AccountTotals totals(qint64 customer) const;
    // Sirano of the customer's last row in date-and-key order; 0 without rows.
    qint64 lastByDateAndKey(qint64 customer) const;
    // The running balance of the last row in date-and-key order other than the given one:
    // zero when there is none, nothing when that row's balance is stored empty.
    std::optional<Money> balanceBefore(qint64 customer, qint64 exceptSirano) const;
    // Sirano of the row that comes last in date-and-time order other than the given one; 0
    // when there is none.
    qint64 lastByDateAndTimeExcept(qint64 customer, qint64 exceptSirano) const;
    // The same in date-and-key order.
    qint64 lastByDateAndKeyExcept(qint64 customer, qint64 exceptSirano) const;
    // True when no other row of the customer comes after this one in either row order.
    bool isLast(const AccountRow& row, qint64 customer) const;

    // tblmusteri.YuruyenBakiyeHesapla: true when the stored balances can be trusted.
    bool balancesTrusted(qint64 customer) const;
    void setBalancesTrusted(qint64 customer, bool trusted);

    void setBalance(qint64 sirano, Money balance);

    // New rows return their Sirano; a correction returns false when the row is gone.
    qint64 insertDebt(qint64 customer, const DebtRowValues& row);
    bool updateDebt(qint64 sirano, const DebtRowValues& row);
    qint64 insertCollection(qint64 customer, const CollectionRowValues& row);
    bool updateCollection(qint64 sirano, const CollectionRowValues& row);
    // A debt whose line items set its amount: price and debt both become the sum.
    void setDebtAmount(qint64 sirano, Money amount);

    // Deletes one row after its line items.
    void deleteRow(qint64 sirano);
    // Deletes every row of the customer with their line items; returns the rows deleted.
    int deleteAll(qint64 customer);

private:
    db::Database& db_;
};

// Writes running balances through one prepared statement, for walks over many rows.
class BalanceWriter {
public:
    explicit BalanceWriter(db::Database& db);
    ~BalanceWriter();
    BalanceWriter(const BalanceWriter&) = delete;
    BalanceWriter& operator=(const BalanceWriter&) = delete;
    void write(qint64 sirano, Money balance);

private:
    std::unique_ptr<db::Statement> update_;
};

} // namespace kv
