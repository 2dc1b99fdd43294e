#pragma once

#include <QStringList>

namespace kv::db {
class Database;
}

namespace kv::test {

// Every row of every table of the layout, as text, in key order, with each counter key's
// last handed-out key: two copies of the books are the same when these are equal.
QStringList everyRow(db::Database& d);

// Awkward books: Turkish letters, quotes, empty and missing values, huge amounts, a deleted
// last row (its key is never handed out again), every table used.
void fillAwkwardBooks(db::Database& d);

} // namespace kv::test
