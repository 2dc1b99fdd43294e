/*
 * Downloads an address into a device, holding the caller in a local event loop while network
 * signals do the work. Arriving bytes pass through one handler that checks the limit, writes them
 * and reports progress. That handler, an idle timer and the user's cancel can each end the
 * transfer early, and whichever comes first sets the outcome. A reply that ends by itself is
 * judged by its error and HTTP status.
 */
#include "update/Fetcher.h"

#include <QBuffer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace upd {

namespace {

Problem problemOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return Problem::Certificate;
    case QNetworkReply::InsecureRedirectError:
        return Problem::NotHttps;
    case QNetworkReply::TimeoutError:
        return Problem::Timeout;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
        return Problem::Truncated;
    default:
        break;
    }
    // Qt reports client errors such as 404 in this range; ProtocolFailure lies in it too, so the
    // switch has to come first.
    if (error >= QNetworkReply::ContentAccessDenied && error < QNetworkReply::ProtocolUnknownError)
        return Problem::HttpStatus;
    if (error >= QNetworkReply::UnknownServerError) return Problem::HttpStatus;
    return Problem::Network;
}

} // namespace

Fetcher::Fetcher(Connection connection)
        : connection_(std::move(connection)), network_(std::make_unique<QNetworkAccessManager>())
{
    // A redirect from https to http ends as InsecureRedirectError, which problemOf() turns into
    // NotHttps.
    network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

Fetcher::~Fetcher() = default;

bool Fetcher::isHttps(const QUrl& url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

Outcome Fetcher::fetch(const QUrl& url, qint64 limit, QIODevice& sink, const Progress& progress, qint64* received)
{
    const QString address = url.toDisplayString(QUrl::RemoveUserInfo);
    qint64 count = 0;
    if (received) *received = 0;
    if (!isHttps(url)) return {Problem::NotHttps, address};
    Cancel* const cancel = connection_.cancel.get();
    if (cancel && cancel->cancelled()) return {Problem::Cancelled, QString()};

    QNetworkRequest request(url);
    request.setSslConfiguration(connection_.tls);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply* reply = network_->get(request);

    Outcome outcome;
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(connection_.idleTimeoutMs);
    // Records the problem before aborting: abort() finishes the reply with an error of its own,
    // which must not replace the real reason.
    const auto stop = [&](Problem problem, const QString& detail, const QString& technical = {}) {
        if (outcome.ok()) outcome = {problem, detail, technical};
        reply->abort();
    };
    const auto take = [&] {
        idle.start();
        if (!outcome.ok()) return;
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty()) return;
        // Checked before writing, so the sink never exceeds the limit: with limit 1000 and 900
        // written, a chunk of 100 is taken, one of 200 is dropped whole.
        if (count + chunk.size() > limit) return stop(Problem::TooLarge, address);
        if (sink.write(chunk) != chunk.size()) return stop(Problem::Write, QString(), sink.errorString());
        count += chunk.size();
        if (received) *received = count;
        if (progress && !progress(count)) stop(Problem::Cancelled, QString());
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    // Each sign of life restarts the timer, so idleTimeoutMs bounds silence, not the length of the
    // whole download.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &idle, [&idle] { idle.start(); });
    QObject::connect(reply, &QNetworkReply::encrypted, &idle, [&idle] { idle.start(); });
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] { stop(Problem::Timeout, address); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (cancel) cancel->onCancel_ = [&] { stop(Problem::Cancelled, QString()); };
    idle.start();
    if (!reply->isFinished()) loop.exec();
    // The callback refers to locals of this call, while the Cancel object is shared and outlives
    // it.
    if (cancel) cancel->onCancel_ = nullptr;

    if (!reply->isFinished()) {
        // The event loop was left from outside (the program is ending): give the download up.
        stop(Problem::Cancelled, QString());
    } else if (outcome.ok()) {
        // Collects bytes still waiting in the reply when it finished.
        take();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError) {
            // Qt's words are English: the log keeps them, the user reads the Turkish text.
            outcome = {problemOf(reply->error()), address, reply->errorString()};
        } else if (status != 200) {
            // Anything but 200 fails, even 204. Its body may already be in the sink, so the sink
            // counts only after an ok outcome.
            outcome = {Problem::HttpStatus, address, QStringLiteral("HTTP %1").arg(status)};
        }
    }
    // deleteLater() lets the reply outlive this call, so its handlers must be cut off from the
    // locals first.
    reply->disconnect();
    reply->deleteLater();
    return outcome;
}

Outcome Fetcher::fetch(const QUrl& url, qint64 limit, QByteArray& body)
{
    QBuffer buffer(&body);
    buffer.open(QIODevice::WriteOnly);
    return fetch(url, limit, buffer);
}

} // namespace upd
