/*
 * Checks the maker's signed manifest and installs the files it names. check() fetches the manifest
 * and its signature and verifies the raw bytes before parsing them. install() then downloads each
 * file under its temporary name, compares it with the manifest and hands the whole set to
 * FileSwap. install() neither repeats the signature check nor compares versions, so it must be
 * given a manifest that check() accepted, with the address it came from. Results travel as Outcome
 * values, and a default one means success.
 */
#include "update/Updater.h"

#include "durable/DurableFile.h"
#include "update/FileSwap.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace upd {

namespace {

// Room left on the disk beyond the new files, so an update never fills it to the last byte.
constexpr qint64 SpareBytes = 16 << 20;

// The suffix goes on the path, not on the end of the whole address: path /k/info with query v=1
// becomes /k/info.sig, still with v=1.
QUrl signatureAddress(const QUrl& address)
{
    QUrl sig = address;
    sig.setPath(address.path() + QStringLiteral(".sig"));
    return sig;
}

// Resolving replaces the last path segment: /k/info and a file app.bin give /k/app.bin. The name
// is set as a path instead of being parsed, so a "?" in it cannot start a query.
QUrl fileAddress(const QUrl& address, const QString& name)
{
    QUrl relative;
    relative.setPath(name);
    return address.resolved(relative);
}

} // namespace

// The file opener and the clock get working defaults here; readyToSwap_ and stopAt_ stay empty, so
// they are tested before use.
Updater::Updater(QString programDir, QString program, Connection connection, QByteArray publicKey)
        : programDir_(std::move(programDir)), program_(std::move(program)), publicKey_(std::move(publicKey)),
          fetcher_(std::move(connection)), openFile_([](const QString& p) { return std::make_unique<QFile>(p); }),
          now_([] { return QDateTime::currentDateTime(); })
{ }

Updater::~Updater() = default;

// Taken from FileSwap because swapIn() passes final names only: both sides must derive the same
// temporary name.
QString Updater::temporaryName(const QString& name)
{
    return FileSwap::temporaryName(name);
}

QString Updater::previousName(const QString& name)
{
    return FileSwap::previousName(name);
}

QString Updater::path(const QString& name) const
{
    return QDir(programDir_).filePath(name);
}

void Updater::log(const QString& line) const
{
    // The update's own log: what was checked, fetched, refused or installed, and why.
    QFile file(path(QString::fromLatin1(LogName)));
    // A log that cannot be opened is passed over, so it does not change the result of the update.
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    // Line breaks inside the text become blanks, which keeps one event on one line.
    file.write((now_().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss ")) + program_ + QStringLiteral(": ") +
                QString(line).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n'))
                       .toUtf8());
}

Updater::Check Updater::check(const QUrl& address)
{
    Check result;
    // Logs before moving the outcome away, and returns with no manifest set.
    const auto refuse = [&](Outcome outcome) {
        log(QStringLiteral("denetim: ") + outcome.logText());
        result.outcome = std::move(outcome);
        return result;
    };
    // No address set is the installation's choice, not an event worth a log line.
    if (address.isEmpty()) {
        result.outcome = {Problem::NoAddress, QString()};
        return result;
    }
    if (!Fetcher::isHttps(address)) return refuse({Problem::NotHttps, address.toDisplayString()});

    QByteArray body;
    Outcome got = fetcher_.fetch(address, ManifestLimit, body);
    if (!got.ok()) return refuse(got);
    QByteArray signatureText;
    // 64 signature bytes take 88 base64 characters, so 1024 leaves ample room for surrounding
    // whitespace.
    got = fetcher_.fetch(signatureAddress(address), 1024, signatureText);
    // An HTTP error status here means the manifest was served but its signature was not; other
    // failures keep their own problem.
    if (got.problem == Problem::HttpStatus) return refuse({Problem::MissingSignature, QString()});
    if (!got.ok()) return refuse(got);

    // Decoding skips characters outside the base64 alphabet instead of failing, so malformed text
    // comes to light in verify().
    const QByteArray signature = QByteArray::fromBase64(signatureText.trimmed());
    if (!signing::verify(body, signature, publicKey_)) return refuse({Problem::BadSignature, QString()});

    QString badName;
    std::optional<Manifest> manifest = Manifest::parse(body, &badName);
    // A filled badName tells a forbidden file name from a manifest that cannot be read.
    if (!manifest) return refuse({badName.isEmpty() ? Problem::BadManifest : Problem::UnsafeName, badName});
    // The maker signs the information of both programs: one never installs the other's.
    if (manifest->program != program_) return refuse({Problem::WrongProgram, manifest->program});
    log(QStringLiteral("denetim: sunucudaki sürüm ") + manifest->version.toString());
    result.manifest = std::move(manifest);
    return result;
}

Outcome Updater::newer(const Manifest& manifest, const Version& current)
{
    if (manifest.version > current) return {};
    return {Problem::NotNewer, QString()};
}

void Updater::removeTemporaries(const Manifest& manifest) const
{
    for (const ManifestFile& f : manifest.files) QFile::remove(path(temporaryName(f.name)));
}

Outcome Updater::install(const Manifest& manifest, const QUrl& address, const Progress& progress)
{
    // Every return below passes through here, so the temporaries are removed and one result line
    // is logged on success and failure alike.
    const auto finish = [&](Outcome outcome) {
        removeTemporaries(manifest);
        log(outcome.ok() ? QStringLiteral("sürüm ") + manifest.version.toString() + QStringLiteral(" yüklendi")
                         : QStringLiteral("yükleme: ") + outcome.logText());
        return outcome;
    };
    // A swap killed half-way is settled first; then leftovers of a download that was killed
    // are never taken for new files.
    FileSwap::recover(programDir_);
    removeTemporaries(manifest);
    // Measured after the leftovers are gone, so their space counts as free. A 40 MiB set needs 56
    // MiB with the spare. If the free space is unknown, the check is skipped and a full disk shows
    // up as a write failure.
    const QStorageInfo disk(programDir_);
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < manifest.totalSize() + SpareBytes)
        return finish({Problem::NoSpace, QString()});

    // Sizes of the finished files, which make progress run over the whole set: after a file of 300
    // bytes, byte 50 of the next is reported as 350.
    qint64 before = 0;
    for (const ManifestFile& f : manifest.files) {
        const Outcome got = download(f, address, before, progress);
        if (!got.ok()) return finish(got);
        before += f.size;
    }
    if (readyToSwap_ && !readyToSwap_()) return finish({Problem::Cancelled, QString()});
    return finish(swapIn(manifest));
}

