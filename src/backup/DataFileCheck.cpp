/*
 * Judges a data file or a backup of one by opening it with its password through SQLite and turning
 * result codes into a BackupFileProblem. A check goes from cheap to costly: the file on disk, the
 * key, a first read, the page check and, at full depth, the version query; the first failure ends
 * it. A separate probe tests for locks by trying to start an exclusive transaction.
 */
#include "backup/DataFileCheck.h"

#include "backup/SqliteHandle.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace sk {

BackupFileProblem problemOf(int sqliteCode, BackupFileProblem otherwise)
{
    // Extended codes keep their primary code in the low byte: SQLITE_BUSY_RECOVERY is 261, and 261
    // & 0xff gives 5, SQLITE_BUSY.
    switch (sqliteCode & 0xff) {
    case SQLITE_CORRUPT:
        return BackupFileProblem::Damaged;
    case SQLITE_NOTADB:
        return BackupFileProblem::WrongKey;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return BackupFileProblem::Busy;
    default:
        return otherwise;
    }
}

namespace {

// Sorts out the codes for a file that cannot be opened or read, then leaves the rest to the
// two-argument overload, with NotOurs for codes it does not know either.
BackupFileProblem problemOf(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
        return BackupFileProblem::Missing;
    default:
        return problemOf(rc, BackupFileProblem::NotOurs);
    }
}

BackupFileProblem quickCheck(sqlite3* db)
{
    Statement check(db, "PRAGMA quick_check");
    if (check.prepared() != SQLITE_OK) return problemOf(check.prepared());
    int rc = check.step();
    if (rc != SQLITE_ROW) return problemOf(rc);
    if (check.text(0) != QLatin1String("ok")) return BackupFileProblem::Damaged;
    // A sound file gives exactly one row, "ok", so a second row counts as damage.
    rc = check.step();
    if (rc == SQLITE_DONE) return BackupFileProblem::None;
    return rc == SQLITE_ROW ? BackupFileProblem::Damaged : problemOf(rc);
}

BackupFileProblem readsVersion(sqlite3* db)
{
    Statement version(db, "SELECT Versiyon FROM tbluser");
    // A missing table or column is another program's file, not damage.
    if (version.prepared() != SQLITE_OK) {
        const BackupFileProblem problem = problemOf(version.prepared());
        // The key has already opened the file by now, so a wrong password is no longer a possible
        // answer.
        return problem == BackupFileProblem::WrongKey ? BackupFileProblem::NotOurs : problem;
    }
    const int rc = version.step();
    if (rc == SQLITE_ROW) return BackupFileProblem::None;
    // No user row: the main program could not read its schema version from it.
    return rc == SQLITE_DONE ? BackupFileProblem::NotOurs : problemOf(rc);
}

} // namespace

BackupFileProblem checkBackupFile(const QString& path, const QString& password, CheckDepth depth)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) return BackupFileProblem::Missing;

    // Read-only, unless a journal beside it must be rolled back before it can be read.
    const bool journal = QFileInfo::exists(path + QStringLiteral("-journal"));
    Connection db(path, journal ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    if (!db.opened()) return BackupFileProblem::Missing;
    if (!db.key(password)) return BackupFileProblem::WrongKey;
    sqlite3_busy_timeout(db.handle(), 5000);
    // The first read decides whether the password opens the file at all.
    const int rc = db.exec("SELECT count(*) FROM sqlite_master");
    if (rc != SQLITE_OK) return problemOf(rc);

    const BackupFileProblem pages = quickCheck(db.handle());
    if (pages != BackupFileProblem::None || depth == CheckDepth::Pages) return pages;
    return readsVersion(db.handle());
}

bool isDataFileLocked(const QString& path, const QString& password)
{
    if (!QFileInfo(path).isFile()) return false;
    Connection db(path, SQLITE_OPEN_READWRITE);
    if (!db.opened() || !db.key(password)) return false;
    // No waiting: a lock held at this moment is the answer itself.
    sqlite3_busy_timeout(db.handle(), 0);
    const int rc = db.exec("BEGIN EXCLUSIVE") & 0xff;
    if (rc == SQLITE_OK) {
        // The exclusive lock was taken only as a test and must be released at once.
        db.exec("ROLLBACK");
        return false;
    }
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

} // namespace sk
