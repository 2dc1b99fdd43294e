#pragma once

#include <QString>
#include <vector>

namespace kv::import {

// The kinds of column the books have in their Access form.
enum class ColumnKind { Counter, Long, Text, Memo, Money, Double, Date, YesNo };

struct BookColumn {
    const char* name;
    ColumnKind kind;
    int chars = 0; // Text: the most characters the column holds
    int since = 0; // the layout version that added it; 0 for the base layout
};

struct BookTable {
    const char* name;
    int since; // the layout version that made the table; 0 for the base layout
    std::vector<BookColumn> columns; // the key column first

    const BookColumn* column(const QString& name) const;
    const char* key() const { return columns.front().name; }
};

// Every table of the books with its columns, in the order a conversion brings them over
// (parents before the rows that point at them).
const std::vector<BookTable>& bookTables();
const BookTable* bookTable(const QString& name);
// What a table holds, in the user's words ("Müşteriler"), for the summaries.
QString tableCaption(const QString& name);

} // namespace kv::import
