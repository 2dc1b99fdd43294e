#pragma once

#include "customers/detail/LineItem.h"

#include <memory>
#include <vector>

namespace kv {

namespace db {
class Database;
class Statement;
} // namespace db

// The statements on tblislemdetay. Knows nothing of windows or stock; callers hold the
// transactions. Data-layer failures are thrown as db::DbError.
class LineItemStore {
public:
    explicit LineItemStore(db::Database& db) : db_(db) { }

    // The items of one account row, in the order they were written.
    std::vector<LineItem> items(qint64 islemKimlik) const;
    std::optional<LineItem> item(qint64 kimlik) const;
    int count(qint64 islemKimlik) const;
    // Sum of the items' amounts; zero without items.
    Money total(qint64 islemKimlik) const;

    // Writes a new item of the row and returns its key.
    qint64 append(qint64 islemKimlik, const LineItem& item);
    // Rewrites the fields of an existing item; false when it is gone.
    bool update(qint64 kimlik, const LineItem& item);
    // One column of an item, already in its stored form; false when the item is gone.
    bool setField(qint64 kimlik, ItemField field, const QVariant& value);
    bool remove(qint64 kimlik);
    // Every item of the row; the number deleted.
    int removeAll(qint64 islemKimlik);

    static QString column(ItemField field);

private:
    db::Database& db_;
    std::shared_ptr<db::Statement> insert_; // prepared on first use: items come in runs
};

// An amount in its stored form: ten-thousandths, or empty.
QVariant storedMoney(const std::optional<Money>& amount);

} // namespace kv
