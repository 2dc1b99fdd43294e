#pragma once

#include "base/db/DbError.h"

#include <QString>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <string_view>
#include <thread>

struct sqlite3;

namespace kv::db {

class Database;
class Cursor;
class Engine;
struct ServerAddress;

// One prepared statement. Parameters are bound by name (":prm_kimlik") or position.
class Statement {
public:
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds a value: null, bool, integers, double, text, QDate / QDateTime in the stored forms.
    void bind(const QString& name, const QVariant& value);
    void bind(int position, const QVariant& value);
    bool hasParameter(const QString& name) const;
    QStringList parameterNames() const;

    // Steps once; true while a row is available.
    bool step();
    void reset();
    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    // A column as its UTF-8 text (numbers as SQLite writes them), without a QString on the
    // way; valid until the next step. Empty for null: isNull tells them apart.
    std::string_view textOf(int column) const;
    bool isNull(int column) const;

private:
    Database& db_;
    std::unique_ptr<Cursor> cursor_;
};

// The one connection to the books: the encrypted data file, or a PostgreSQL server.
class Database {
public:
    // Opens an existing data file with the database password. Never creates a file.
    // Throws DbError when the file is missing, not ours, damaged or the password is wrong,
    // and with Reason::Busy when another program keeps it locked beyond the lock wait.
    static std::unique_ptr<Database> open(const QString& path, const QString& password);
    // Creates a new, empty encrypted file (the build tool and test fixtures only).
    static std::unique_ptr<Database> create(const QString& path, const QString& password);
    // Connects to the books on a server. Throws DbError when the server cannot be reached,
    // the password is wrong or the database is not there.
    static std::unique_ptr<Database> connect(const ServerAddress& address);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The data file's path; empty when the books are on a server.
    const QString& path() const { return path_; }
    // True when the books are on a server (the installation's settings say so as well).
    bool onServer() const;
    // Where the books are, for messages and the log.
    QString place() const;

    // Runs one or more statements without parameters or rows.
    void exec(const QString& sql);
    // Runs one statement with named values; returns the number of changed rows.
    int exec(const QString& sql, const QVariantMap& params);
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantMap& params = {});

    qint64 lastInsertId() const;
    int changes() const;
    bool inTransaction() const;
    // True while a Transaction guard is alive: it, not anyone else, ends the transaction.
    bool transactionGuarded() const { return savepointDepth_ > 0; }
    // True once SQLite has reported a damaged page to any connection of this process.
    static bool corruptionSeen();
    static void forgetCorruption(); // for a new run in the same process (tests)
    // True when the system lets the file be read but not written.
    bool readOnly() const;
    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);
    // The primary key column of a table, empty when it has none.
    QString keyColumn(const QString& table);
    // The other seats working on the same books ("host, since 14:02"); none on a file.
    QStringList otherSeats();
    // The table's columns in their order.
    QStringList columnNames(const QString& table);
    // The last key the table's counter key has handed out (0 when none) and setting it, so
    // that a copy of the books never hands out a key the original had used.
    qint64 keyCounter(const QString& table);
    void setKeyCounter(const QString& table, qint64 value);

    // The data file's SQLite connection, for the file-only tools (copies, checks); null
    // when the books are on a server.
    sqlite3* handle() const;
    // The engine below: for the data layer's own classes only.
    Engine& engine() const
    {
        awaitLoan();
        return *engine_;
    }

    // --- Work behind the window --------------------------------------------------------
    // Lends the connection to work that runs on a thread of its own, for a write the user
    // need not wait for. Until the work has ended every use of the connection from another
    // thread waits for it, so nothing else reads or writes in between; the work holds its
    // own transaction and must catch its own failures. False, with nothing run, when the
    // connection is not free to lend (inside a transaction, a statement half read, or lent
    // already): the caller then does the work itself.
    bool lend(std::function<void()> work);
    // Waits until lent work has ended; at once when none is lent.
    void awaitLoan() const
    {
        if (lent_.load(std::memory_order_acquire) && !borrowing()) endLoan();
    }
    // True while lent work runs.
    bool lent() const { return lent_.load(std::memory_order_acquire); }

    // The connection's last error message.
    QString lastError() const;
    [[noreturn]] void fail(const QString& context) const;

private:
    Database(std::unique_ptr<Engine> engine, QString path);
    static bool borrowing();
    void endLoan() const;
    std::unique_ptr<Engine> engine_;
    QString path_;
    friend class Transaction;
    friend class Statement;
    int savepointDepth_ = 0;
    mutable std::atomic<bool> lent_ {false};
    mutable std::thread borrower_;
};

// All or nothing: an action that writes more than one row runs inside one. Nested guards
// become savepoints. Rolls back when it goes out of scope without commit().
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    int depth_ = 0;
    bool done_ = false;
};

// Reads one unchanging state of the books for as long as it lives (a copy of the whole
// books while others may write). Writes nothing; ends when it goes out of scope.
class ReadSnapshot {
public:
    explicit ReadSnapshot(Database& db);
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

private:
    Database& db_;
};

} // namespace kv::db
