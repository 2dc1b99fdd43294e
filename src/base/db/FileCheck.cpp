#include "base/db/FileCheck.h"

#include "base/db/LockWait.h"

#include <QFile>
#include <QStringList>
#include <optional>

#include <sqlite3.h>

namespace kv::db {

namespace {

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

// Runs the check on an open connection.
FileCheck check(sqlite3* db, const QByteArray& key, Watch& watch)
{
    if (const int rc = sqlite3_key(db, key.constData(), static_cast<int>(key.size())); rc != SQLITE_OK)
        return failed(db, rc);
    // This connection itself waits quietly: only the program's own saves count as waiting.
    sqlite3_busy_timeout(db, lockWaitMs);
    sqlite3_progress_handler(db, 4000, giveWay, &watch);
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

} // namespace

FileCheck quickCheck(const QString& path, const QString& password, const std::atomic<bool>* stop)
{
    Watch watch {stop};
    if (stop && stop->load()) return {};
    // This SQLite checks the whole file in one step that cannot be interrupted: saves wait
    // for a background check to end instead of failing.
    std::optional<BackgroundRead> reading;
    if (stop) reading.emplace();
    sqlite3* db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    FileCheck result;
    if (const int rc = sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_FULLMUTEX, nullptr);
        rc != SQLITE_OK) {
        result = failed(db, rc);
    } else {
        result = check(db, password.toUtf8(), watch);
    }
    sqlite3_close_v2(db);
    return result;
}

} // namespace kv::db
