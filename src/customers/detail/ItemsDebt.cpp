/*
 * Compares the sum of a row's line items with the debt stored on the row and, if the user agrees,
 * writes the sum as the new debt. ask() only reads and reports the decision; setDebt() does the
 * writing and takes the total that ask() returned.
 */
#include "customers/detail/ItemsDebt.h"

#include "base/db/Database.h"
#include "base/platform/MessageService.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/detail/LineItemStore.h"

namespace kv {

ItemsDebt::Decision ItemsDebt::ask(qint64 sirano)
{
    const LineItemStore items(db_);
    // A row without items keeps its debt; a sum of zero would otherwise ask to wipe out a debt
    // typed by hand.
    if (items.count(sirano) == 0) return {};
    const Money total = items.total(sirano);
    // Borc is read in its raw stored form, and an empty one counts as 0.
    const Money borc = Money::fromRaw(
            db_.scalar(QStringLiteral("SELECT coalesce(Borc, 0) FROM tblislem WHERE Sirano = :prm_sirano"),
                       {{QStringLiteral("prm_sirano"), sirano}})
                    .toLongLong());
    if (total == borc) return {};
    const MsgAnswer answer = messages_.show(
            QStringLiteral("İşlem detay ekranındaki toplam tutar ile Hesap Defteri ekranında girilen işleme ait borç "
                           "toplamı farklı. Vadeli satış ekranındaki işlemin borç tutarı güncellensin mi ?"),
            QStringLiteral("Uyarı"), MsgIcon::Warning, MsgButtons::YesNoCancel, MsgAnswer::No);
    switch (answer) {
    case MsgAnswer::Yes:
        return {Answer::SetDebtAndClose, total};
    case MsgAnswer::No:
        return {};
    // Cancel, or any answer other than Yes and No, keeps the window open.
    default:
        return {Answer::Stay, total};
    }
}

void ItemsDebt::setDebt(qint64 sirano, Money total)
{
    const qint64 customer = db_.scalar(QStringLiteral("SELECT Islemid FROM tblislem WHERE Sirano = :prm_sirano"),
                                       {{QStringLiteral("prm_sirano"), sirano}})
                                    .toLongLong();
    // Only the customer on screen can be walked again through the book; for another one the flag
    // cleared below leaves that work to the next load.
    const bool shown = book_.hasCustomer() && book_.customerKey() == customer;
    book_.writeTogether([&] {
        AccountStore(db_).setDebtAmount(sirano, total);
        if (shown) {
            book_.fullRecompute(RowOrder::DateKey, false, true);
        } else {
            // A customer the book does not show is walked at its next load.
            db_.exec(QStringLiteral("UPDATE tblmusteri SET YuruyenBakiyeHesapla = 0 WHERE Sirano = :prm_sirano"),
                     {{QStringLiteral("prm_sirano"), customer}});
        }
    });
    // Runs after writeTogether() has returned, so the totals are read from the finished write.
    if (shown) book_.refreshTotals(true);
}

} // namespace kv
