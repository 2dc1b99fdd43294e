#pragma once

#include "customers/detail/LineItemStore.h"

#include <variant>

namespace kv {

class MessageService;

// The rules of the line-item window: adding an item takes a stock product out of stock,
// deleting one puts it back, and each item write runs in one transaction with its stock
// change. Questions and refusals are shown through the message service; data-layer
// failures are thrown as db::DbError and leave the file as it was.
class LineItems {
public:
    // How an "Ekle" or "Güncelle" ended; the refusals name the field to mend.
    enum class Result { Written, Declined, NameMissing, PriceInvalid, QuantityInvalid, AmountInvalid, Gone };

    LineItems(db::Database& db, MessageService& messages);

    const LineItemStore& store() const { return store_; }

    // "Ekle": a new item of the account row. A product named exactly takes the quantity out
    // of stock; stock going below zero needs the user's Yes.
    Result add(qint64 islemKimlik, const LineItemInput& input);
    // "Güncelle": the fields written into an existing item; stock is not touched.
    Result update(qint64 kimlik, const LineItemInput& input);
    // "Sil": an item whose name is a product goes back into stock after the return
    // question; any other item after the plain question. True when deleted.
    bool remove(qint64 kimlik);
    // "Tümünü Sil": every item of the row after one question; stock is not given back.
    bool removeAll(qint64 islemKimlik);
    // A cell typed in the grid, stored as it is without any stock change. The item as
    // stored afterwards; nothing when the text was refused or the item is gone.
    std::optional<LineItem> setField(qint64 kimlik, ItemField field, const QString& text);

private:
    // The item the input describes, or the refusal after its message.
    std::variant<LineItem, Result> read(const LineItemInput& input);
    void refuse(const QString& what);

    db::Database& db_;
    MessageService& messages_;
    LineItemStore store_;
};

} // namespace kv
