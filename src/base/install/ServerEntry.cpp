/*
 * Carries the books' server details between the stored address and editable text, and tries out an
 * address. A stored address becomes text through of(), the edited text is checked by problem(),
 * and address() turns it back into the stored form. That last step does no checking of its own, so
 * problem() has to come back empty first. tryServer() works apart from the boxes: it takes a
 * finished address and reports failure in its result.
 */
#include "base/install/ServerEntry.h"

#include "base/db/Database.h"
#include "base/schema/BooksCopy.h"

#include <QFileInfo>

namespace kv {

namespace {

// Kept one to a line in karvola.ini: a line break or another control sign would break it.
bool hasControl(const QString& text)
{
    // Covers tab, line feed and carriage return alike; an ordinary space passes.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

} // namespace

ServerEntry ServerEntry::of(const db::ServerAddress& stored)
{
    ServerEntry e;
    e.host = stored.host;
    e.port = QString::number(stored.port);
    e.database = stored.database;
    e.user = stored.user;
    // An address stored without a TLS word shows as verify-full, so the box always holds a choice
    // unless the stored word itself is unknown.
    e.tls = stored.tls.isEmpty() ? tlsModes().first() : stored.tls;
    e.certificate = stored.rootCertificate;
    return e;
}

const QStringList& ServerEntry::tlsModes()
{
    // The order matters: of() takes the first entry as the default, so a new word belongs after
    // verify-full.
    static const QStringList modes = {QStringLiteral("verify-full"), QStringLiteral("verify-ca"),
                                      QStringLiteral("require"),     QStringLiteral("prefer"),
                                      QStringLiteral("allow"),       QStringLiteral("disable")};
    return modes;
}

bool ServerEntry::isSocketFolder(const QString& host)
{
    return host.trimmed().startsWith(QLatin1Char('/'));
}

ServerEntry::Problem ServerEntry::problem() const
{
    const std::pair<const char*, const QString*> boxes[] = {
            {"Adres", &host},      {"Port", &port}, {"Veritabani", &database},   {"Kullanici", &user},
            {"Parola", &password}, {"TLS", &tls},   {"Sertifika", &certificate},
    };
    // Looks at the raw text, before any trimming: a host pasted with a trailing tab is refused
    // here, while one with a trailing space passes and is trimmed later.
    for (const auto& [box, text] : boxes)
        if (hasControl(*text))
            return {QLatin1String(box), QStringLiteral("Sunucu bilgilerinde satır sonu ya da sekme gibi yazılamayan "
                                                       "bir işaret olamaz.")};
    const QString h = host.trimmed();
    if (h.isEmpty()) return {QStringLiteral("Adres"), QStringLiteral("Sunucunun adresini yazınız.")};
    if (h.contains(QLatin1Char(' ')))
        return {QStringLiteral("Adres"),
                QStringLiteral("Sunucunun adresinde boşluk olamaz: bir IP adresi, bir bilgisayar adı ya da bir "
                               "klasör yazınız.")};
    bool number = false;
    // Text such as "54x2" or an empty box leaves number false; "0" and "65536" parse but fall
    // outside the range.
    const int p = port.trimmed().toInt(&number);
    if (!number || p < 1 || p > 65535)
        return {QStringLiteral("Port"), QStringLiteral("Port 1 ile 65535 arasında bir sayı olmalıdır.")};
    if (database.trimmed().isEmpty())
        return {QStringLiteral("Veritabani"), QStringLiteral("Sunucudaki veritabanının adını yazınız.")};
    if (user.trimmed().isEmpty())
        return {QStringLiteral("Kullanici"), QStringLiteral("Sunucudaki kullanıcının adını yazınız.")};
    if (!tlsModes().contains(tls))
        return {QStringLiteral("TLS"), QStringLiteral("TLS için listedeki seçeneklerden birini seçiniz.")};
    if (!certificate.trimmed().isEmpty() && !QFileInfo(certificate.trimmed()).isFile())
        return {QStringLiteral("Sertifika"),
                QStringLiteral("Sertifika dosyası \"%1\" bulunamadı.").arg(certificate.trimmed())};
    return {};
}

db::ServerAddress ServerEntry::address(const db::ServerAddress& stored) const
{
    db::ServerAddress a;
    a.host = host.trimmed();
    a.port = port.trimmed().toInt();
    a.database = database.trimmed();
    a.user = user.trimmed();
    // Taken untrimmed, unlike the other typed boxes, since spaces may belong to a password. An
    // empty box cannot clear a stored one.
    a.password = password.isEmpty() ? stored.password : password;
    a.tls = tls;
    a.rootCertificate = certificate.trimmed();
    return a;
}

ServerTrial tryServer(const db::ServerAddress& address)
{
    ServerTrial t;
    try {
        auto db = db::Database::connect(address);
        t.connected = true;
        t.holdsBooks = !schema::BooksCopy::holdsNoBooks(*db);
        if (!t.holdsBooks)
            t.text = QStringLiteral("Bağlantı kuruldu. \"%1\" veritabanı boş: veriler oraya taşınabilir.")
                             .arg(address.database);
        else if (db->tableExists(QStringLiteral("tblmusteri")))
            t.text = QStringLiteral("Bağlantı kuruldu. \"%1\" veritabanında Karvola verileri var (%2 müşteri).")
                             .arg(address.database)
                             .arg(db->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toLongLong());
        else
            t.text = QStringLiteral("Bağlantı kuruldu. \"%1\" veritabanında Karvola verileri var.")
                             .arg(address.database);
    } catch (const db::DbError& e) {
        // The queries after connecting can throw too, so this takes back a true set above.
        // holdsBooks may stay true then; it counts only together with connected.
        t.connected = false;
        t.text = QStringLiteral("Bağlantı kurulamadı.\n%1").arg(e.message());
    }
    return t;
}

} // namespace kv
