#include "update/FileSwap.h"

#include "durable/DurableFile.h"
#include "update/Signing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace upd {

namespace {

const QString journalPrefix = QStringLiteral(".guncelleme-");
const QString journalSuffix = QStringLiteral(".gunluk");

// The lock of one program's swap; the system lets it go when the process ends in any way,
// so a killed swap leaves no lock behind.
class SwapLock {
public:
    explicit SwapLock(const QString& path) : path_(QFile::encodeName(path))
    {
        fd_ = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    // The file goes while still locked: nothing of the swap stays in the folder.
    ~SwapLock()
    {
        if (fd_ < 0) return;
        ::unlink(path_.constData());
        ::close(fd_);
    }
    SwapLock(const SwapLock&) = delete;
    SwapLock& operator=(const SwapLock&) = delete;
    bool taken() const { return fd_ >= 0; }

private:
    QByteArray path_;
    int fd_ = -1;
};

struct JournalEntry {
    QString name;
    QString sha256;
    bool existed = false;
};

QByteArray journalText(const QList<JournalEntry>& entries)
{
    QJsonArray list;
    for (const JournalEntry& e : entries)
        list.append(QJsonObject {{QStringLiteral("name"), e.name},
                                 {QStringLiteral("sha256"), e.sha256},
                                 {QStringLiteral("existed"), e.existed}});
    return QJsonDocument(QJsonObject {{QStringLiteral("files"), list}}).toJson(QJsonDocument::Compact);
}

// Nothing when the journal is unreadable: it was written in one rename, so that means it
// was never complete, and no file was renamed after it.
std::optional<QList<JournalEntry>> readJournal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject()) return std::nullopt;
    QList<JournalEntry> entries;
    for (const QJsonValue& v : doc.object().value(QStringLiteral("files")).toArray()) {
        const QJsonObject o = v.toObject();
        JournalEntry e {o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("sha256")).toString(),
                        o.value(QStringLiteral("existed")).toBool()};
        // Only names the update itself could have written: a plain name in the folder.
        if (e.name.isEmpty() || e.name.contains(QLatin1Char('/')) || e.name.startsWith(QLatin1Char('.')))
            return std::nullopt;
        entries << e;
    }
    if (entries.isEmpty()) return std::nullopt;
    return entries;
}

QString lockName(const QString& program)
{
    return journalPrefix + program + QStringLiteral(".kilit");
}

} // namespace

FileSwap::FileSwap(QString programDir, QString program)
        : programDir_(std::move(programDir)), program_(std::move(program))
{ }

QString FileSwap::temporaryName(const QString& name)
{
    return QLatin1Char('.') + name + QStringLiteral(".guncelleme");
}

QString FileSwap::previousName(const QString& name)
{
    return name + QStringLiteral(".eski");
}

QString FileSwap::journalName(const QString& program)
{
    return journalPrefix + program + journalSuffix;
}

QString FileSwap::path(const QString& name) const
{
    return QDir(programDir_).filePath(name);
}

