/*
 * Reads and writes the installation's keys through durable::InstallKeys. load() copies the current
 * and the pending key into a settings object, and storeKeys() passes both on and returns the
 * outcome. newKey() only makes a code; it is kept once given to storeKeys().
 */
#include "app/InstallSettings.h"

#include "durable/InstallKeys.h"
#include "settings/PasswordHash.h"

#include <QDir>

namespace kv {

InstallSettings InstallSettings::load(const QString& programDir)
{
    const durable::InstallKeys keys = durable::InstallKeys::read(QDir(programDir).filePath(QString::fromLatin1(FileName)));
    InstallSettings s;
    s.databasePassword_ = keys.key;
    s.pendingPassword_ = keys.pending;
    return s;
}

void InstallSettings::writeDefaults(const QString& path)
{
    storeKeys(path, QString::fromLatin1(DefaultPassword), QString());
}

QString InstallSettings::newKey()
{
    // 8 groups of 4 letters of a 32-letter alphabet: 160 random bits.
    return password::randomCode(8, 4);
}

bool InstallSettings::storeKeys(const QString& path, const QString& key, const QString& pending)
{
    return durable::InstallKeys::store(path, key, pending);
}

} // namespace kv
