#include "Startup.h"

#include <QCoreApplication>
#include <QDir>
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
    int removed = removeLeftovers(folder.path(), startedAt, false);
    removed += removeLeftovers(folder.datedBackupFolder(), startedAt, false);
    for (const RememberedPlaces::Place& place : places.places())
        removed += removeLeftovers(place.folder, startedAt, place.withSubfolders);
    return removed;
}

} // namespace sk
