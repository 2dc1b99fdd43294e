/*
 * Collects the keys of one table's written rows while it is registered with the connection's
 * engine, which calls rowWritten() for them. Reading or clearing the set first waits for lent
 * work, and a number from the engine tells of writes by others.
 */
#include "base/db/RowWatch.h"

#include "base/db/Database.h"
#include "base/db/Engine.h"

#include <QByteArray>

namespace kv::db {

RowWatch::RowWatch(Database& db, const QString& table) : db_(db), table_(table.toUtf8())
{
    db_.engine().addWatch(this);
}

RowWatch::~RowWatch()
{
    db_.engine().removeWatch(this);
}

bool RowWatch::watches(const char* table) const
{
    // Compared without regard to case, as the same table may be spelled differently in statements.
    return qstricmp(table, table_.constData()) == 0;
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
    // Noted here so that othersWrote() tells only of commits from now on.
    dataVersion_ = db_.engine().othersVersion();
}

bool RowWatch::othersWrote()
{
    const qint64 now = db_.engine().othersVersion();
    const bool moved = now != dataVersion_;
    dataVersion_ = now;
    return moved;
}

} // namespace kv::db
