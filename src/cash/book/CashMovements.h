#pragma once

#include "cash/book/CashMovement.h"

namespace kv::db {
class Database;
}

namespace kv {

// The cash book's movement list: the one way rows get into, change in and leave tblkasa.
// Collections, supplier payments and cheques append their cash rows here, inside their own
// db::Transaction when they write more than one row; nothing here commits on its own.
//     CashMovements(db).append(CashMovement::income(date, time, text, amount, "Nakit"));
// A movement that breaks the row's rules (no date, a direction other than "Giren" or
// "Çıkan", both amounts filled, no money type) raises db::DbError and writes nothing.
class CashMovements {
public:
    static constexpr int descriptionLimit = 255;
    static constexpr int moneyTypeLimit = 10;

    explicit CashMovements(db::Database& db) : db_(db) { }

    // Stores a new row; returns its key. A file without tblkasa gets the table first.
    qint64 append(const CashMovement& movement);
    // Writes the movement's fields into the row with this key (its key and nothing else kept).
    void rewrite(qint64 kimlik, const CashMovement& movement);
    // Deletes one row; false when there was no such row.
    bool remove(qint64 kimlik);
    // Deletes every row of the table.
    int removeAll();

    // A file without tblkasa gets it, with the money-type column and its index; an older
    // table without the money type gets the column. True when anything had to be added.
    bool ensureTable();
    // Rows without a money type get this one; returns how many.
    int fillEmptyTypes(const QString& tip);

    // The row with this key, or a movement with key 0 when there is none.
    CashMovement find(qint64 kimlik);

private:
    static void check(const CashMovement& movement);
    static QVariantMap values(const CashMovement& movement);
    db::Database& db_;
};

} // namespace kv
