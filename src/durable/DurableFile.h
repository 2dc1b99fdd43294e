#pragma once

#include <QByteArray>
#include <QString>

class QFile;

namespace durable {

// What a rename did. A rename whose folder could not be flushed has happened, but a power
// cut may still undo it: the caller must treat the old name as gone and the new one as not
// yet safe, and never as "not moved".
enum class Moved {
    No, // nothing changed
    NotDurable, // renamed; the folder's entries are not known to be on the disk
    Durable, // renamed and flushed
};

// Flushes a file's content to the disk.
bool syncFile(QFile& file);
bool syncFile(const QString& path);
// Flushes a folder's entries, so that names made or changed in it survive a power cut. A
// file system that cannot flush a folder at all (EINVAL) counts as flushed: nothing more can
// be done there.
bool syncFolder(const QString& folder);

// Renames from to to in one step, replacing any file there, and flushes the folders of both
// names: after a crash to holds the old file or the new one, never neither.
Moved rename(const QString& from, const QString& to);

// Makes a new file at to (which must not exist yet) that holds what from holds: a hard link,
// or where the disk cannot link, a flushed copy. False when neither could be made.
bool linkOrCopy(const QString& from, const QString& to, bool ownerOnly = true);
// A fresh name beside path for a file about to be renamed over it, of the pattern both
// programs clean up after a killed run.
QString temporaryBeside(const QString& path);

// Makes to a second name of the file at from (a hard link), or where the disk cannot link,
// a flushed copy; either way put in place by one rename, so to is never half there. from
// stays as it is. Owner-only when ownerOnly.
Moved keepCopy(const QString& from, const QString& to, bool ownerOnly = true);
// The same, always by a copy: for a file that will be written while from must stay as it is.
Moved copyOver(const QString& from, const QString& to);

// Writes content to a new owner-only file beside path, flushes it and renames it over path.
// False (path untouched, nothing left behind) when any step failed.
bool writeAtomically(const QString& path, const QByteArray& content);

// Read and write for the owner only.
bool makeOwnerOnly(const QString& path);

} // namespace durable
