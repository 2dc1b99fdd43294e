#include "base/db/FileCheck.h"

#include "base/db/LockWait.h"
#include "base/db/UnlockedVfs.h"

#include <QFile>
#include <QStringList>
#include <mutex>
#include <optional>

#include <sqlite3.h>

namespace kv::db {

namespace {

std::mutex hookMutex;
std::function<void()> readHook;

struct Watch {
    const std::atomic<bool>* stop;
};

// Called every few thousand steps of the check: non-zero interrupts it.
int giveWay(void* arg)
{
    const auto* watch = static_cast<const Watch*>(arg);
    if (!watch->stop) return 0;
    return watch->stop->load() || lockWaitedWithin(250) ? 1 : 0;
}

bool gaveWay(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_INTERRUPT || primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

FileCheck failed(sqlite3* db, int code)
{
    FileCheck result;
    result.state = gaveWay(code) ? FileCheck::State::GaveWay : FileCheck::State::Damaged;
    result.detail = QString::fromUtf8(sqlite3_errmsg(db));
    return result;
}

// A read-only connection keyed with the password, through the given file layer (null: the
// system's own).
class Reader {
public:
    Reader(const QString& path, const QString& password, const char* vfs)
    {
        const QByteArray file = QFile::encodeName(path);
        rc_ = sqlite3_open_v2(file.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, vfs);
        const QByteArray key = password.toUtf8();
        if (rc_ == SQLITE_OK) rc_ = sqlite3_key(db_, key.constData(), static_cast<int>(key.size()));
        // This connection itself waits quietly: only the program's own saves count as waiting.
        if (rc_ == SQLITE_OK) sqlite3_busy_timeout(db_, lockWaitMs);
    }
    ~Reader() { sqlite3_close_v2(db_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    sqlite3* db() const { return db_; }
    bool opened() const { return rc_ == SQLITE_OK; }
    FileCheck failure() const { return failed(db_, rc_); }

private:
    sqlite3* db_ = nullptr;
    int rc_ = SQLITE_OK;
};

// Runs the check on an open connection.
FileCheck check(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    if (const int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(20)", -1, &stmt, nullptr); rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return failed(db, rc);
    }
    QStringList findings;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
        findings << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    if (rc != SQLITE_DONE) {
        const FileCheck result = failed(db, rc);
        sqlite3_finalize(stmt);
        return result;
    }
    sqlite3_finalize(stmt);
    FileCheck result;
    if (findings == QStringList {QStringLiteral("ok")}) {
        result.state = FileCheck::State::Sound;
    } else {
        result.state = FileCheck::State::Damaged;
        result.detail = findings.mid(0, 5).join(QLatin1Char('\n'));
    }
    return result;
}

// The check under a read lock, as any reader reads.
FileCheck lockedCheck(const QString& path, const QString& password, const std::atomic<bool>* stop)
{
    Watch watch {stop};
    // This SQLite checks the whole file in one step that cannot be interrupted: saves wait
    // for a background check to end instead of failing.
    std::optional<BackgroundRead> reading;
    if (stop) reading.emplace();
    Reader reader(path, password, nullptr);
    if (!reader.opened()) return reader.failure();
    sqlite3_progress_handler(reader.db(), 4000, giveWay, &watch);
    return check(reader.db());
}

// Tells whether any connection committed a change to the file between its making and
// changed(). It reads under a read lock, so never in the middle of a save.
class ChangeWatch {
public:
    ChangeWatch(const QString& path, const QString& password)
            : reader_(path, password, nullptr), before_(reader_.opened() ? version() : -1)
    { }
    // Unknown (false) when the file could not be read before.
    bool changed() const { return before_ >= 0 && version() != before_; }

private:
    long long version() const
    {
        sqlite3_stmt* stmt = nullptr;
        long long result = -1;
        if (sqlite3_prepare_v2(reader_.db(), "PRAGMA data_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            result = sqlite3_column_int64(stmt, 0);
        sqlite3_finalize(stmt);
        return result;
    }

    Reader reader_;
    long long before_;
};

// The check without a lock: a save goes through while it runs.
FileCheck unlockedCheck(const QString& path, const QString& password, const std::atomic<bool>& stop)
{
    UnlockedReads reads {&stop, {}};
    {
        const std::lock_guard<std::mutex> guard(hookMutex);
        reads.beforeRead = readHook;
    }
    const WatchUnlockedReads watching(reads);
    Reader reader(path, password, unlockedVfs());
    if (!reader.opened()) return reader.failure();
    return check(reader.db());
}

} // namespace

FileCheck quickCheck(const QString& path, const QString& password, const std::atomic<bool>* stop)
{
    if (!stop) return lockedCheck(path, password, nullptr);
    if (stop->load()) return {};
    const ChangeWatch saves(path, password);
    FileCheck result = unlockedCheck(path, password, *stop);
    if (stop->load()) return {};
    // A save that went in meanwhile can make sound pages look broken to a reader without a
    // lock (a page read before the save beside one read after it), never a broken page look
    // sound unless the save rewrote it: a sound result stands either way.
    if (!result.damaged()) return result;
    if (saves.changed()) return {};
    // No save went in, yet an interrupted one may have been undone meanwhile: only the
    // check under the read lock tells the user the file is damaged.
    return lockedCheck(path, password, stop);
}

void setUnlockedReadHook(std::function<void()> hook)
{
    const std::lock_guard<std::mutex> guard(hookMutex);
    readHook = std::move(hook);
}

} // namespace kv::db
