#include "backup/ProgramFolder.h"

#include "base/install/InstallSettings.h"
#include "durable/InstallKeys.h"

#include <QDir>

namespace sk {

ProgramFolder::ProgramFolder(const QString& path) : path_(QDir::cleanPath(QDir(path).absolutePath())) { }

QString ProgramFolder::file(const QString& name) const
{
    return QDir(path_).filePath(name);
}

QString ProgramFolder::databasePassword() const
{
    // Read by the main program's own reader: a missing file, a missing key and an empty value
    // all mean the default, so both programs always open the data file with the same key.
    return durable::InstallKeys::read(settingsFile()).key;
}

QStringList ProgramFolder::dataFileKeys() const
{
    return durable::InstallKeys::read(settingsFile()).toTry();
}

kv::db::ServerAddress ProgramFolder::server() const
{
    return kv::InstallSettings::load(path_).server();
}

QString shortDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace sk
