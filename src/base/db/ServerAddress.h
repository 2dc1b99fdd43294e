#pragma once

#include <QString>

namespace kv::db {

// Where the books are when they are on a PostgreSQL server, as the installation's settings
// name it. The password never reaches the log or a message.
struct ServerAddress {
    QString host; // a host name, an IP address or a Unix-socket folder
    int port = 5432;
    QString database;
    QString user;
    QString password;
    // libpq's sslmode words; a host over the network is reached with the server's
    // certificate checked (verify-full).
    QString tls = QStringLiteral("verify-full");
    // The certificate of the authority that signed the server's, when not the user's
    // default (~/.postgresql/root.crt).
    QString rootCertificate;

    bool isSet() const { return !host.trimmed().isEmpty(); }
    bool operator==(const ServerAddress&) const = default;
};

} // namespace kv::db
