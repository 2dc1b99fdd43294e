/*
 * Runs a small TLS server on a thread of its own and answers from a table of routes that the tests
 * fill from theirs. The constructor returns once the port is recorded, so url() can be used at
 * once. A connection collects bytes until the request header ends, asks route() for the answer,
 * sends it and hangs up. One mutex guards the routes and the recorded paths, which both threads
 * use. The certificates come from a chain of openssl commands run in a temporary folder.
 */
#include "support/HttpsServer.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>

namespace upd::test {

namespace {

// Lives inside run(), so its sockets and their handlers work in the server's thread; they reach
// the routes only through owner_.route(), which takes the lock.
class Listener : public QTcpServer {
public:
    Listener(HttpsServer& owner, const QSslCertificate& certificate, const QSslKey& key)
            : owner_(owner), certificate_(certificate), key_(key)
    { }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        // A child of the listener: a connection still open when the server stops is deleted with
        // it.
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(certificate_);
        socket->setPrivateKey(key_);
        // Shared with the handler below, since a request may come in several pieces and must
        // outlive this call.
        auto request = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, request] {
            request->append(socket->readAll());
            // Until the blank line that closes the header has come, the handler just waits for the
            // next piece.
            if (!request->contains("\r\n\r\n")) return;
            // "GET /yeni/karvola.json HTTP/1.1" splits into three parts and the second is the
            // path; a line without a space gives an empty path.
            const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
            request->clear();
            const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
            answer(*socket, owner_.route(path));
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        // A failed handshake may come without a disconnect. When both signals arrive for one
        // socket, the second deleteLater() changes nothing.
        connect(socket, &QSslSocket::errorOccurred, socket, [socket] { socket->deleteLater(); });
        // Last, so that the certificate, the key and the handlers are in place before the
        // handshake begins.
        socket->startServerEncryption();
    }

private:
    static void answer(QSslSocket& socket, const Route& route)
    {
        // The connection stays open without a byte sent, so the client has to end the wait itself.
        if (route.mode == Route::Mode::Silent) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + " X\r\n";
        if (!route.location.isEmpty()) head += "Location: " + route.location + "\r\n";
        // The length is the whole body's even when less is sent: 1000 bytes cut at 400 still
        // announce 1000, and the client sees the connection close 600 short.
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\nConnection: close\r\n\r\n";
        socket.write(head);
        socket.write(route.mode == Route::Mode::Truncated ? route.body.left(route.cutAt) : route.body);
        // Closes only after the bytes queued above have gone out.
        socket.disconnectFromHost();
    }

    HttpsServer& owner_;
    QSslCertificate certificate_;
    QSslKey key_;
};

} // namespace

HttpsServer::HttpsServer(QSslCertificate certificate, QSslKey key)
        : certificate_(std::move(certificate)), key_(std::move(key))
{
    // Held from before start() until wait() lets go of it, so run() cannot signal before this
    // thread is waiting for it.
    QMutexLocker lock(&mutex_);
    start();
    started_.wait(&mutex_);
}

HttpsServer::~HttpsServer()
{
    // quit() ends the event loop in run(); wait() then holds until the thread is done, since it
    // still uses the members destroyed next.
    quit();
    wait();
}

void HttpsServer::run()
{
    Listener listener(*this, certificate_, key_);
    // No port is named, so the system picks a free one and test programs running side by side do
    // not collide.
    listener.listen(QHostAddress::LocalHost);
    {
        // The block gives the mutex back before exec(); kept longer, it would hold up the
        // constructor and the route lookups.
        QMutexLocker lock(&mutex_);
        port_ = listener.serverPort();
        started_.wakeAll();
    }
    exec();
}

QUrl HttpsServer::url(const QString& path) const
{
    // The path is appended as given, so it has to begin with a slash.
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port_).arg(path));
}

void HttpsServer::set(const QString& path, const Route& route)
{
    QMutexLocker lock(&mutex_);
    routes_[path] = route;
}

void HttpsServer::remove(const QString& path)
{
    QMutexLocker lock(&mutex_);
    routes_.remove(path);
}

QStringList HttpsServer::requests() const
{
    QMutexLocker lock(&mutex_);
    return requests_;
}

Route HttpsServer::route(const QString& path)
{
    QMutexLocker lock(&mutex_);
    // Recorded before the lookup, so a path without a route counts as asked for too.
    requests_ << path;
    return routes_.value(path, Route {404, "yok", Route::Mode::Whole, 0, {}});
}

TestCertificates TestCertificates::make(QString* error)
{
    TestCertificates made;
    QTemporaryDir dir;
    const auto run = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral("openssl"), args);
        // A missing openssl, a run of over a minute, a crash and a non-zero exit all count as
        // failure; the error text joins what openssl printed with what the process reported.
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            if (error)
                *error = QStringLiteral("openssl ") + args.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                         QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
            return false;
        }
        return true;
    };
    // Used by the three commands that make a key: a new P-256 one, left unencrypted by -nodes so
    // that nothing stops to ask for a passphrase.
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const auto file = [&](const char* name) {
        QFile f(dir.filePath(QLatin1String(name)));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    {
        // The block closes the file, so its text is on disk before openssl reads it. The address
        // is listed as an IP name because url() uses 127.0.0.1.
        QFile ext(dir.filePath(QStringLiteral("ext.cnf")));
        ext.open(QIODevice::WriteOnly);
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\n");
    }
    // Each step may need files of the ones before, and && skips the rest after a failure: the
    // authority, the server's request, its signing by the authority, and last the stranger, which
    // names the same address but signs itself.
    const bool ok =
            run(QStringList {QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                QStringList {QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                             QStringLiteral("ca.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                             QStringLiteral("-subj"), QStringLiteral("/CN=Karvola Test CA"), QStringLiteral("-addext"),
                             QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                             QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
            run(QStringList {QStringLiteral("req")} + ec +
                QStringList {QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                             QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")}) &&
            run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), QStringLiteral("server.csr"),
                 QStringLiteral("-CA"), QStringLiteral("ca.crt"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                 QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), QStringLiteral("server.crt"),
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-extfile"),
                 QStringLiteral("ext.cnf")}) &&
            run(QStringList {QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                QStringList {QStringLiteral("-keyout"), QStringLiteral("stranger.key"), QStringLiteral("-out"),
                             QStringLiteral("stranger.crt"), QStringLiteral("-days"), QStringLiteral("2"),
                             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                             QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    if (!ok) return made;
    made.authority = QSslCertificate(file("ca.crt"));
    made.server = QSslCertificate(file("server.crt"));
    made.serverKey = QSslKey(file("server.key"), QSsl::Ec);
    made.stranger = QSslCertificate(file("stranger.crt"));
    made.strangerKey = QSslKey(file("stranger.key"), QSsl::Ec);
    return made;
}

} // namespace upd::test
