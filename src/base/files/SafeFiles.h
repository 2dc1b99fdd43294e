#pragma once

#include "durable/DurableFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kv::files {

// Every temporary file karvola makes beside the data file or a backup starts with this; only
// such files are ever cleaned away, and never one made since this process started.
inline const QString temporaryPrefix = QStringLiteral(".karvola-tmp-");

// A new, empty, owner-only file in folder named with the prefix above; empty on failure.
QString reserveTemporary(const QString& folder);
// Read and write for the owner only: data files and backups hold the workshop's books.
bool makeOwnerOnly(const QString& path);
// Flushes a file's content, or a folder's entries, to the disk.
bool syncFile(const QString& path);
bool syncFolder(const QString& folder);
// Renames from to to in one step, replacing any file there, and flushes the folder, so that
// after a crash the name holds the old file or the new one, never neither. A rename whose
// folder could not be flushed has happened all the same (Moved::NotDurable): from is gone.
durable::Moved replace(const QString& from, const QString& to);

// Writes content to a new owner-only file beside path, flushes it and renames it over path.
// False (path untouched, nothing left behind) when any step failed.
bool writeAtomically(const QString& path, const QByteArray& content);

// When this process started.
QDateTime processStart();
// Removes the prefixed leftovers of killed runs from folder: files last written before
// olderThan. The number removed.
int removeLeftovers(const QString& folder, const QDateTime& olderThan = processStart());

} // namespace kv::files
