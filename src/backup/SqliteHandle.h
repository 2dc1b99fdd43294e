/*
 * Declares owners for a SQLite connection and a prepared statement. Copying is deleted because two
 * owners would release the same handle twice.
 */
#pragma once

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace sk {

// One SQLCipher connection, closed on every way out.
class Connection {
public:
    Connection(const QString& path, int flags);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool opened() const { return opened_; }
    sqlite3* handle() const { return db_; }

    bool key(const QString& password);
    int exec(const char* sql);

private:
    sqlite3* db_ = nullptr;
    bool opened_ = false;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // An SQLite result code, not a yes or no: 0 (SQLITE_OK) means the statement is ready, and the
    // initial 1 counts as failure.
    int prepared() const { return prepared_; }
    int step();
    QString text(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_ = 1;
};

} // namespace sk
