/*
 * Looks for a file among the open descriptors of other processes, listed under /proc on Linux. On
 * other systems the answer is always false, so false means "not seen open" rather than "not open".
 */
#include "backup/OpenElsewhere.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

namespace sk {

bool isOpenInAnotherProcess(const QString& path)
{
#ifdef Q_OS_LINUX
    struct stat target { };
    // A file that is missing or cannot be examined is reported as not open.
    if (::stat(QFile::encodeName(path).constData(), &target) != 0) return false;

    const QString self = QString::number(QCoreApplication::applicationPid());
    const QDir proc(QStringLiteral("/proc"));
    const QStringList processes = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : processes) {
        bool numeric = false;
        pid.toLongLong(&numeric);
        if (!numeric || pid == self) continue;
        // Other users' descriptors are not readable; they are skipped.
        const QDir fds(proc.filePath(pid + QStringLiteral("/fd")));
        const QStringList entries = fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& fd : entries) {
            struct stat opened { };
            if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &opened) != 0) continue;
            // stat() follows the descriptor's link to the opened file, and device and inode
            // together identify it, so a file opened through another path or hard link matches
            // too.
            if (opened.st_dev == target.st_dev && opened.st_ino == target.st_ino) return true;
        }
    }
    return false;
#else
    Q_UNUSED(path);
    return false;
#endif
}

} // namespace sk
