#pragma once

#include "support/HttpsServer.h"
#include "update/Fetcher.h"
#include "update/Manifest.h"
#include "update/Signing.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSslConfiguration>

namespace upd::test {

using Files = QList<QPair<QString, QByteArray>>;

// A release as the maker publishes it: the files, their manifest and its signature, served
// under folder. Returns the manifest's address.
QUrl publish(HttpsServer& server, const signing::KeyPair& key, const QString& program, const QString& version,
             const Files& files, const QString& folder = QStringLiteral("/surum"));
// The manifest publish() would write for these files.
Manifest manifestOf(const QString& program, const QString& version, const Files& files);
// Serves a manifest of the caller's own bytes, signed with key.
void publishManifest(HttpsServer& server, const signing::KeyPair& key, const QString& path, const QByteArray& body);

// A file's bytes ("<yok>" when it cannot be read), and a file written with bytes.
QByteArray readFile(const QString& path);
bool writeFile(const QString& path, const QByteArray& bytes);
// Every file under folder with its bytes (the update's log aside): what an update that was
// refused must leave exactly as it was.
QMap<QString, QByteArray> snapshot(const QString& folder);

// A client that trusts only the test authority, and gives a silent server up quickly.
Connection trusting(const QSslCertificate& authority, int idleTimeoutMs = 10000);

} // namespace upd::test
