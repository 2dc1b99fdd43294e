#include "DataFileCheck.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace sk {

namespace {

// One SQLCipher connection, closed on every way out.
class Connection {
public:
    Connection(const QString& path, int flags)
    {
        opened_ = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) == SQLITE_OK;
    }
    ~Connection() { sqlite3_close_v2(db_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool opened() const { return opened_; }
    sqlite3* handle() const { return db_; }

    bool key(const QString& password)
    {
        const QByteArray utf8 = password.toUtf8();
        return sqlite3_key(db_, utf8.constData(), static_cast<int>(utf8.size())) == SQLITE_OK;
    }
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
    bool opened_ = false;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        prepared_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int prepared() const { return prepared_; }
    int step() { return sqlite3_step(stmt_); }
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column)));
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_ = SQLITE_ERROR;
};

BackupFileProblem problemOf(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT ? BackupFileProblem::Damaged : BackupFileProblem::NotOurs;
}

BackupFileProblem quickCheck(sqlite3* db)
{
    Statement check(db, "PRAGMA quick_check");
    if (check.prepared() != SQLITE_OK) return problemOf(check.prepared());
    int rc = check.step();
    if (rc != SQLITE_ROW) return problemOf(rc);
    if (check.text(0) != QLatin1String("ok")) return BackupFileProblem::Damaged;
    rc = check.step();
    if (rc == SQLITE_DONE) return BackupFileProblem::None;
    return rc == SQLITE_ROW ? BackupFileProblem::Damaged : problemOf(rc);
}

BackupFileProblem readsVersion(sqlite3* db)
{
    Statement version(db, "SELECT Versiyon FROM tbluser");
    if (version.prepared() != SQLITE_OK) return problemOf(version.prepared());
    const int rc = version.step();
    if (rc == SQLITE_ROW) return BackupFileProblem::None;
    // No user row: the main program could not read its schema version from it.
    return rc == SQLITE_DONE ? BackupFileProblem::NotOurs : problemOf(rc);
}

} // namespace

BackupFileProblem checkBackupFile(const QString& path, const QString& password)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return BackupFileProblem::Missing;

    Connection db(path, SQLITE_OPEN_READONLY);
    if (!db.opened()) return BackupFileProblem::Missing;
    if (!db.key(password)) return BackupFileProblem::NotOurs;
    // The first read decides whether the password opens the file at all.
    const int rc = db.exec("SELECT count(*) FROM sqlite_master");
    if (rc != SQLITE_OK) return problemOf(rc);

    const BackupFileProblem pages = quickCheck(db.handle());
    if (pages != BackupFileProblem::None) return pages;
    return readsVersion(db.handle());
}

bool isDataFileLocked(const QString& path, const QString& password)
{
    if (!QFileInfo(path).isFile()) return false;
    Connection db(path, SQLITE_OPEN_READWRITE);
    if (!db.opened() || !db.key(password)) return false;
    sqlite3_busy_timeout(db.handle(), 0);
    const int rc = db.exec("BEGIN EXCLUSIVE") & 0xff;
    if (rc == SQLITE_OK) {
        db.exec("ROLLBACK");
        return false;
    }
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

} // namespace sk
