#pragma once

#include "base/db/ServerAddress.h"

#include <QString>
#include <QStringList>

namespace kv {

// The books' server as typed on the settings page: each box as text, checked and turned
// into the address the installation keeps. A stored password is never handed back to a
// box: an empty password box keeps the stored one.
struct ServerEntry {
    QString host;
    QString port;
    QString database;
    QString user;
    QString password;
    QString tls;
    QString certificate;

    // The boxes for a stored address; the password box stays empty.
    static ServerEntry of(const db::ServerAddress& stored);
    // libpq's sslmode words, the checked one first.
    static const QStringList& tlsModes();
    // A folder of the server's Unix socket rather than a host: TLS has no part there.
    static bool isSocketFolder(const QString& host);

    // What is wrong with the boxes: the text for the user and the box it concerns (one of
    // "Adres", "Port", "Veritabani", "Kullanici", "Parola", "TLS", "Sertifika"); an empty
    // text when the address may be used.
    struct Problem {
        QString box;
        QString text;
        bool none() const { return text.isEmpty(); }
    };
    Problem problem() const;
    // The address the boxes name; the stored password where the box is empty. Only for
    // boxes without a problem.
    db::ServerAddress address(const db::ServerAddress& stored) const;
};

// What "Bağlantıyı Dene" found at an address.
struct ServerTrial {
    bool connected = false;
    bool holdsBooks = false;
    QString text; // Turkish, for the user
};
// Connects once with the address and tells whether the database is empty or holds books.
ServerTrial tryServer(const db::ServerAddress& address);

} // namespace kv
