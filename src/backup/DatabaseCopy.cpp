#include "backup/DatabaseCopy.h"

#include "backup/ProgramFolder.h"
#include "backup/SqliteHandle.h"
#include "backup/TempFiles.h"
#include "backup/platform/FileMover.h"
#include "base/db/Database.h"
#include "base/schema/BooksCopy.h"
#include "durable/DurableFile.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace sk {

namespace {

// How long a copy waits for a writer (the main program inside a transaction) to finish.
constexpr int busyWaitMs = 5000;
constexpr int busyRetryMs = 100;
// 4 MB of pages per step, and how often a busy main program may make the copy start over.
constexpr int pagesPerStep = 1024;
constexpr int maxRestarts = 20;

// Anything else that stops the copy is taken as the copy not written: a full disk, a folder
// that cannot be written.
BackupFileProblem sourceProblem(int rc)
{
    return problemOf(rc, BackupFileProblem::NotWritten);
}

} // namespace

DatabaseCopy::DatabaseCopy(const QString& destination) : destination_(destination) { }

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
    if (!reserveTemporary()) return BackupFileProblem::NotWritten;

    const BackupFileProblem copied = copyPages(source, sourcePassword, destinationPassword);
    if (copied != BackupFileProblem::None) return copied;
    return finishCopy(destinationPassword, depth);
}

BackupFileProblem DatabaseCopy::writeFromServer(kv::db::Database& server, const QString& password, CheckDepth depth,
                                                const RowsProgress& progress)
{
    discard();
    serverFailure_.clear();
    if (!reserveTemporary()) return BackupFileProblem::NotWritten;
    // The copy makes its own file under the reserved name.
    QFile::remove(temporary_);
    try {
        auto file = kv::db::Database::create(temporary_, password);
        // Owner-only before the first row is in it, as every copy of the books.
        if (!durable::makeOwnerOnly(temporary_)) return BackupFileProblem::NotWritten;
        kv::schema::BooksCopy(server, *file).run(progress);
    } catch (const kv::db::DbError& e) {
        serverFailure_ = e.message();
        return BackupFileProblem::NotWritten;
    }
    return finishCopy(password, depth);
}

bool DatabaseCopy::reserveTemporary()
{
    QFile file;
    if (!createTemporary(QFileInfo(destination_).absolutePath(), file)) return false;
    temporary_ = file.fileName();
    file.close();
    return true;
}

BackupFileProblem DatabaseCopy::finishCopy(const QString& password, CheckDepth depth)
{
    // The copy is read back as the next program to open it would: the same password, its
    // pages sound. A damaged source shows here, before any earlier backup is replaced.
    const BackupFileProblem checked = checkBackupFile(temporary_, password, depth);
    if (checked != BackupFileProblem::None)
        return checked == BackupFileProblem::WrongKey ? BackupFileProblem::Damaged : checked;
    if (!durable::syncFile(temporary_)) return BackupFileProblem::NotWritten;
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
    // A few pages at a time, so that the main program, if it is running, is never kept from
    // writing for long: the read lock is let go between steps. A write in between makes
    // SQLite start the copy over, so the copy is always one committed state.
    int waited = 0;
    int restarts = 0;
    int remaining = -1;
    for (;;) {
        rc = sqlite3_backup_step(backup, pagesPerStep);
        if (rc == SQLITE_OK) {
            const int left = sqlite3_backup_remaining(backup);
            if (remaining >= 0 && left > remaining && ++restarts > maxRestarts) {
                rc = SQLITE_BUSY;
                break;
            }
            remaining = left;
            waited = 0;
            continue;
        }
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < busyWaitMs) {
            sqlite3_sleep(busyRetryMs);
            waited += busyRetryMs;
            continue;
        }
        break;
    }
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return sourceProblem(rc);
    if (finished != SQLITE_OK) return BackupFileProblem::NotWritten;
    return BackupFileProblem::None;
}

bool DatabaseCopy::place(FileMover& mover)
{
    if (!written_) return false;
    const durable::Moved moved = mover.move(temporary_, destination_);
    if (moved == durable::Moved::No) return false;
    // Gone from its temporary name either way; only a flushed rename counts as placed.
    temporary_.clear();
    written_ = false;
    return moved == durable::Moved::Durable;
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

BackupFileProblem copyDataFile(const ProgramFolder& folder, DatabaseCopy& copy, CheckDepth depth,
                               const RowsProgress& serverProgress)
{
    if (const kv::db::ServerAddress server = folder.server(); server.isSet()) {
        try {
            auto books = kv::db::Database::connect(server);
            return copy.writeFromServer(*books, folder.databasePassword(), depth, serverProgress);
        } catch (const kv::db::DbError& e) {
            copy.setServerFailure(e.message());
            return BackupFileProblem::NotWritten;
        }
    }
    BackupFileProblem problem = BackupFileProblem::WrongKey;
    for (const QString& key : folder.dataFileKeys()) {
        problem = copy.write(folder.dataFile(), key, key, depth);
        if (problem != BackupFileProblem::WrongKey) break;
    }
    return problem;
}

} // namespace sk
