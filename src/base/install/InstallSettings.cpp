/*
 * Reads and writes the installation's settings file: the database key, the update addresses and
 * the server connection. load gathers them into one object, while the store functions are given a
 * path and write to the file, leaving loaded objects as they were. The server's host stands under
 * Adres when the server is in use and under YeniAdres when it is not, with the other connection
 * values shared by both. That choice of name is how a move of the books switches sides.
 */
#include "base/install/InstallSettings.h"

#include "base/settings/PasswordHash.h"
#include "durable/DurableFile.h"
#include "durable/IniLines.h"
#include "durable/InstallKeys.h"

#include <QDir>
#include <utility>

namespace kv {

namespace {

const QString addressSection = QStringLiteral("Guncelleme");
const QString karvolaAddressName = QStringLiteral("Adres");
const QString saklavanAddressName = QStringLiteral("SaklavanAdres");
const QString serverSection = QStringLiteral("Sunucu");

} // namespace

InstallSettings InstallSettings::load(const QString& programDir)
{
    const QString path = QDir(programDir).filePath(QString::fromLatin1(FileName));
    const durable::InstallKeys keys = durable::InstallKeys::read(path);
    InstallSettings s;
    s.databasePassword_ = keys.key;
    s.pendingPassword_ = keys.pending;
    const durable::IniLines addresses(path, addressSection);
    s.karvolaAddress_ = addresses.value(karvolaAddressName);
    s.saklavanAddress_ = addresses.value(saklavanAddressName);
    const durable::IniLines server(path, serverSection);
    s.server_.host = server.value(QStringLiteral("Adres")).trimmed();
    bool portOk = false;
    const int port = server.value(QStringLiteral("Port")).toInt(&portOk);
    // Text that is no number, or a value such as 0 or 70000, leaves the port that ServerAddress
    // starts with.
    if (portOk && port > 0 && port < 65536) s.server_.port = port;
    s.server_.database = server.value(QStringLiteral("Veritabani"));
    s.server_.user = server.value(QStringLiteral("Kullanici"));
    s.server_.password = server.value(QStringLiteral("Parola"));
    const QString tls = server.value(QStringLiteral("TLS")).trimmed();
    // An empty entry must not wipe out the default TLS mode.
    if (!tls.isEmpty()) s.server_.tls = tls;
    s.server_.rootCertificate = server.value(QStringLiteral("Sertifika"));
    // Kept apart from the server's own host, so that an address merely prepared is not taken for
    // one in use.
    s.serverNotInUseHost_ = server.value(QStringLiteral("YeniAdres")).trimmed();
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

bool InstallSettings::storeUpdateAddresses(const QString& path, const QString& karvola, const QString& saklavan)
{
    durable::IniLines ini(path, addressSection);
    // Values are trimmed first, so a box holding only spaces removes its entry like an empty one.
    for (const auto& [name, value] :
         {std::pair {karvolaAddressName, karvola.trimmed()}, std::pair {saklavanAddressName, saklavan.trimmed()}}) {
        // Quoted, so that the backup program's reader takes a comma or semicolon as text.
        if (value.isEmpty())
            ini.remove(name);
        else
            ini.set(name, QLatin1Char('"') + value + QLatin1Char('"'));
    }
    // The edits above are held in memory, so both addresses reach the file in a single write.
    return durable::writeAtomically(path, ini.text());
}

db::ServerAddress InstallSettings::serverNotInUse() const
{
    // Port, database, user and the rest are taken from the loaded server as they are; only the
    // host may come from YeniAdres. After storeServer with inUse false, Adres is gone and the
    // noted host fills the gap.
    db::ServerAddress s = server_;
    s.host = server_.isSet() ? server_.host : serverNotInUseHost_;
    return s;
}

bool InstallSettings::storeServer(const QString& path, const db::ServerAddress& server, bool inUse)
{
    durable::IniLines ini(path, serverSection);
    const QString host = server.host.trimmed();
    // One of the two host names is always empty and so is removed below: with inUse true, Adres
    // gets the host and YeniAdres goes. The port is left out only when there is no host and it is
    // 5432. The names must match those that load reads.
    const std::pair<QString, QString> values[] = {
            {QStringLiteral("Adres"), inUse ? host : QString()},
            {QStringLiteral("YeniAdres"), inUse ? QString() : host},
            {QStringLiteral("Port"), host.isEmpty() && server.port == 5432 ? QString() : QString::number(server.port)},
            {QStringLiteral("Veritabani"), server.database},
            {QStringLiteral("Kullanici"), server.user},
            {QStringLiteral("Parola"), server.password},
            {QStringLiteral("TLS"), server.tls},
            {QStringLiteral("Sertifika"), server.rootCertificate},
    };
    for (const auto& [name, value] : values) {
        if (value.isEmpty())
            ini.remove(name);
        else
            ini.set(name, QLatin1Char('"') + value + QLatin1Char('"'));
    }
    // A single write changes Adres and YeniAdres together, so no step between them reaches the
    // file.
    return durable::writeAtomically(path, ini.text());
}

} // namespace kv