Outcome Updater::download(const ManifestFile& f, const QUrl& address, qint64 before, const Progress& progress)
{
    const QString temporary = path(temporaryName(f.name));
    std::unique_ptr<QFile> file = openFile_(temporary);
    // Unbuffered, so data goes to the system as it is written instead of waiting in QFile's buffer
    // for the close.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        return {Problem::Write, f.name};
    qint64 received = 0;
    const Progress overall = [&](qint64 bytes) { return !progress || progress(before + bytes); };
    // The signed size is also the fetch limit, so a longer answer is cut off as TooLarge and
    // reported below as SizeMismatch.
    Outcome got = fetcher_.fetch(fileAddress(address, f.name), f.size, *file, overall, &received);
    // Must come before close(), as it needs the open file; a failed fetch is not synced.
    const bool synced = got.ok() && durable::syncFile(*file);
    file->close();
    if (got.ok() && (!synced || file->error() != QFileDevice::NoError)) got = {Problem::Write, QString()};
    // Size, truncation and write problems gain the file's name here; others, such as a cancel,
    // pass through unchanged.
    if (!got.ok()) {
        if (got.problem == Problem::TooLarge) return {Problem::SizeMismatch, f.name};
        if (got.problem == Problem::Truncated) return {Problem::Truncated, f.name};
        if (got.problem == Problem::Write) return {Problem::Write, f.name};
        return got;
    }
    // The server sent all it meant to, and less than the signed size.
    if (received < f.size) return {Problem::SizeMismatch, f.name};
    const QFileInfo written(temporary);
    if (written.size() != f.size) return {Problem::SizeMismatch, f.name};
    // The digest is read back from the disk, so it covers what was really stored. An unreadable
    // file gives an empty digest, which fails the comparison too.
    if (signing::fileSha256(temporary) != f.sha256) return {Problem::HashMismatch, f.name};

    QFileDevice::Permissions permissions =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileInfo old(path(f.name));
    // A replaced file keeps its permissions, with owner read and write added; a new one starts at
    // 0644.
    if (old.exists()) permissions = old.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Execution is granted to those who may read: 0644 becomes 0755, and 0640 becomes 0750.
    if (f.executable) {
        permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
        if (permissions.testFlag(QFileDevice::ReadGroup)) permissions |= QFileDevice::ExeGroup;
        if (permissions.testFlag(QFileDevice::ReadOther)) permissions |= QFileDevice::ExeOther;
    }
    // Done while the file still has its temporary name, so a failure here leaves the installed
    // file alone.
    if (!QFile::setPermissions(temporary, permissions)) return {Problem::Write, f.name};
    return {};
}

// Runs after all files have passed download(); on failure the name reported by FileSwap goes into
// the outcome.
Outcome Updater::swapIn(const Manifest& manifest)
{
    QList<FileSwap::File> files;
    for (const ManifestFile& f : manifest.files) files << FileSwap::File {f.name, f.sha256};
    FileSwap swap(programDir_, program_);
    if (stopAt_) swap.stopAt(stopAt_);
    QString failed;
    if (!swap.swap(files, &failed)) return {Problem::SwapFailed, failed};
    return {};
}

} // namespace upd
