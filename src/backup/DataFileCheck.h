#pragma once

#include <QString>

namespace sk {

// What is wrong with a data file or a backup of one.
enum class BackupFileProblem {
    None,
    Missing, // no such file, or it cannot be read
    WrongKey, // the password does not open it; or it is no database at all, which looks the same
    NotOurs, // opens, but is not a data file of this program
    Damaged, // opens, but its pages are not sound
    Busy, // another program holds it locked for longer than we wait
    NotWritten, // a copy of it could not be written (disk full, folder not writable)
};

// What an SQLite result code says about a file; codes that say nothing about it give otherwise.
BackupFileProblem problemOf(int sqliteCode, BackupFileProblem otherwise);

// How much a check asks of a file.
enum class CheckDepth {
    Pages, // opens with the password, and its pages pass the quick check
    DataFile, // and it is a data file of this program: tbluser.Versiyon reads
};

// Opens the file with the password and checks it. A hot journal beside it is rolled back
// first, as any later open would do, so that what is checked is what will be read.
BackupFileProblem checkBackupFile(const QString& path, const QString& password,
                                  CheckDepth depth = CheckDepth::DataFile);

// True when another connection holds a lock on the data file, so that it cannot be taken
// exclusively at once. A file that cannot be opened at all is not locked.
bool isDataFileLocked(const QString& path, const QString& password);

} // namespace sk
