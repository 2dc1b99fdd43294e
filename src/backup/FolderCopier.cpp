/*
 * Mirrors a folder's tree into a folder of the same name under another parent. scan() fills the
 * lists of relative paths and the byte total that existingFiles() and copy() then work from, so it
 * has to run first, and the data file callback has to be set before it. copy() makes all folders,
 * then writes the files in sorted order, and returns at the first failure or cancellation without
 * removing files it has already put in place.
 */
#include "backup/FolderCopier.h"

#include "backup/StagedCopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

namespace sk {

namespace {

// canonicalFilePath() is empty for a path that does not exist, such as a target not yet created;
// the fallback is then the cleaned absolute path, with links left unresolved.
QString canonicalOrClean(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(path).absolutePath()) : canonical;
}

// The comparison needs the trailing slash: without it "/srv/Karvola2" would count as inside
// "/srv/Karvola". The root folder already ends in one and must not get a second.
bool isSameOrInside(const QString& path, const QString& folder)
{
    if (path == folder) return true;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

} // namespace

// target_ is built from source_, so source_ has to stay declared before target_ in the class.
FolderCopier::FolderCopier(const QString& sourceFolder, const QString& targetParent)
        : source_(canonicalOrClean(sourceFolder)),
          target_(QDir(canonicalOrClean(targetParent)).filePath(QFileInfo(source_).fileName()))
{ }

void FolderCopier::copyDataFileWith(const QString& name, DataFileCopy copy, bool evenIfMissing)
{
    dataFileName_ = name;
    copyDataFile_ = std::move(copy);
    dataFileEvenIfMissing_ = evenIfMissing;
}

// target_ is resolved once more because the target folder itself may already exist as a link that
// leads back into the source.
bool FolderCopier::targetInsideSource() const
{
    return isSameOrInside(canonicalOrClean(target_), source_);
}

bool FolderCopier::scan()
{
    folders_.clear();
    files_.clear();
    totalBytes_ = 0;
    scanned_ = false;
    const QDir root(source_);
    if (!root.exists() || !root.isReadable()) return false;

    // Linked folders are not followed, so that a link back up the tree cannot loop.
    QDirIterator it(source_, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString relative = root.relativeFilePath(info.filePath());
        if (info.isDir()) {
            // A link to a folder is left out of the copy altogether, while a link to a file is
            // listed as a file with the size of what it points to.
            if (!info.isSymLink()) folders_ << relative;
        } else if (info.isFile()) {
            // The data file's journal belongs to the data file here; its copy needs none.
            if (copyDataFile_ && relative == dataFileName_ + QStringLiteral("-journal")) continue;
            files_.push_back({relative, info.size()});
            totalBytes_ += info.size();
        }
    }
    // The added entry has size 0, so the total is unchanged, but it makes copy() reach the
    // callback. The search avoids listing the file twice.
    if (copyDataFile_ && dataFileEvenIfMissing_ &&
        std::none_of(files_.begin(), files_.end(), [this](const Entry& e) { return e.relativePath == dataFileName_; }))
        files_.push_back({dataFileName_, 0});
    // A fixed order: the same copy runs the same way, parents' files first.
    folders_.sort();
    std::sort(files_.begin(), files_.end(),
              [](const Entry& a, const Entry& b) { return a.relativePath < b.relativePath; });
    scanned_ = true;
    return true;
}

QStringList FolderCopier::existingFiles() const
{
    QStringList existing;
    const QDir target(target_);
    for (const Entry& file : files_)
        if (QFileInfo::exists(target.filePath(file.relativePath))) existing << file.relativePath;
    return existing;
}

FolderCopier::Outcome FolderCopier::copy(bool replaceExisting, const Progress& progress)
{
    if (!scanned_ || targetInsideSource()) return Outcome::Failed;
    const QDir source(source_);
    const QDir target(target_);
    if (!QDir().mkpath(target_)) return Outcome::Failed;
    for (const QString& folder : folders_)
        if (!target.mkpath(folder)) return Outcome::Failed;

    qint64 done = 0;
    bool cancelled = false;
    for (const Entry& file : files_) {
        const QString to = target.filePath(file.relativePath);
        if (!replaceExisting && QFileInfo::exists(to)) {
            // Skipped files count as done, so that the progress still ends at the total.
            done += file.size;
            if (progress && !progress(done, totalBytes_, file.relativePath)) return Outcome::Cancelled;
            continue;
        }
        if (progress && !progress(done, totalBytes_, file.relativePath)) return Outcome::Cancelled;
        const qint64 before = done;
        // bytes is the running count within this file, not an increment: with 300 bytes done
        // before it, written(50) reports 350. The cancelled flag is what later tells a user's stop
        // from a write error, as both come back as a false copy.
        const auto written = [&](qint64 bytes) {
            if (!progress) return true;
            cancelled = !progress(before + bytes, totalBytes_, file.relativePath);
            return !cancelled;
        };
        const bool copied = copyDataFile_ && file.relativePath == dataFileName_
                                    ? copyDataFile_(to, written)
                                    : copyReplacing(source.filePath(file.relativePath), to,
                                                    StagedCopy::Permissions::KeepSource, written);
        if (!copied) return cancelled ? Outcome::Cancelled : Outcome::Failed;
        // The scanned size is used whatever the callback reported, which keeps done in step with
        // totalBytes_; a server's data file listed with size 0 adds nothing here.
        done = before + file.size;
    }
    // The answer is ignored because every file is already in place and there is nothing left to
    // stop.
    if (progress) progress(totalBytes_, totalBytes_, QString());
    return Outcome::Copied;
}

} // namespace sk
