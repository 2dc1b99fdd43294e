#pragma once

#include "backup/DataFileCheck.h"

#include <QString>

namespace sk {

class FileMover;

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
    // Moves the written copy to the destination, replacing a file already there.
    bool place(FileMover& mover);

    QString destination() const { return destination_; }
    QString temporary() const { return temporary_; }

private:
    BackupFileProblem copyPages(const QString& source, const QString& sourcePassword,
                                const QString& destinationPassword);
    void discard();

    QString destination_;
    QString temporary_;
    bool written_ = false;
};

class ProgramFolder;

// Writes a copy of the program folder's data file, opened with the keys karvola would use;
// the copy keeps the key that opened it, so it opens wherever the data file opens.
BackupFileProblem copyDataFile(const ProgramFolder& folder, DatabaseCopy& copy, CheckDepth depth);

} // namespace sk
