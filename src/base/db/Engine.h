#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3;

namespace kv::db {

class RowWatch;

// The engine below the data layer: the encrypted data file (SQLite with SQLCipher) or a
// PostgreSQL server. Only the data layer sees this; everything above it talks to Database,
// Statement, Query and Table and never learns which engine runs.

// One statement of an engine, bound and stepped the way Statement is.
class Cursor {
public:
    virtual ~Cursor() = default;
    // The position of a named parameter (":prm_kimlik"), 0 when the statement has none so named.
    virtual int parameterIndex(const QByteArray& colonName) const = 0;
    virtual QStringList parameterNames() const = 0;
    virtual void bind(int position, const QVariant& value) = 0;
    virtual bool step() = 0;
    virtual void reset() = 0;
    virtual int columnCount() const = 0;
    virtual QString columnName(int column) const = 0;
    virtual QVariant value(int column) const = 0;
    virtual std::string_view textOf(int column) const = 0;
    virtual bool isNull(int column) const = 0;
};

class Engine {
public:
    virtual ~Engine() = default;

    virtual std::unique_ptr<Cursor> prepare(const QString& sql) = 0;
    // One or more statements without parameters or rows.
    virtual void exec(const QString& sql) = 0;
    virtual qint64 lastInsertId() const = 0;
    virtual int changes() const = 0;
    virtual bool inTransaction() const = 0;
    // True while a statement has rows left unread (the connection is then not free to lend).
    virtual bool statementOpen() const = 0;
    virtual bool readOnly() const = 0;
    virtual QString lastError() const = 0;
    [[noreturn]] virtual void fail(const QString& context) const = 0;

    virtual bool tableExists(const QString& table) = 0;
    virtual bool columnExists(const QString& table, const QString& column) = 0;
    virtual QString keyColumn(const QString& table) = 0;
    virtual QStringList columnNames(const QString& table) = 0;
    virtual QStringList otherSeats() = 0;
    // The last key a counter key column has handed out (0 when none), and setting it so that
    // the next row gets a key past value.
    virtual qint64 keyCounter(const QString& table) = 0;
    virtual void setKeyCounter(const QString& table, qint64 value) = 0;

    // What opens the outermost transaction, and a transaction that reads one unchanging
    // state of the books from its first statement to its end.
    virtual QString beginStatement() const = 0;
    virtual QString snapshotStatement() const = 0;

    // Row watches: keys written on this connection reach every watch of their table.
    virtual void addWatch(RowWatch* watch) = 0;
    virtual void removeWatch(RowWatch* watch) = 0;
    // A number that moves whenever another connection has committed a change.
    virtual qint64 othersVersion() = 0;

    // Calls busy every little while during one long statement (nothing where the engine
    // cannot call back).
    virtual void setBusyCall(int (*call)(void*), void* context) = 0;

    // The SQLite connection for the file-only tools (copies, checks); null on a server.
    virtual sqlite3* sqliteHandle() const = 0;
    // Where the books are, for messages and the log: the file's path or the server's name.
    virtual QString place() const = 0;
    virtual bool onServer() const = 0;
};

} // namespace kv::db
