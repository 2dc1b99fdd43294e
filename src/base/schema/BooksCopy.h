#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv::db {
class Database;
}

namespace kv::schema {

// What a table holds, to tell a copy from its original: the number of rows and the sums of
// its key and amount columns.
struct TableFigures {
    QString table;
    qint64 rows = 0;
    QStringList sums; // "borc=1234" …: a copy has each of its original's
};

// A copy of the whole books from one connection to another, either engine to either: a
// new data file from a server, a server's empty database from a data file, a backup file
// from either.
//
// The target gets the current layout, then every row of every table with its own key, the
// key counters (no key the original handed out is handed out again), the indexes and the
// kept sums, all in one transaction: a copy that fails or is killed leaves nothing behind.
// The source is read in one snapshot, so it may be written meanwhile and the copy still
// holds one moment of it. Before the commit the rows and sums of every table are compared
// with the source's; a difference fails the copy.
class BooksCopy {
public:
    // Rows copied so far of all that will be.
    using Progress = std::function<void(qint64 done, qint64 total)>;

    BooksCopy(db::Database& from, db::Database& to) : from_(from), to_(to) { }

    // Throws db::DbError when anything fails; the target is then as it was.
    std::vector<TableFigures> run(const Progress& progress = {});

    // True when the connection holds no table of the books (a server database made for them).
    static bool holdsNoBooks(db::Database& db);
    // The figures of every table of the layout the connection holds.
    static std::vector<TableFigures> figures(db::Database& db);

private:
    void copyTable(const QString& table, qint64& done, qint64 total, const Progress& progress);

    db::Database& from_;
    db::Database& to_;
};

} // namespace kv::schema
