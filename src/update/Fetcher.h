#pragma once

#include "update/Outcome.h"

#include <QSslConfiguration>
#include <QUrl>
#include <functional>
#include <memory>

class QIODevice;
class QNetworkAccessManager;

namespace upd {

// Lets the user give up a download at any moment, even while the server says nothing:
// cancel() ends the fetch under way, and every later one, as Cancelled.
class Cancel {
public:
    void cancel()
    {
        cancelled_ = true;
        if (onCancel_) onCancel_();
    }
    bool cancelled() const { return cancelled_; }
    // Starts over for the next question to the server.
    void reset() { cancelled_ = false; }

private:
    friend class Fetcher;
    bool cancelled_ = false;
    std::function<void()> onCancel_;
};

// How the programs reach the maker's server. Tests pass their own certificate authority
// here; verification itself is never switched off.
struct Connection {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // A server silent for this long, while connecting or in the middle of a file, is given up.
    int idleTimeoutMs = 30000;
    // The user's way out of a wait; none when nobody waits at a window.
    std::shared_ptr<Cancel> cancel;
};

// Called as bytes arrive with the count so far; returning false cancels the download.
using Progress = std::function<bool(qint64 received)>;

// Downloads one address over HTTPS into a device. Only https:// is fetched, redirects only
// to https://, certificate errors end the download, and a silent server is given up after
// the idle time. The call returns when the download has ended; window events are handled
// meanwhile, so a progress display and its cancel button stay alive.
class Fetcher {
public:
    explicit Fetcher(Connection connection = {});
    ~Fetcher();

    // Writes at most limit bytes to sink; more is TooLarge. received is set to the count.
    Outcome fetch(const QUrl& url, qint64 limit, QIODevice& sink, const Progress& progress = {},
                  qint64* received = nullptr);
    // The same into memory, for the small update information.
    Outcome fetch(const QUrl& url, qint64 limit, QByteArray& body);

    static bool isHttps(const QUrl& url);

private:
    Connection connection_;
    std::unique_ptr<QNetworkAccessManager> network_;
};

} // namespace upd
