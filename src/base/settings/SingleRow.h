#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kv::db {
class Database;
}

namespace kv {

// A table that holds one row of settings (tblayar, tbluser, tblfirma): read some columns,
// write some columns. Column names come from the program, never from the user; values are
// always bound.
class SingleRow {
public:
    SingleRow(db::Database& db, QString table) : db_(db), table_(std::move(table)) { }

    // The named columns of the row; a missing row reads as nulls.
    QVariantMap read(const QStringList& columns) const;
    QVariant value(const QString& column) const;
    // Throws db::DbError when the table has no row, so that nothing is reported as saved
    // that was not.
    void write(const QVariantMap& values);

    // Empty text is stored as null.
    static QVariant nullWhenEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

private:
    db::Database& db_;
    QString table_;
};

} // namespace kv
