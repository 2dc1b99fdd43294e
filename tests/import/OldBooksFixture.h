#pragma once

#include "base/db/Database.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kv::test {

// Inserts a row, leaving out the columns the table does not have at the file's version.
void put(db::Database& db, const QString& table, const QVariantMap& values);

// A data file of the given layout version filled with a small workshop's books: Turkish
// names, amounts and dates at the program's edges, a memo longer than a page, correct running
// balances. Tables the version lacks stay out.
void fillBooks(db::Database& db);

// Every row of every table of the books, each as "column=value" texts in key order.
QStringList dump(db::Database& db, const QString& table);

// The expected new file: a copy of the source brought up to the current layout by the
// program's own upgrade.
QString upgradedCopy(const QString& source, const QString& folder);

// Runs one of mdbtools' programs (mdb-export, mdb-tables…); its output, empty when the tool
// is missing.
QString mdbTool(const QString& tool, const QStringList& arguments);
inline QString mdbExport(const QString& file, const QString& table)
{
    return mdbTool(QStringLiteral("mdb-export"), {file, table});
}

} // namespace kv::test
