#pragma once

#include "backup/DataFileCheck.h"

#include <QString>
#include <functional>

namespace kv::db {
class Database;
}

namespace sk {

class FileMover;

// Rows copied so far of all that will be, while books go to or come from a server.
using RowsProgress = std::function<void(qint64 done, qint64 total)>;

// A copy of a data file made through SQLite rather than byte for byte: the source is opened
// with its password (a hot journal beside it is rolled back first, a writer is waited for),
// its pages are copied with SQLite's online backup into a hidden temporary file beside the
// destination, keyed with the destination's password, and that copy is checked and flushed
// to the disk. Only then can it be moved to the destination's name in one step. A copy that
// is not placed is removed.
class DatabaseCopy {
public:
    explicit DatabaseCopy(const QString& destination);
    ~DatabaseCopy();
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;

    // Writes the checked copy; None when it is ready to be placed, else what went wrong with
    // the source, or NotWritten when the copy itself could not be written. Nothing named
    // destination changes.
    BackupFileProblem write(const QString& source, const QString& sourcePassword, const QString& destinationPassword,
                            CheckDepth depth);
    // Writes the books of a server as a new data file keyed with password, made from one
    // snapshot of the server and compared with it table by table, then checked as write()
    // checks its copy: a backup of server books restores anywhere, in either mode. On
    // failure (NotWritten) serverFailure() says why when the server did.
    BackupFileProblem writeFromServer(kv::db::Database& server, const QString& password, CheckDepth depth,
                                      const RowsProgress& progress = {});
    // Moves the written copy to the destination, replacing a file already there.
    bool place(FileMover& mover);

    // Why the server could not be read, in Turkish; empty when it was not the server.
    const QString& serverFailure() const { return serverFailure_; }
    void setServerFailure(const QString& text) { serverFailure_ = text; }

    QString destination() const { return destination_; }
    QString temporary() const { return temporary_; }

private:
    BackupFileProblem copyPages(const QString& source, const QString& sourcePassword,
                                const QString& destinationPassword);
    // The copy read back and flushed, as the next program to open it would read it.
    BackupFileProblem finishCopy(const QString& password, CheckDepth depth);
    bool reserveTemporary();
    void discard();

    QString destination_;
    QString temporary_;
    QString serverFailure_;
    bool written_ = false;
};

class ProgramFolder;

// Writes a copy of the program folder's data file, opened with the keys karvola would use;
// the copy keeps the key that opened it, so it opens wherever the data file opens. When the
// installation keeps its books on a server, the copy is made from the server under the
// installation's key.
BackupFileProblem copyDataFile(const ProgramFolder& folder, DatabaseCopy& copy, CheckDepth depth,
                               const RowsProgress& serverProgress = {});

} // namespace sk
