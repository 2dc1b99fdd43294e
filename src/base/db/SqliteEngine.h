#pragma once

#include "base/db/Engine.h"

#include <mutex>

namespace kv::db {

// The encrypted data file: SQLite with SQLCipher, one file on disk when closed.
class SqliteEngine final : public Engine {
public:
    // Opens an existing file (create false) or makes a new one, keyed with password.
    SqliteEngine(const QString& path, const QString& password, bool create);
    ~SqliteEngine() override;

    std::unique_ptr<Cursor> prepare(const QString& sql) override;
    void exec(const QString& sql) override;
    qint64 lastInsertId() const override;
    int changes() const override;
    bool inTransaction() const override;
    bool statementOpen() const override;
    bool readOnly() const override;
    QString lastError() const override;
    [[noreturn]] void fail(const QString& context) const override;
    bool tableExists(const QString& table) override;
    bool columnExists(const QString& table, const QString& column) override;
    QString keyColumn(const QString& table) override;
    QStringList columnNames(const QString& table) override;
    QStringList otherSeats() override { return {}; } // the run lock keeps a file to one program
    qint64 keyCounter(const QString& table) override;
    void setKeyCounter(const QString& table, qint64 value) override;
    QString beginStatement() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    // A read transaction keeps its shared lock, and so its state, until it ends.
    QString snapshotStatement() const override { return QStringLiteral("BEGIN"); }
    void addWatch(RowWatch* watch) override;
    void removeWatch(RowWatch* watch) override;
    qint64 othersVersion() override;
    void setBusyCall(int (*call)(void*), void* context) override;
    sqlite3* sqliteHandle() const override { return db_; }
    QString place() const override { return path_; }
    bool onServer() const override { return false; }

    // Every written row of the main file, from SQLite's update hook.
    void rowWritten(const char* table, qint64 key);
    bool watched(const char* table);

private:
    sqlite3* db_ = nullptr;
    QString path_;
    std::mutex watchesGuard_; // hooks of lent work run on its thread
    std::vector<RowWatch*> watches_;
};

} // namespace kv::db
