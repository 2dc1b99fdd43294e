/*
 * Replaces files so that a reader finds either the old content or the new, never half of it. The
 * data goes to a temporary file in the target's own folder, is flushed to the disk and is then
 * renamed over the target. Temporary names share one prefix, by which removeLeftovers finds what
 * an interrupted run left behind.
 */
#include "files/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kv::files {

namespace {

// Set as the program loads, before main() runs.
const QDateTime startedAt = QDateTime::currentDateTimeUtc();

bool syncPath(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    // A failed flush must not skip the close, so its result is kept and both have to succeed.
    const bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

} // namespace

QString reserveTemporary(const QString& folder)
{
    // QTemporaryFile creates the file owner-only.
    QTemporaryFile file(QDir(folder).filePath(temporaryPrefix + QStringLiteral("XXXXXX")));
    // Otherwise the destructor would delete the file on return and free the name; from here the
    // caller has to remove or rename it.
    file.setAutoRemove(false);
    if (!file.open()) return QString();
    const QString name = file.fileName();
    file.close();
    return name;
}

bool makeOwnerOnly(const QString& path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool syncFile(const QString& path)
{
    return syncPath(path, O_RDONLY);
}

bool syncFolder(const QString& folder)
{
    return syncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool replace(const QString& from, const QString& to)
{
    // The rename puts the new file in place in one step, but only within one file system. Flushing
    // the folder makes the new name last through a power cut, so false can also mean that the
    // rename itself worked.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    return syncFolder(QFileInfo(to).absolutePath());
}

bool writeAtomically(const QString& path, const QByteArray& content)
{
    const QFileInfo target(path);
    // QTemporaryFile makes the file owner-only from the start.
    QTemporaryFile file(target.absoluteDir().filePath(temporaryPrefix + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open()) return false;
    // flush() hands Qt's buffer to the system before fsync() sends it to the disk; the other way
    // round the last bytes could be missed.
    const bool written = file.write(content) == content.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    // Returning here leaves auto-remove on, so the partial file goes and the target is untouched.
    if (!written || !makeOwnerOnly(file.fileName())) return false;
    if (!replace(file.fileName(), target.absoluteFilePath())) {
        // The rename may have happened with only the folder's flush failing.
        if (QFileInfo::exists(file.fileName())) return false;
        file.setAutoRemove(false);
        return true;
    }
    file.setAutoRemove(false);
    return true;
}

QDateTime processStart()
{
    return startedAt;
}

int removeLeftovers(const QString& folder, const QDateTime& olderThan)
{
    // QDir takes an empty path as the current folder, which must not be searched.
    if (folder.isEmpty()) return 0;
    int removed = 0;
    const QFileInfoList found = QDir(folder).entryInfoList({temporaryPrefix + QLatin1Char('*')},
                                                           QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : found)
        if (file.lastModified() < olderThan && QFile::remove(file.absoluteFilePath())) ++removed;
    return removed;
}

} // namespace kv::files
