/*
 * Keeps a list of folders that may hold temporary files, and deletes such files when they are left
 * behind. The list lives in an ini file that is read again on each use, so no copy of it is held
 * in memory. The sweep takes one folder and decides file by file from name, age and whether
 * another process has it open.
 */
#include "backup/Leftovers.h"

#include "backup/OpenElsewhere.h"
#include "backup/TempFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace sk {

namespace {

const QString placesKey = QStringLiteral("Gecici/Klasorler");
const QString subfoldersMark = QStringLiteral("*");

} // namespace

RememberedPlaces::RememberedPlaces(const QString& settingsFile) : settingsFile_(settingsFile) { }

void RememberedPlaces::remember(const QString& folder, bool withSubfolders)
{
    if (settingsFile_.isEmpty() || folder.isEmpty()) return;
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    // Each place once, newest first; a tree covers the same folder without subfolders.
    QList<Place> list = places();
    bool subfolders = withSubfolders;
    // Runs backwards so that removeAt() does not shift entries still to be visited.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (list[i].folder != clean) continue;
        subfolders = subfolders || list[i].withSubfolders;
        list.removeAt(i);
    }
    list.prepend({clean, subfolders});
    QStringList stored;
    // With 10 places stored already, a new one pushes the oldest out.
    for (const Place& place : list.mid(0, kept))
        stored << (place.withSubfolders ? subfoldersMark : QString()) + place.folder;
    QSettings settings(settingsFile_, QSettings::IniFormat);
    settings.setValue(placesKey, stored);
    // Written out before returning, so the place is on record before the caller starts its copy.
    settings.sync();
}

QList<RememberedPlaces::Place> RememberedPlaces::places() const
{
    QList<Place> list;
    if (settingsFile_.isEmpty()) return list;
    const QSettings settings(settingsFile_, QSettings::IniFormat);
    for (const QString& entry : settings.value(placesKey).toStringList()) {
        const bool subfolders = entry.startsWith(subfoldersMark);
        const QString folder = subfolders ? entry.mid(subfoldersMark.size()) : entry;
        if (!folder.isEmpty()) list.push_back({folder, subfolders});
    }
    return list;
}

int removeLeftovers(const QString& folder, const QDateTime& before, bool withSubfolders)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return 0;
    int removed = 0;
    QDirIterator it(folder, {temporaryPrefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System,
                    withSubfolders ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // The wildcard above filters by prefix only; isTemporaryName() has the final say on the
        // name.
        if (info.isSymLink() || !isTemporaryName(info.fileName())) continue;
        // A file written since this program started may belong to a copy running right now.
        if (info.lastModified() >= before) continue;
        if (isOpenInAnotherProcess(info.filePath())) continue;
        // A file that cannot be removed is not counted, and the sweep goes on.
        if (QFile::remove(info.filePath())) ++removed;
    }
    return removed;
}

} // namespace sk
