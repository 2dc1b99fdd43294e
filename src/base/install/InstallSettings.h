#pragma once

#include "base/db/ServerAddress.h"
#include "durable/InstallKeys.h"

#include <QString>

namespace kv {

// The installation's settings, kept in "karvola.ini" beside the programs: things that
// belong to the installation rather than to the user (the database key and the update
// addresses). User settings live in the data file.
//
// The key is "Parola" in the "[Veritabani]" section. While the data file is being moved to
// a new key, the new one waits as "YeniParola": the file then opens with one of the two.
class InstallSettings {
public:
    static constexpr const char* FileName = "karvola.ini";
    // The key every installation had before each got its own; known to anyone.
    static constexpr const char* DefaultPassword = durable::InstallKeys::DefaultKey;

    // Reads the file in programDir; missing file or keys give the defaults.
    static InstallSettings load(const QString& programDir);
    // Writes a settings file with the default key (test folders, benchmarks).
    static void writeDefaults(const QString& path);
    // A fresh random key for an installation, written in groups to be copied by hand.
    static QString newKey();

    const QString& databasePassword() const { return databasePassword_; }
    // The key the data file is being moved to; empty when no move is under way.
    const QString& pendingPassword() const { return pendingPassword_; }
    bool usesDefaultKey() const { return databasePassword_ == QLatin1String(DefaultPassword); }

    // Sets the key and the pending key (empty removes it) in the file at path, keeping every
    // other line; written to a new owner-only file and renamed over the old one. False
    // (file untouched) when the folder or file cannot be written.
    static bool storeKeys(const QString& path, const QString& key, const QString& pending);

    // The maker's addresses of the update information, "[Guncelleme]": "Adres" for karvola,
    // "SaklavanAdres" for saklavan (also where a missing saklavan is fetched from); empty
    // when not set.
    const QString& karvolaAddress() const { return karvolaAddress_; }
    const QString& saklavanAddress() const { return saklavanAddress_; }
    // Sets both addresses (empty removes one) in the file at path, keeping every other line,
    // the keys' among them; written as storeKeys writes.
    static bool storeUpdateAddresses(const QString& path, const QString& karvola, const QString& saklavan);

    // The books' server, "[Sunucu]": Adres (host name, IP address or Unix-socket folder),
    // Port, Veritabani, Kullanici, Parola, TLS (libpq's sslmode words, verify-full when not
    // given) and Sertifika (the signing authority's certificate, when not the default). A
    // present, non-empty Adres means the installation works on the server.
    const db::ServerAddress& server() const { return server_; }
    bool onServer() const { return server_.isSet(); }
    // The server the section names while the installation works on its file: the same
    // details with the address kept as "YeniAdres" (a move there not yet done, or the
    // server the books came back from).
    db::ServerAddress serverNotInUse() const;
    // Writes the server's section, keeping every other line. inUse false keeps the address
    // as YeniAdres, so that the installation works on its file.
    static bool storeServer(const QString& path, const db::ServerAddress& server, bool inUse = true);

private:
    db::ServerAddress server_;
    QString serverNotInUseHost_;
    QString databasePassword_ = QString::fromLatin1(DefaultPassword);
    QString pendingPassword_;
    QString karvolaAddress_;
    QString saklavanAddress_;
};

} // namespace kv
