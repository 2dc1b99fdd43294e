#include "app/InstallSettings.h"

#include <QDir>
#include <QSettings>

namespace kv {

namespace {
const QString passwordKey = QStringLiteral("Veritabani/Parola");
}

InstallSettings InstallSettings::load(const QString& programDir)
{
    InstallSettings s;
    QSettings ini(QDir(programDir).filePath(QString::fromLatin1(FileName)), QSettings::IniFormat);
    const QString password = ini.value(passwordKey).toString();
    if (!password.isEmpty()) s.databasePassword_ = password;
    return s;
}

void InstallSettings::writeDefaults(const QString& path)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.setValue(passwordKey, QString::fromLatin1(DefaultPassword));
    ini.sync();
}

} // namespace kv
