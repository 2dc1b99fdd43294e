/*
 * Publishes signed releases on the test server and gives the tests file helpers to compare folders
 * with. publish() puts the size and hash of each file into a manifest, serves it with its
 * signature beside it, then serves the files under the same folder. snapshot() turns a folder into
 * a map, so two states compare in one step.
 */
#include "support/Release.h"

#include "update/Fetcher.h"
#include "update/Updater.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace upd::test {

Manifest manifestOf(const QString& program, const QString& version, const Files& files)
{
    Manifest m;
    m.program = program;
    // The text must be a valid version, since the result is used unchecked.
    m.version = *Version::parse(version);
    m.notes = QStringLiteral("Yenilikler:\n- Çek defterinde arama hızlandı.");
    // The last field is true only for the file named like the program.
    for (const auto& [name, bytes] : files)
        m.files << ManifestFile {name, bytes.size(), signing::sha256(bytes), name == program};
    return m;
}

void publishManifest(HttpsServer& server, const signing::KeyPair& key, const QString& path, const QByteArray& body)
{
    server.set(path, body);
    // Signed over the very bytes served, so replacing either one later breaks the match.
    server.set(path + QStringLiteral(".sig"), signing::sign(body, key.secretKey).toBase64());
}

QUrl publish(HttpsServer& server, const signing::KeyPair& key, const QString& program, const QString& version,
             const Files& files, const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + program + QStringLiteral(".json");
    publishManifest(server, key, path, manifestOf(program, version, files).toJson());
    for (const auto& [name, bytes] : files) server.set(folder + QLatin1Char('/') + name, bytes);
    return server.url(path);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // The marker keeps an unreadable file apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden files count too, so a leftover with a leading dot shows up.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (name != QLatin1String(Updater::LogName)) files[name] = readFile(path);
    }
    return files;
}

Connection trusting(const QSslCertificate& authority, int idleTimeoutMs)
{
    Connection c;
    c.tls = QSslConfiguration::defaultConfiguration();
    c.tls.setCaCertificates({authority});
    c.idleTimeoutMs = idleTimeoutMs;
    return c;
}

} // namespace upd::test
