#pragma once

#include <QString>

class QFile;

namespace sk {

// Every temporary file saklavan writes starts with this hidden prefix, so that what a killed
// copy leaves behind can be told from the user's files and removed at the next start. The
// main program's own temporary files use the same prefix.
inline const QString temporaryPrefix = QStringLiteral(".karvola-tmp-");

// True for a file name of that pattern, including SQLite's "-journal" beside such a file.
bool isTemporaryName(const QString& fileName);

// Creates a new, empty, owner-only file under a fresh temporary name in folder and leaves it
// open for writing in file. False when the folder cannot be written.
bool createTemporary(const QString& folder, QFile& file);

} // namespace sk
