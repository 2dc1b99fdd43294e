#pragma once

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QSslCertificate>
#include <QSslKey>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <QWaitCondition>

namespace upd::test {

// What the server answers for one path.
struct Route {
    enum class Mode {
        Whole, // the body, with its length
        Truncated, // claims the whole length, sends cutAt bytes and hangs up
        Silent, // reads the request and never answers
    };
    int status = 200;
    QByteArray body;
    Mode mode = Mode::Whole;
    qint64 cutAt = 0;
    QByteArray location; // a redirect's target
};

// A small HTTPS server on 127.0.0.1 in its own thread, for the tests: it serves the routes
// it is given with the certificate it is given, and records the paths asked for.
class HttpsServer : public QThread {
    Q_OBJECT
public:
    HttpsServer(QSslCertificate certificate, QSslKey key);
    ~HttpsServer() override;

    quint16 port() const { return port_; }
    QUrl url(const QString& path) const;

    void set(const QString& path, const Route& route);
    void set(const QString& path, const QByteArray& body) { set(path, Route {200, body, Route::Mode::Whole, 0, {}}); }
    void remove(const QString& path);
    QStringList requests() const;

    // Used by the connection handlers in the server's thread.
    Route route(const QString& path);

protected:
    void run() override;

private:
    QSslCertificate certificate_;
    QSslKey key_;
    quint16 port_ = 0;
    mutable QMutex mutex_;
    QWaitCondition started_;
    QMap<QString, Route> routes_;
    QStringList requests_;
};

// Test certificates made with the openssl command at test time: a certificate authority
// and a server certificate it signed for 127.0.0.1, and a self-signed one it did not.
struct TestCertificates {
    QSslCertificate authority;
    QSslCertificate server;
    QSslKey serverKey;
    QSslCertificate stranger;
    QSslKey strangerKey;

    // Empty certificates when openssl is missing or failed; the reason in error.
    static TestCertificates make(QString* error);
};

} // namespace upd::test