bool FileSwap::swap(const QList<File>& files, QString* failedName)
{
    const auto fail = [&](const QString& name) {
        if (failedName) *failedName = name;
        return false;
    };
    SwapLock lock(path(lockName(program_)));
    if (!lock.taken()) return fail(QString());
    const QString journal = path(journalName(program_));
    // A swap of this program killed earlier is settled before a new one starts.
    if (QFileInfo::exists(journal)) settle();

    // 1. The old files keep a second name; nothing has changed for anyone yet.
    QList<JournalEntry> entries;
    QStringList kept;
    const auto dropKept = [&] {
        for (const QString& previous : kept) QFile::remove(previous);
    };
    for (const File& f : files) {
        const QString target = path(f.name);
        const QString previous = path(previousName(f.name));
        const bool existed = QFileInfo::exists(target);
        if (existed) {
            if ((QFileInfo::exists(previous) && !QFile::remove(previous)) ||
                !durable::linkOrCopy(target, previous, false)) {
                dropKept();
                return fail(f.name);
            }
            kept << previous;
        }
        if (!QFileInfo::exists(path(temporaryName(f.name)))) {
            dropKept();
            return fail(f.name);
        }
        entries << JournalEntry {f.name, f.sha256, existed};
    }

    // 2. The set, on the disk before the first file moves.
    if (!durable::syncFolder(programDir_) || !durable::writeAtomically(journal, journalText(entries))) {
        dropKept();
        return fail(QString());
    }
    if (stop_ && stop_(Step::Journaled, QString())) return false;

    // 3. Each new file over its old one. A rename the folder flush could not confirm has still
    // happened; the flush at the end covers it.
    QList<JournalEntry> done;
    for (const JournalEntry& e : entries) {
        if (durable::rename(path(temporaryName(e.name)), path(e.name)) == durable::Moved::No) {
            for (auto it = done.crbegin(); it != done.crend(); ++it) {
                if (it->existed)
                    durable::rename(path(previousName(it->name)), path(it->name));
                else
                    QFile::remove(path(it->name));
            }
            dropKept();
            durable::syncFolder(programDir_);
            QFile::remove(journal);
            durable::syncFolder(programDir_);
            return fail(e.name);
        }
        done << e;
        if (stop_ && stop_(Step::Swapped, e.name)) return false;
    }

    // 4. Done: the journal goes only once every new name is on the disk.
    if (!durable::syncFolder(programDir_)) return fail(QString());
    QFile::remove(journal);
    durable::syncFolder(programDir_);
    return true;
}

FileSwap::Recovery FileSwap::recoverOwn()
{
    if (!QFileInfo::exists(path(journalName(program_)))) return Recovery::Nothing;
    SwapLock lock(path(lockName(program_)));
    // A swap running right now, in another process.
    if (!lock.taken()) return Recovery::Busy;
    return settle();
}

FileSwap::Recovery FileSwap::settle()
{
    const QString journal = path(journalName(program_));
    const auto entries = readJournal(journal);
    if (!entries) {
        QFile::remove(journal);
        return Recovery::Nothing;
    }
    // Finished when every new file is there, whole: still waiting, or already in place.
    bool whole = true;
    for (const JournalEntry& e : *entries) {
        const QString waiting = path(temporaryName(e.name));
        const QString at = QFileInfo::exists(waiting) ? waiting : path(e.name);
        if (signing::fileSha256(at) != e.sha256) {
            whole = false;
            break;
        }
    }
    for (const JournalEntry& e : *entries) {
        const QString waiting = path(temporaryName(e.name));
        if (whole) {
            if (QFileInfo::exists(waiting)) durable::rename(waiting, path(e.name));
            continue;
        }
        // Rolled back: a file whose new version is gone from its waiting name was swapped.
        if (QFileInfo::exists(waiting)) {
            QFile::remove(waiting);
        } else if (e.existed && QFileInfo::exists(path(previousName(e.name)))) {
            durable::rename(path(previousName(e.name)), path(e.name));
        } else if (!e.existed) {
            QFile::remove(path(e.name));
        }
    }
    if (!durable::syncFolder(programDir_)) return Recovery::Busy;
    QFile::remove(journal);
    durable::syncFolder(programDir_);
    return whole ? Recovery::Finished : Recovery::RolledBack;
}

FileSwap::Recovery FileSwap::recover(const QString& programDir)
{
    Recovery result = Recovery::Nothing;
    const QStringList journals =
            QDir(programDir).entryList({journalPrefix + QLatin1Char('*') + journalSuffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : journals) {
        const QString program =
                name.mid(journalPrefix.size(), name.size() - journalPrefix.size() - journalSuffix.size());
        const Recovery r = FileSwap(programDir, program).recoverOwn();
        if (r != Recovery::Nothing) result = r;
    }
    return result;
}

} // namespace upd
