#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace sk {

// Copies a folder, with all its files and subfolders, into another folder as a subfolder of
// the same name: copying "/srv/Karvola" into "/media/usb" writes "/media/usb/Karvola".
// Each file is written under a temporary name and renamed into place when complete.
class FolderCopier {
public:
    // The bytes copied so far out of the total, and the file being copied (relative to the
    // copied folder); returning false stops the copy.
    using Progress = std::function<bool(qint64 done, qint64 total, const QString& file)>;

    enum class Outcome { Copied, Cancelled, Failed };

    FolderCopier(const QString& sourceFolder, const QString& targetParent);

    // The file of this name at the top of the folder is written by copy rather than byte for
    // byte, and its "-journal" is left out: a data file is copied as one committed state.
    // copy gets the final path and a progress to call with the bytes written before it puts
    // the copy in place (false: stop). Set before scan(). evenIfMissing writes it also when
    // the folder holds no such file (the books are on a server).
    using DataFileCopy = std::function<bool(const QString& to, const std::function<bool(qint64)>& written)>;
    void copyDataFileWith(const QString& name, DataFileCopy copy, bool evenIfMissing = false);

    QString sourceFolder() const { return source_; }
    QString targetFolder() const { return target_; }

    // Reads the source tree; false when it cannot be read.
    bool scan();
    // Copying into the folder itself or one of its subfolders would never end.
    bool targetInsideSource() const;
    // Files of the source that already exist in the target, relative paths, after scan().
    QStringList existingFiles() const;
    qint64 totalBytes() const { return totalBytes_; }

    // Copies what scan() found; existing files are replaced or skipped.
    Outcome copy(bool replaceExisting, const Progress& progress = {});

private:
    struct Entry {
        QString relativePath;
        qint64 size = 0;
    };

    QString source_;
    QString target_;
    QStringList folders_; // relative, parents before children
    std::vector<Entry> files_;
    qint64 totalBytes_ = 0;
    bool scanned_ = false;
    QString dataFileName_;
    DataFileCopy copyDataFile_;
    bool dataFileEvenIfMissing_ = false;
};

} // namespace sk
