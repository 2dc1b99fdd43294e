/*
 * Reads and writes the data file's keys as two INI values, and lists them in the order to try.
 */
#include "durable/InstallKeys.h"

#include "durable/DurableFile.h"
#include "durable/IniLines.h"

namespace durable {

namespace {

const QString section = QStringLiteral("Veritabani");
const QString keyName = QStringLiteral("Parola");
const QString pendingName = QStringLiteral("YeniParola");

} // namespace

InstallKeys InstallKeys::read(const QString& iniPath)
{
    InstallKeys keys;
    const IniLines ini(iniPath, section);
    const QString key = ini.value(keyName);
    // An empty value counts as a missing one, so the default key stays in place.
    if (!key.isEmpty()) keys.key = key;
    keys.pending = ini.value(pendingName);
    return keys;
}

bool InstallKeys::store(const QString& iniPath, const QString& key, const QString& pending)
{
    IniLines ini(iniPath, section);
    ini.set(keyName, key);
    if (pending.isEmpty())
        ini.remove(pendingName);
    else
        ini.set(pendingName, pending);
    return writeAtomically(iniPath, ini.text());
}

QStringList InstallKeys::toTry() const
{
    QStringList keys {key};
    // A pending key equal to the main one would only repeat the same attempt.
    if (!pending.isEmpty() && pending != key) keys << pending;
    return keys;
}

} // namespace durable
