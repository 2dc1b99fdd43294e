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
    const QSettings settings(settingsFile(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Veritabani/Parola"), QStringLiteral("3917260")).toString();
}

QString shortDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace sk
