#pragma once

#include <QByteArray>
#include <QString>

namespace kv::files {

// Small file operations that survive a crash or power loss at any point: the data file,
// its copies and the installation settings are replaced only by a rename of a complete,
// flushed file, and the folder entry is flushed after it.

// Sets the file to read and write for its owner only (0600). False when that failed.
bool makeOwnerOnly(const QString& path);

// Flushes a folder's entries (after a rename into it). False when that failed.
bool syncFolder(const QString& folder);

// Flushes a file's contents to disk. False when that failed.
bool syncFile(const QString& path);

// Renames from over to (replacing it), then flushes the folder. False when the rename failed.
bool replaceFile(const QString& from, const QString& to);

// Writes content to a new owner-only file beside path, flushes it and renames it over
// path. False (path untouched, nothing left behind) when any step failed.
bool writeAtomically(const QString& path, const QByteArray& content);

} // namespace kv::files
