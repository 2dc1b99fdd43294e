#pragma once

#include <QString>

namespace sk {

// What is wrong with a file offered for a restore.
enum class BackupFileProblem {
    None,
    Missing,   // no such file, or it cannot be read
    NotOurs,   // not a data file of this program, or keyed with another password
    Damaged,   // opens, but its pages are not sound
};

// Opens the file read-only with the installation's password and checks that it is a sound
// data file of this program: its pages pass the quick check and tbluser.Versiyon reads.
BackupFileProblem checkBackupFile(const QString& path, const QString& password);

// True when another connection holds a lock on the data file, so that it cannot be taken
// exclusively at once. A file that cannot be opened at all is not locked.
bool isDataFileLocked(const QString& path, const QString& password);

} // namespace sk
