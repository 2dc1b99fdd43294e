#pragma once

#include "customers/debt/DebtEntry.h"

#include <functional>

namespace kv {

namespace db {
class Database;
}
class AccountBook;
class MessageService;

// The quantity typed: a number with "," decimals, not below zero; nothing otherwise.
std::optional<double> debtQuantity(const QString& typed);

// Stores a debt of the customer open in the account book: a new row, or the row the book
// has put into editing ("Düzelt"). Refusals are told to the user here; data-layer failures
// are thrown as db::DbError after everything this save wrote has been rolled back.
//
// A new debt, the stock it takes out and its running balance are written in one
// transaction, so a sale never leaves its row without its stock change or the other way
// round. A correction never touches stock.
class DebtSaving {
public:
    enum class Outcome {
        Refused, // a check failed or the user said No; nothing was written
        Added,
        Corrected, // the book's edit state is back to "Ok"
    };

    DebtSaving(db::Database& db, AccountBook& book, MessageService& messages);

    // Adds or corrects, as the book's edit state says.
    Outcome save(const DebtEntry& entry);

    // The quantity of a debt, after the quantity box's own checks: nothing (after the
    // message) when it is empty or not a number.
    std::optional<double> quantity(const QString& typed);

    static QString noCustomerText() { return QStringLiteral("Önce Bir Müşteri Seçmeniz Gerekmektedir  !"); }
    static QString emptyText()
    {
        return QStringLiteral("Satılan Ürün/Yapılan İş veya Borç Miktarı Kısmı Boş Geçilemez  !");
    }
    static QString noQuantityText()
    {
        return QStringLiteral("Satılan Ürün veya Yapılan işin adet değerini girmelisiniz.");
    }
    static QString badQuantityText() { return QStringLiteral("Miktarı bir sayı değil. Örnek: 2,5"); }
    static QString stockQuestion()
    {
        return QStringLiteral("Satılan ürünün stok durumu bitmiş durumdadır. Yine de satış yapılsın mı?");
    }

private:
    // The checks every save makes; the quantity when they pass.
    std::optional<double> checked(const DebtEntry& entry);
    Outcome add(const DebtEntry& entry, double quantity);
    Outcome correct(const DebtEntry& entry, double quantity, qint64 sirano);
    void refuse(const QString& text);

    db::Database& db_;
    AccountBook& book_;
    MessageService& messages_;
};

} // namespace kv
