#include "ProgramFolder.h"

#include <QDir>
#include <QSettings>

namespace sk {

ProgramFolder::ProgramFolder(const QString& path)
    : path_(QDir::cleanPath(QDir(path).absolutePath()))
{
}

QString ProgramFolder::file(const QString& name) const
{
    return QDir(path_).filePath(name);
}

QString ProgramFolder::databasePassword() const
{
    // Read as the main program reads it: a missing file, a missing key and an empty value
    // all mean the default, so both programs always open the data file with the same key.
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    const QString password = settings.value(QStringLiteral("Veritabani/Parola")).toString();
    return password.isEmpty() ? QStringLiteral("3917260") : password;
}

QString shortDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace sk
