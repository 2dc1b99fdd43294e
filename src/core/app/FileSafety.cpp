#include "app/FileSafety.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::files {

namespace {

bool syncPath(const QString& path, int flags)
{
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool makeOwnerOnly(const QString& path)
{
    return ::chmod(QFile::encodeName(path).constData(), S_IRUSR | S_IWUSR) == 0;
}

bool syncFolder(const QString& folder)
{
    return syncPath(folder, O_RDONLY | O_DIRECTORY);
}

bool syncFile(const QString& path)
{
    return syncPath(path, O_RDONLY);
}

bool replaceFile(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    // The rename is done; a failed flush of the folder only means it may be undone by a
    // power cut, which leaves the earlier file, never a broken one.
    syncFolder(QFileInfo(to).absolutePath());
    return true;
}

bool writeAtomically(const QString& path, const QByteArray& content)
{
    const QFileInfo target(path);
    // QTemporaryFile makes the file owner-only from the start.
    QTemporaryFile file(target.absoluteDir().filePath(QLatin1Char('.') + target.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open()) return false;
    const bool written = file.write(content) == content.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    if (!written || !makeOwnerOnly(file.fileName())) return false;
    if (!replaceFile(file.fileName(), target.absoluteFilePath())) return false;
    file.setAutoRemove(false);
    return true;
}

} // namespace kv::files
