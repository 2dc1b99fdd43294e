/*
 * Checks a debt entry and writes it as a new account row, with its stock movement, or over the row
 * being edited. save drives this: checked stops at the first problem and tells the user, or yields
 * the quantity, and then the book's state picks correct or add. Both write inside writeTogether
 * and call rowWritten there, after the row itself. Exceptions are not caught here, so they reach
 * the caller of save.
 */
#include "customers/debt/DebtSaving.h"

#include "base/db/Database.h"
#include "base/format/Numbers.h"
#include "base/format/RunFormats.h"
#include "base/platform/MessageService.h"
#include "customers/accountbook/AccountBook.h"
#include "stock/StockMovement.h"

namespace kv {

namespace {

const QString errorTitle = QStringLiteral("Hata");

// The row's columns from the boxes.
DebtRowValues rowValues(const DebtEntry& e, double quantity)
{
    // An unticked promise leaves the column empty, also when a correction unticks it.
    return {e.sikayet, e.km, e.yapilan, *e.fiyat, quantity, *e.borc, e.tarih, e.saat, e.odemeSozu, e.aciklama};
}

} // namespace

// Zero is accepted and only negatives are refused: "0" gives 0, "-1" gives nothing.
std::optional<double> debtQuantity(const QString& typed)
{
    const std::optional<double> q = parseNumber(typed);
    if (!q || *q < 0) return std::nullopt;
    return q;
}

DebtSaving::DebtSaving(db::Database& db, AccountBook& book, MessageService& messages)
        : db_(db), book_(book), messages_(messages)
{ }

void DebtSaving::refuse(const QString& text)
{
    messages_.error(text, errorTitle);
}

std::optional<double> DebtSaving::quantity(const QString& typed)
{
    if (typed.isEmpty()) {
        messages_.plain(noQuantityText());
        return std::nullopt;
    }
    const std::optional<double> q = debtQuantity(typed);
    if (!q) refuse(badQuantityText());
    return q;
}

std::optional<double> DebtSaving::checked(const DebtEntry& e)
{
    if (!book_.hasCustomer()) {
        refuse(noCustomerText());
        return std::nullopt;
    }
    // A number too large is told as such, before an amount left empty by it reads as zero.
    if (e.tooLarge) {
        refuse(*e.tooLarge);
        return std::nullopt;
    }
    // The amount is checked by its value: "0,000" is as empty as "0,00".
    if (e.yapilan.trimmed().isEmpty() || (e.borc && e.borc->isZero())) {
        refuse(emptyText());
        return std::nullopt;
    }
    if (!e.borc) {
        refuse(QStringLiteral("Borç Miktarı bir sayı değil. Örnek: 1.234,56"));
        return std::nullopt;
    }
    if (!e.fiyat) {
        refuse(QStringLiteral("Fiyatı bir sayı değil. Örnek: 1.234,56"));
        return std::nullopt;
    }
    // Both amounts are known to hold a value from here on, which rowValues relies on when it
    // dereferences them.
    return quantity(e.adet);
}

DebtSaving::Outcome DebtSaving::save(const DebtEntry& entry)
{
    const std::optional<double> q = checked(entry);
    if (!q) return Outcome::Refused;
    // Both conditions are needed: in the edit state with no row key, the entry is added as a new
    // row.
    if (book_.durum() == AccountBook::editState() && book_.editingRow() != 0)
        return correct(entry, *q, book_.editingRow());
    return add(entry, *q);
}

DebtSaving::Outcome DebtSaving::add(const DebtEntry& entry, double quantity)
{
    StockMovement stock(db_);
    // With 3 in stock and a quantity of 5 this is -2 and the user is asked; a result of exactly 0
    // asks nothing. The question comes before writeTogether, so a refusal has nothing to undo and
    // no transaction waits for the answer.
    const std::optional<double> left = stock.quantityAfter(entry.yapilan, -quantity);
    if (left && *left < 0 &&
        !messages_.confirm(stockQuestion(), QStringLiteral("Satış Onay İşlemi"), MsgIcon::Information, MsgAnswer::No))
        return Outcome::Refused;

    book_.writeTogether([&] {
        const qint64 sirano = AccountStore(db_).insertDebt(book_.customerKey(), rowValues(entry, quantity));
        // Work and items not kept in stock match no product and move nothing.
        if (left) stock.takeOut(entry.yapilan, quantity);
        book_.rowWritten(AccountBook::Change::DebtAdded, sirano);
    });
    return Outcome::Added;
}

DebtSaving::Outcome DebtSaving::correct(const DebtEntry& entry, double quantity, qint64 sirano)
{
    book_.writeTogether([&] {
        // A false result means the row is gone. Throwing leaves the lambda before rowWritten, so
        // the book is not told of a correction that changed nothing.
        if (!AccountStore(db_).updateDebt(sirano, rowValues(entry, quantity)))
            throw db::DbError(QStringLiteral("Düzeltilen kayıt artık kayıtlı değil."));
        book_.rowWritten(AccountBook::Change::DebtCorrected, sirano);
    });
    // Reached only when writeTogether returns normally; an exception from it passes this by and
    // leaves the editing unfinished.
    book_.finishCorrection();
    return Outcome::Corrected;
}

} // namespace kv
