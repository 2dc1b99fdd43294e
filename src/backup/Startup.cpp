#include "backup/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sk {

void nameApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("Yedekle"));
}

QString placesFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty()) return {};
    return QDir(config).filePath(QStringLiteral("karvola/saklavan.ini"));
}

int removeOwnLeftovers(const ProgramFolder& folder, const RememberedPlaces& places, const QDateTime& startedAt)
{
    // Without a data file, a temporary file in the program folder may be the only copy of the
    // data (a restore of an earlier version killed between its renames): nothing goes there.
    int removed = QFileInfo::exists(folder.dataFile()) ? removeLeftovers(folder.path(), startedAt, false) : 0;
    removed += removeLeftovers(folder.datedBackupFolder(), startedAt, false);
    for (const RememberedPlaces::Place& place : places.places())
        removed += removeLeftovers(place.folder, startedAt, place.withSubfolders);
    return removed;
}

} // namespace sk
