#include "base/db/RowWatch.h"

#include "base/db/Database.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sqlite3.h>

namespace kv::db {

namespace {

// SQLite has one update hook per connection; it hands each row to every watch of it. The
// hooks of a connection lent to another thread run there, so the list is guarded.
std::map<sqlite3*, std::vector<RowWatch*>>& watchesOf()
{
    static std::map<sqlite3*, std::vector<RowWatch*>> all;
    return all;
}

std::mutex& watchesGuard()
{
    static std::mutex guard;
    return guard;
}

void rowHook(void* connection, int, const char* database, const char* table, sqlite3_int64 key)
{
    if (sqlite3_stricmp(database, "main") != 0) return;
    const std::lock_guard lock(watchesGuard());
    const auto it = watchesOf().find(static_cast<sqlite3*>(connection));
    if (it == watchesOf().end()) return;
    for (RowWatch* w : it->second) w->rowWritten(table, key);
}

bool watched(sqlite3* connection, const char* table)
{
    const std::lock_guard lock(watchesGuard());
    const auto it = watchesOf().find(connection);
    if (it == watchesOf().end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [table](RowWatch* w) { return w->watches(table); });
}

// A DELETE without WHERE would empty the table at once, telling no hook: answered "ignore",
// SQLite deletes row by row instead, so each deleted row is reported.
int rowByRowDelete(void* connection, int action, const char* table, const char*, const char* database, const char*)
{
    if (action == SQLITE_DELETE && table && database && sqlite3_stricmp(database, "main") == 0 &&
        watched(static_cast<sqlite3*>(connection), table))
        return SQLITE_IGNORE;
    return SQLITE_OK;
}

qint64 dataVersion(Database& db)
{
    return db.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
}

} // namespace

RowWatch::RowWatch(Database& db, const QString& table) : db_(db), table_(table.toUtf8())
{
    sqlite3* h = db_.handle();
    const std::lock_guard lock(watchesGuard());
    std::vector<RowWatch*>& list = watchesOf()[h];
    if (list.empty()) {
        sqlite3_update_hook(h, rowHook, h);
        sqlite3_set_authorizer(h, rowByRowDelete, h);
    }
    list.push_back(this);
}

RowWatch::~RowWatch()
{
    sqlite3* h = db_.handle();
    const std::lock_guard lock(watchesGuard());
    std::vector<RowWatch*>& list = watchesOf()[h];
    std::erase(list, this);
    if (list.empty()) {
        sqlite3_update_hook(h, nullptr, nullptr);
        sqlite3_set_authorizer(h, nullptr, nullptr);
        watchesOf().erase(h);
    }
}

bool RowWatch::watches(const char* table) const
{
    return sqlite3_stricmp(table, table_.constData()) == 0;
}

void RowWatch::rowWritten(const char* table, qint64 key)
{
    if (watches(table)) changed_.insert(key);
}

// Lent work on another thread may write watched rows: the keys are read only once it has ended.
size_t RowWatch::changedCount() const
{
    db_.awaitLoan();
    return changed_.size();
}

std::vector<qint64> RowWatch::takeChanged()
{
    db_.awaitLoan();
    std::vector<qint64> keys(changed_.begin(), changed_.end());
    if (!db_.inTransaction()) changed_.clear();
    return keys;
}

void RowWatch::reset()
{
    db_.awaitLoan();
    changed_.clear();
    dataVersion_ = dataVersion(db_);
}

bool RowWatch::othersWrote()
{
    const qint64 now = dataVersion(db_);
    const bool moved = now != dataVersion_;
    dataVersion_ = now;
    return moved;
}

} // namespace kv::db
