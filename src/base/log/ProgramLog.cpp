/*
 * Appends timestamped lines to a log file whose folder is set at run time. The folder and the file
 * are shared between threads under one mutex, and writing does nothing until a folder is set.
 */
#include "base/log/ProgramLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace kv::programlog {

namespace {

QMutex& guard()
{
    static QMutex mutex;
    return mutex;
}

QString& folder()
{
    static QString dir;
    return dir;
}

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

void setFolder(const QString& programDir)
{
    const QMutexLocker lock(&guard());
    folder() = programDir;
}

QString path()
{
    const QMutexLocker lock(&guard());
    return folder().isEmpty() ? QString() : QDir(folder()).filePath(QString::fromLatin1(FileName));
}

void write(const QString& line)
{
    // Must come before the lock below: path() takes the same non-recursive mutex, so calling it
    // with the lock held would deadlock.
    const QString file = path();
    if (file.isEmpty()) return;
    const QMutexLocker lock(&guard());
    if (QFileInfo(file).size() >= LimitBytes) {
        const QString older = file + QStringLiteral(".1");
        // QFile::rename refuses an existing target, so the previous older file has to go first.
        QFile::remove(older);
        QFile::rename(file, older);
    }
    QFile out(file);
    if (!out.open(QIODevice::Append | QIODevice::Text)) return;
    out.setPermissions(ownerOnly);
    // One line per event, whatever the detail holds.
    QString text = line;
    text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    // Measured after each newline has grown to three characters; 2500 characters become the first
    // 2000 plus the ellipsis.
    if (text.size() > 2000) text = text.left(2000) + QStringLiteral("…");
    out.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + text + QLatin1Char('\n'))
                      .toUtf8());
}

} // namespace kv::programlog
