/*
 * Turns two settings of the installation's ini file into addresses; a missing, blank or malformed
 * one comes out as an invalid QUrl, which Fetcher::isHttps() refuses.
 */
#include "update/Addresses.h"

#include <QDir>
#include <QSettings>

namespace upd {

Addresses Addresses::load(const QString& programDir)
{
    const QSettings ini(QDir(programDir).filePath(QStringLiteral("karvola.ini")), QSettings::IniFormat);
    const auto url = [&ini](const char* key) {
        const QString text = ini.value(QStringLiteral("Guncelleme/") + QLatin1String(key)).toString().trimmed();
        return text.isEmpty() ? QUrl() : QUrl(text, QUrl::StrictMode);
    };
    return {url("Adres"), url("SaklavanAdres")};
}

} // namespace upd
