/*
 * Replaces files so that a crash or power cut leaves the old content or the new. keepCopy,
 * copyOver and writeAtomically take the same path: prepare a fresh file beside the target, then
 * hand it to rename, which moves it over the target in one step and flushes the folder entries.
 * Content that was copied or written is flushed before that rename. A failure before it leaves the
 * target as it was and removes the fresh file. No state is kept between calls.
 */
#include "durable/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace durable {

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// EINVAL is forgiven for folders only; for a file it means that the content may not be on the
// disk, so it fails.
bool syncDescriptor(int fd, bool folder)
{
    if (::fsync(fd) == 0) return true;
    return folder && errno == EINVAL;
}

bool copyFlushed(const QString& from, const QString& to, bool ownerOnly)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QFile out(to);
    const QFileDevice::Permissions permissions =
            ownerOnly ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : in.permissions();
    // NewOnly refuses an existing file, so the remove on failure below can only hit a file made
    // here.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions)) return false;
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        // An empty chunk means the end or a read error; in.error() and atEnd() below tell which.
        if (chunk.isEmpty()) break;
        if (out.write(chunk) != chunk.size()) break;
    }
    const bool ok = in.error() == QFileDevice::NoError && in.atEnd() && syncFile(out);
    out.close();
    if (!ok || out.error() != QFileDevice::NoError) {
        QFile::remove(to);
        return false;
    }
    return true;
}

} // namespace

bool syncFile(QFile& file)
{
    // fsync only covers what the system already has, so Qt's own buffer must go out first.
    if (!file.flush()) return false;
    return syncDescriptor(file.handle(), false);
}

bool syncFile(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = syncDescriptor(fd, false);
    return ::close(fd) == 0 && ok;
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = syncDescriptor(fd, true);
    ::close(fd);
    return ok;
}

Moved rename(const QString& from, const QString& to)
{
    if (std::rename(native(from).constData(), native(to).constData()) != 0) return Moved::No;
    const QString toFolder = QFileInfo(to).absolutePath();
    const QString fromFolder = QFileInfo(from).absolutePath();
    bool synced = syncFolder(toFolder);
    // syncFolder stands before && so that the source folder is flushed even when the target
    // folder's flush failed.
    if (fromFolder != toFolder) synced = syncFolder(fromFolder) && synced;
    return synced ? Moved::Durable : Moved::NotDurable;
}

QString temporaryBeside(const QString& path)
{
    return QFileInfo(path).absoluteDir().filePath(QStringLiteral(".karvola-tmp-") +
                                                  QString::number(QRandomGenerator::global()->generate64(), 16));
}

bool linkOrCopy(const QString& from, const QString& to, bool ownerOnly)
{
    if (!QFileInfo(from).isFile()) return false;
    // A second name costs nothing and needs no room on the disk; a copy is the fallback.
    if (::link(native(from).constData(), native(to).constData()) == 0) {
        // The permissions are the file's own, shared by both names.
        if (ownerOnly) makeOwnerOnly(to);
        return true;
    }
    // When the link failed because the name at to is taken, the copy fails as well: neither way
    // overwrites.
    return copyFlushed(from, to, ownerOnly);
}

Moved keepCopy(const QString& from, const QString& to, bool ownerOnly)
{
    const QString fresh = temporaryBeside(to);
    if (!linkOrCopy(from, fresh, ownerOnly)) return Moved::No;
    const Moved moved = rename(fresh, to);
    // Only No leaves the fresh name behind. After NotDurable it has already become to, and there
    // is nothing to remove.
    if (moved == Moved::No) QFile::remove(fresh);
    return moved;
}

Moved copyOver(const QString& from, const QString& to)
{
    const QString fresh = temporaryBeside(to);
    if (!copyFlushed(from, fresh, true)) return Moved::No;
    const Moved moved = rename(fresh, to);
    if (moved == Moved::No) QFile::remove(fresh);
    return moved;
}

bool makeOwnerOnly(const QString& path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool writeAtomically(const QString& path, const QByteArray& content)
{
    const QFileInfo target(path);
    // QTemporaryFile makes the file owner-only from the start.
    QTemporaryFile file(target.absoluteDir().filePath(QStringLiteral(".karvola-tmp-") + target.fileName() +
                                                      QStringLiteral(".XXXXXX")));
    if (!file.open()) return false;
    const bool written = file.write(content) == content.size() && syncFile(file);
    file.close();
    if (!written || !makeOwnerOnly(file.fileName())) return false;
    // Renamed is renamed, flushed or not: the temporary name is gone either way.
    if (rename(file.fileName(), target.absoluteFilePath()) == Moved::No) return false;
    // The early returns above rely on auto-remove to delete the temporary file; once renamed, it
    // has to stay.
    file.setAutoRemove(false);
    return true;
}

} // namespace durable
