/*
 * Reserves temporary files and sweeps up old ones, both by the same temporaryPrefix, and passes
 * flushing, permissions and renaming on to the durable layer.
 */
#include "base/files/SafeFiles.h"

#include "durable/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kv::files {

namespace {

// Set as the program loads, before main() runs.
const QDateTime startedAt = QDateTime::currentDateTimeUtc();

} // namespace

QString reserveTemporary(const QString& folder)
{
    // QTemporaryFile creates the file owner-only.
    QTemporaryFile file(QDir(folder).filePath(temporaryPrefix + QStringLiteral("XXXXXX")));
    // Otherwise the destructor would delete the file on return; the caller now owns it and must
    // rename or remove it.
    file.setAutoRemove(false);
    if (!file.open()) return QString();
    const QString name = file.fileName();
    file.close();
    return name;
}

bool makeOwnerOnly(const QString& path)
{
    return durable::makeOwnerOnly(path);
}

bool syncFile(const QString& path)
{
    return durable::syncFile(path);
}

bool syncFolder(const QString& folder)
{
    return durable::syncFolder(folder);
}

durable::Moved replace(const QString& from, const QString& to)
{
    return durable::rename(from, to);
}

bool writeAtomically(const QString& path, const QByteArray& content)
{
    return durable::writeAtomically(path, content);
}

QDateTime processStart()
{
    return startedAt;
}

int removeLeftovers(const QString& folder, const QDateTime& olderThan)
{
    // QDir takes an empty path for the working directory, which would then be swept instead.
    if (folder.isEmpty()) return 0;
    int removed = 0;
    const QFileInfoList found =
            QDir(folder).entryInfoList({temporaryPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System);
    // With processStart() as the limit, a temporary last written during this run is kept; one that
    // cannot be removed is left uncounted.
    for (const QFileInfo& file : found)
        if (file.lastModified() < olderThan && QFile::remove(file.absoluteFilePath())) ++removed;
    return removed;
}

} // namespace kv::files
