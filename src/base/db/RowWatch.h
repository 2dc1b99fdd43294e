#pragma once

#include <QString>
#include <unordered_set>
#include <vector>

namespace kv::db {

class Database;

// Which rows of one table were inserted, changed or deleted on a connection, whoever wrote
// them, so that something kept in memory can follow the file without reading it all again.
// Writes by another connection are not reported one by one: othersWrote() tells of them.
// A table emptied with one unconditional DELETE is reported row by row as well. One
// connection may have several watches; on the file they share SQLite's update hook and authorizer,
// which nothing else on the connection may set.
class RowWatch {
public:
    RowWatch(Database& db, const QString& table);
    ~RowWatch();
    RowWatch(const RowWatch&) = delete;
    RowWatch& operator=(const RowWatch&) = delete;

    // Keys written since the last call. Inside a transaction they are kept for the next
    // call too: a rollback undoes them without telling anyone.
    std::vector<qint64> takeChanged();
    size_t changedCount() const;
    // Forgets the written keys and takes the file's state as seen now (after reading it all).
    void reset();
    // True when another connection has committed to the file since reset() or the last call.
    bool othersWrote();

    // Called by the connection for every written row (no statements may run here).
    void rowWritten(const char* table, qint64 key);
    bool watches(const char* table) const;

private:
    Database& db_;
    QByteArray table_;
    std::unordered_set<qint64> changed_;
    qint64 dataVersion_ = -1;
};

} // namespace kv::db
