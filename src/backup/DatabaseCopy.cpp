#include "DatabaseCopy.h"

#include "SqliteHandle.h"
#include "TempFiles.h"
#include "platform/FileMover.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace sk {

namespace {

// How long a copy waits for a writer (the main program inside a transaction) to finish.
constexpr int busyWaitMs = 5000;
constexpr int busyRetryMs = 100;

BackupFileProblem sourceProblem(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_CORRUPT: return BackupFileProblem::Damaged;
    case SQLITE_NOTADB: return BackupFileProblem::WrongKey;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return BackupFileProblem::Busy;
    default: return BackupFileProblem::NotWritten;
    }
}

} // namespace

DatabaseCopy::DatabaseCopy(const QString& destination)
    : destination_(destination)
{
}

DatabaseCopy::~DatabaseCopy()
{
    discard();
}

BackupFileProblem DatabaseCopy::write(const QString& source, const QString& sourcePassword,
                                      const QString& destinationPassword, CheckDepth depth)
{
    discard();
    const QFileInfo from(source);
    if (!from.isFile() || !from.isReadable()) return BackupFileProblem::Missing;

    QFile file;
    if (!createTemporary(QFileInfo(destination_).absolutePath(), file)) return BackupFileProblem::NotWritten;
    temporary_ = file.fileName();
    file.close();

    const BackupFileProblem copied = copyPages(source, sourcePassword, destinationPassword);
    if (copied != BackupFileProblem::None) return copied;

    // The copy is read back as the next program to open it would: the same password, its
    // pages sound. A damaged source shows here, before any earlier backup is replaced.
    const BackupFileProblem checked = checkBackupFile(temporary_, destinationPassword, depth);
    if (checked != BackupFileProblem::None)
        return checked == BackupFileProblem::WrongKey ? BackupFileProblem::Damaged : checked;
    if (!syncFile(temporary_)) return BackupFileProblem::NotWritten;
    written_ = true;
    return BackupFileProblem::None;
}

BackupFileProblem DatabaseCopy::copyPages(const QString& source, const QString& sourcePassword,
                                          const QString& destinationPassword)
{
    // Read-write, so that SQLite can roll back a hot journal left by a killed writer; never
    // created: a missing source is an error, not an empty database.
    Connection from(source, SQLITE_OPEN_READWRITE);
    if (!from.opened()) return BackupFileProblem::Missing;
    if (!from.key(sourcePassword)) return BackupFileProblem::WrongKey;
    sqlite3_busy_timeout(from.handle(), busyWaitMs);
    int rc = from.exec("SELECT count(*) FROM sqlite_master");
    if (rc != SQLITE_OK) return sourceProblem(rc);

    Connection to(temporary_, SQLITE_OPEN_READWRITE);
    if (!to.opened() || !to.key(destinationPassword)) return BackupFileProblem::NotWritten;
    sqlite3_busy_timeout(to.handle(), busyWaitMs);
    // The temporary file is checked before use; a journal of its own would only be one more
    // file to leave behind.
    to.exec("PRAGMA journal_mode=OFF");

    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (backup == nullptr) return BackupFileProblem::NotWritten;
    // All pages in one step, under one read lock: the copy is one committed state. A writer
    // holding the file is waited for a little while.
    int waited = 0;
    do {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < busyWaitMs) {
            sqlite3_sleep(busyRetryMs);
            waited += busyRetryMs;
            continue;
        }
        break;
    } while (true);
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return sourceProblem(rc);
    if (finished != SQLITE_OK) return BackupFileProblem::NotWritten;
    return BackupFileProblem::None;
}

bool DatabaseCopy::place(FileMover& mover)
{
    if (!written_) return false;
    if (!mover.renameReplacing(temporary_, destination_)) return false;
    temporary_.clear();
    written_ = false;
    return true;
}

void DatabaseCopy::discard()
{
    if (!temporary_.isEmpty()) {
        QFile::remove(temporary_);
        QFile::remove(temporary_ + QStringLiteral("-journal"));
    }
    temporary_.clear();
    written_ = false;
}

} // namespace sk
