#include "TempFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace sk {

bool isTemporaryName(const QString& fileName)
{
    return fileName.startsWith(temporaryPrefix) && fileName.size() > temporaryPrefix.size();
}

bool createTemporary(const QString& folder, QFile& file)
{
    const QDir dir(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const quint64 random = QRandomGenerator::global()->generate64();
        file.setFileName(dir.filePath(temporaryPrefix + QString::number(random, 16)));
        // Owner-only from the start: the copy of a data file is never readable by others,
        // not even for the moment before its permissions could be changed.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner))
            return true;
        if (file.exists()) continue;
        return false;
    }
    return false;
}

bool syncFile(QFile& file)
{
    if (!file.flush()) return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

bool syncFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && syncFile(file);
}

bool syncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot flush a folder at all (EINVAL); there nothing more can be done.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
#else
    Q_UNUSED(folder);
    return true;
#endif
}

bool makeOwnerOnly(const QString& path)
{
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace sk
