#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv::db {

// One statement as the program writes it (the file engine's dialect, which the statements
// outside the data layer keep portable), put into the words PostgreSQL takes:
//   - ":name" parameters become $1, $2… (the same name the same number);
//   - types in table definitions: a counter key becomes an identity column, INTEGER bigint,
//     REAL double precision, TEXT compares as stored bytes (COLLATE "C"), as in the file;
//   - LIKE compares letters A–Z regardless of case and everything else exactly, as in the
//     file (ILIKE under the columns' "C" collation);
//   - "x COLLATE TURKCE" orders by the server function kv_turkce, which gives the file's
//     Turkish order exactly, then by the stored text;
//   - "a IS b" with a value on the right is IS NOT DISTINCT FROM;
//   - CREATE VIEW IF NOT EXISTS becomes CREATE OR REPLACE VIEW; the reserved word "user"
//     as a column is quoted.
// Writes to a table with a key column return the written keys (RETURNING), so that the
// last inserted key and the row watches work as on the file.
struct ServerStatement {
    enum class Kind { Read, Insert, Update, Delete, Definition, Other };
    QString text;
    Kind kind = Kind::Other;
    QString table; // the written table, lowercase, for Insert/Update/Delete
    bool returnsKeys = false; // the statement ends in RETURNING <key> added here
    QStringList parameters; // ":name" per $n, in order
    // The names as the statement spells them, by their lowercase form (PostgreSQL folds
    // unquoted names to lowercase; columns are given back their spelling).
    QHash<QString, QString> spellings;
    // Column names a definition brings into the books, as spelled.
    QStringList definedNames;
    // The table a CREATE TABLE makes, lowercase.
    QString createdTable;
};

// keyOf answers the key column of a table (empty when it has none).
ServerStatement translateForServer(const QString& sql, const std::function<QString(const QString&)>& keyOf);

// A text of several statements split at the semicolons between them.
QStringList splitStatements(const QString& sql);

} // namespace kv::db
