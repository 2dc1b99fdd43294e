#pragma once

#include "base/db/Engine.h"
#include "base/db/ServerAddress.h"
#include "base/db/ServerSql.h"

#include <QHash>
#include <mutex>

struct pg_conn;
struct pg_result;

namespace kv::db {

struct KeptSums;

// The books on a PostgreSQL server, through libpq. Statements arrive in the program's
// portable SQL and are put into the server's words by translateForServer.
class ServerEngine final : public Engine {
public:
    explicit ServerEngine(const ServerAddress& address);
    ~ServerEngine() override;

    std::unique_ptr<Cursor> prepare(const QString& sql) override;
    void exec(const QString& sql) override;
    qint64 lastInsertId() const override { return lastInsertId_; }
    int changes() const override { return changes_; }
    bool inTransaction() const override { return transactionOpen_; }
    bool statementOpen() const override { return false; } // rows are read whole
    bool readOnly() const override { return false; }
    QString lastError() const override;
    [[noreturn]] void fail(const QString& context) const override;
    bool tableExists(const QString& table) override;
    bool columnExists(const QString& table, const QString& column) override;
    QString keyColumn(const QString& table) override;
    QStringList columnNames(const QString& table) override;
    QStringList otherSeats() override;
    qint64 keyCounter(const QString& table) override;
    void setKeyCounter(const QString& table, qint64 value) override;
    QString beginStatement() const override { return QStringLiteral("BEGIN"); }
    QString snapshotStatement() const override
    {
        return QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    }
    void addWatch(RowWatch* watch) override;
    void removeWatch(RowWatch* watch) override;
    qint64 othersVersion() override;
    void setBusyCall(int (*)(void*), void*) override { }
    sqlite3* sqliteHandle() const override { return nullptr; }
    QString place() const override;
    bool onServer() const override { return true; }

    // Kept sums by plpgsql triggers (for KeptSums, on plain columns).
    bool keptSumsPresent(const KeptSums& sums);
    void createKeptSums(const KeptSums& sums);

    // --- For the cursors -------------------------------------------------------------
    const ServerStatement& translated(const QString& sql);
    // Runs one translated statement with its values (null entries are SQL nulls). Throws
    // DbError on failure; the result belongs to the caller.
    pg_result* run(const ServerStatement& st, const std::vector<QByteArray>& values, const std::vector<bool>& nulls);
    // A statement of the engine's own, in the server's words, with text values.
    pg_result* runRaw(const QString& sql, const QStringList& values = {});
    QString spelling(const QString& lowerName, const ServerStatement& st) const;
    void written(const ServerStatement& st, pg_result* result);

private:
    void connectNow();
    // What every new or restored connection is told first.
    void startSession();
    void prepareDatabase();
    void learnNames(const QStringList& names);
    [[noreturn]] void throwFailure(pg_result* result, const QString& context);

    ServerAddress address_;
    pg_conn* conn_ = nullptr;
    QHash<QString, ServerStatement> translations_;
    QHash<QString, QString> keys_; // key column by lowercase table name
    QHash<QString, QString> spellings_; // names of the books by their lowercase form
    qint64 lastInsertId_ = 0;
    int changes_ = 0;
    bool transactionOpen_ = false;
    bool namesTable_ = false;
    qint64 othersVersion_ = 0;
    std::mutex watchesGuard_;
    std::vector<RowWatch*> watches_;
};

} // namespace kv::db
