#pragma once

#include "import/BookLayout.h"
#include "import/ConversionReport.h"
#include "import/JetBooks.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <map>
#include <vector>

namespace kv::db {
class Database;
}

namespace kv::import {

// The value a column gets in a row of a file whose layout lacks it: what the start-up
// upgrade writes when it adds the column (settings rows), otherwise empty, or false for a
// yes/no column.
OldValue upgradeValue(const BookTable& table, const BookColumn& column);

// What the program refuses and the Access form allowed, row by row: each old row becomes a
// row of the new file, mended where a sound form exists, or is left out; either way it is
// listed in the report. Keys are kept; rows keep their links to their parents.
class RowRules {
public:
    explicit RowRules(ConversionReport& report) : report_(report) { }

    // The settings tables of one row: the old file's first row takes the place of the new
    // file's.
    static bool singleRow(const BookTable& table);

    // Turns the old row (all columns of the book, in order) into the values to insert.
    // False when the row is left out; the report says why.
    bool take(const BookTable& table, const std::vector<OldValue>& values, std::vector<QVariant>& row);
    // Writes the rows the mended ones need: a customer or supplier for account rows whose
    // owner the old file no longer had.
    void finish(db::Database& db);
    // Rows finish() added to a table.
    qint64 added(const QString& table) const { return added_.value(table); }
    // Throws ImportError unless the new file's amounts add up to those of the rows taken.
    void checkSums(db::Database& db) const;

private:
    struct Sum {
        qint64 value = 0;
        bool overflow = false;
    };
    void skip(const BookTable& t, const QString& key, const QString& why);
    void mend(const BookTable& t, const QString& key, const QString& what);

    ConversionReport& report_;
    QHash<const BookTable*, QSet<qint64>> keys_; // keys taken, per table
    QHash<const BookTable*, qint64> rowsTaken_;
    QSet<qint64> ownerlessCustomers_;
    QSet<qint64> ownerlessSuppliers_;
    QHash<QString, qint64> added_;
    struct ColumnSum {
        const BookTable* table;
        Sum sum;
    };
    std::map<const BookColumn*, ColumnSum> sums_; // amounts taken, per column
};

} // namespace kv::import
