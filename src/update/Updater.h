#pragma once

#include "update/Fetcher.h"
#include "update/FileSwap.h"
#include "update/Manifest.h"
#include "update/Outcome.h"
#include "update/Signing.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace upd {

// The update of one program folder from the maker's signed update information.
//
// The information is a manifest at an https:// address with its detached Ed25519 signature
// beside it, at the same address plus ".sig" (the 64 signature bytes in base64). The files
// it names lie beside it on the server. Installing downloads each file under a temporary
// name in the program folder, checks its size and SHA-256 against the signed manifest and
// only then swaps the set in (FileSwap: the old files kept as "<name>.eski", a journal so
// that a killed swap is finished or rolled back at the next start). A failure before that
// leaves the folder as it was.
class Updater {
public:
    static constexpr const char* LogName = "WUPDATE.LOG";
    static constexpr qint64 ManifestLimit = 1 << 20;

    struct Check {
        Outcome outcome;
        std::optional<Manifest> manifest;
    };
    // Opens a file for the download of one update file; tests hand in one that fails.
    using OpenFile = std::function<std::unique_ptr<QFile>(const QString& path)>;

    Updater(QString programDir, QString program, Connection connection = {}, QByteArray publicKey = makerPublicKey());
    ~Updater();

    // Fetches the information, verifies the signature and reads the manifest: it must be for
    // this program and name only allowed files. The version is not judged here.
    Check check(const QUrl& address);
    // NotNewer unless the manifest's version is above current (no downgrade, no reinstall).
    static Outcome newer(const Manifest& manifest, const Version& current = Version::current());
    // Downloads, verifies and swaps in every file of the manifest fetched from address.
    // progress gets the bytes of all files so far; returning false cancels.
    Outcome install(const Manifest& manifest, const QUrl& address, const Progress& progress = {});

    void setOpenFile(OpenFile open) { openFile_ = std::move(open); }
    // Asked once every file is down and verified, just before the swap: false stops there
    // (as Cancelled) with the old files untouched.
    void setReadyToSwap(std::function<bool()> ready) { readyToSwap_ = std::move(ready); }
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }
    // For tests: the steps of the swap, as FileSwap::stopAt.
    void setSwapSteps(std::function<bool(FileSwap::Step, const QString&)> stop) { stopAt_ = std::move(stop); }

    // The temporary name a file is downloaded under, and where its previous version is kept.
    static QString temporaryName(const QString& name);
    static QString previousName(const QString& name);

private:
    Outcome download(const ManifestFile& file, const QUrl& address, qint64 before, const Progress& progress);
    Outcome swapIn(const Manifest& manifest);
    void removeTemporaries(const Manifest& manifest) const;
    void log(const QString& line) const;
    QString path(const QString& name) const;

    QString programDir_;
    QString program_;
    QByteArray publicKey_;
    Fetcher fetcher_;
    OpenFile openFile_;
    std::function<QDateTime()> now_;
    std::function<bool()> readyToSwap_;
    std::function<bool(FileSwap::Step, const QString&)> stopAt_;
};

} // namespace upd
