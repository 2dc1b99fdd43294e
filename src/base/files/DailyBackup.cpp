#include "base/files/DailyBackup.h"

#include "base/db/Database.h"
#include "base/db/FileCheck.h"
#include "base/files/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kv {

namespace {

// Removes the unplaced copy (and a journal SQLite may have left beside it) however the
// backup ends.
class TemporaryCopy {
public:
    explicit TemporaryCopy(QString path) : path_(std::move(path)) { }
    ~TemporaryCopy()
    {
        if (placed_) return;
        QFile::remove(path_);
        QFile::remove(path_ + QStringLiteral("-journal"));
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;
    const QString& path() const { return path_; }
    void placed() { placed_ = true; }

private:
    QString path_;
    bool placed_ = false;
};

// Holds a read lock on the data file for as long as it lives: no writer, of this program or
// another, can commit while the file's bytes are copied and compared.
class ReadLock {
public:
    explicit ReadLock(db::Database& source) : handle_(source.handle())
    {
        held_ = sqlite3_exec(handle_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        // BEGIN takes no lock by itself; the first read does.
        if (held_ &&
            sqlite3_exec(handle_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
            held_ = false;
        }
    }
    ~ReadLock()
    {
        if (held_) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;
    bool held() const { return held_; }

private:
    sqlite3* handle_;
    bool held_ = false;
};

constexpr qint64 chunkSize = 4 << 20;

// The data file as SQLite has it open. Reading through SQLite's own file keeps its locks:
// closing another descriptor of the same file would drop every lock this process holds on it.
sqlite3_file* openFileOf(db::Database& source)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(source.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK) return nullptr;
    return file != nullptr && file->pMethods != nullptr ? file : nullptr;
}

qint64 sizeOf(sqlite3_file* file)
{
    sqlite3_int64 size = 0;
    return file->pMethods->xFileSize(file, &size) == SQLITE_OK ? size : -1;
}

bool readAt(sqlite3_file* file, char* buffer, qint64 length, qint64 offset)
{
    return file->pMethods->xRead(file, buffer, static_cast<int>(length), offset) == SQLITE_OK;
}

bool readAll(int fd, char* buffer, qint64 length, qint64 offset)
{
    while (length > 0) {
        const ssize_t n = ::pread(fd, buffer, static_cast<size_t>(length), offset);
        if (n <= 0) return false;
        buffer += n;
        length -= n;
        offset += n;
    }
    return true;
}

bool writeAll(int fd, const char* buffer, qint64 length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, buffer, static_cast<size_t>(length));
        if (n <= 0) return false;
        buffer += n;
        length -= n;
    }
    return true;
}

class Descriptor {
public:
    Descriptor(const QString& path, int flags) : fd_(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC)) { }
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The descriptor SQLite itself reads the data file through, when its file layer is the
// system's own: the head of that layer's file has kept this shape for many years, and the
// descriptor must lead to the data file itself, or none is used. It is only read through at
// given offsets, never moved or closed.
int descriptorOf(sqlite3_file* file, const QString& path)
{
    struct SystemFileHead {
        const sqlite3_io_methods* methods;
        sqlite3_vfs* vfs;
        void* inode;
        int fd;
    };
    const auto* head = reinterpret_cast<const SystemFileHead*>(file);
    if (head->vfs != sqlite3_vfs_find("unix") || head->fd < 0) return -1;
    struct stat opened { };
    struct stat named { };
    if (::fstat(head->fd, &opened) != 0 || ::stat(QFile::encodeName(path).constData(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return -1;
    return head->fd;
}

// Copies size bytes from in to out inside the kernel, without passing them through this
// process; false when the system cannot (the caller then copies the plain way).
bool kernelCopy(int in, int out, qint64 size, const DailyBackup::Progress& progress)
{
    loff_t from = 0;
    loff_t to = 0;
    while (from < size) {
        const auto length = static_cast<size_t>(std::min(chunkSize, size - from));
        const ssize_t n = ::copy_file_range(in, &from, out, &to, length, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (progress) progress(from, size);
    }
    return true;
}

// True when the copy on the disk holds exactly the data file's bytes. The copy's cached
// pages are dropped first, so that it is read back from the disk rather than from memory.
bool sameAsSource(db::Database& source, const QString& copy, const DailyBackup::Progress& progress)
{
    sqlite3_file* file = openFileOf(source);
    Descriptor target(copy, O_RDONLY);
    if (file == nullptr || !target.ok()) return false;
    const qint64 size = sizeOf(file);
    if (size < 0 || ::lseek(target.fd(), 0, SEEK_END) != size) return false;
    ::posix_fadvise(target.fd(), 0, 0, POSIX_FADV_DONTNEED);
    std::vector<char> ours(static_cast<size_t>(chunkSize));
    std::vector<char> theirs(static_cast<size_t>(chunkSize));
    for (qint64 offset = 0; offset < size; offset += chunkSize) {
        const qint64 length = std::min(chunkSize, size - offset);
        if (!readAt(file, ours.data(), length, offset) || !readAll(target.fd(), theirs.data(), length, offset) ||
            std::memcmp(ours.data(), theirs.data(), static_cast<size_t>(length)) != 0)
            return false;
        if (progress) progress(offset + length, size);
    }
    return true;
}

// True when the copy opens with the password: a copy under another key would be a backup
// nobody can restore.
bool opensWith(const QString& path, const QString& password)
{
    sqlite3* handle = nullptr;
    const QByteArray file = QFile::encodeName(path);
    bool ok = sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    const QByteArray key = password.toUtf8();
    ok = ok && sqlite3_key(handle, key.constData(), static_cast<int>(key.size())) == SQLITE_OK;
    ok = ok && sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(handle);
    return ok;
}

} // namespace

DailyBackup::DailyBackup(db::Database& source, QString password, Copier copier)
        : source_(source), password_(std::move(password)), copier_(std::move(copier))
{ }

QString DailyBackup::fileName(const QDate& day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".ydk");
}

QString DailyBackup::earlierFileName(const QDate& day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("-onceki.ydk");
}

void DailyBackup::removeEarlierCopies(const QString& folder)
{
    if (folder.isEmpty()) return;
    const QDir backups(folder);
    for (const QString& name : backups.entryList({QStringLiteral("*-onceki.ydk")}, QDir::Files | QDir::Hidden))
        QFile::remove(backups.filePath(name));
}

DailyBackup::Result DailyBackup::write(const QString& folder, const QDate& day, const Progress& progress)
{
    // A copy taken inside a transaction would hold changes that may still be rolled back.
    if (source_.inTransaction()) return Result::TransactionOpen;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return Result::NoFolder;
    if (source_.onServer()) return writeSnapshot(folder, day, progress);

    // The copy is made under a temporary name that is never taken for a backup and that
    // the next start cleans away if the program is killed meanwhile.
    const QString reserved = files::reserveTemporary(folder);
    if (reserved.isEmpty()) return Result::CopyFailed;
    TemporaryCopy copy(reserved);

    ReadLock lock(source_);
    if (!lock.held()) return Result::CopyFailed;
    // Copying and comparing take about the same time: each is half of the way.
    const auto half = [&progress](qint64 before) {
        return [&progress, before](qint64 done, qint64 total) {
            if (progress) progress(before * total + done, 2 * total);
        };
    };
    if (!copier_(source_, copy.path(), password_, half(0))) return Result::CopyFailed;
    // On the disk before it is compared and before its name replaces the day's earlier copy,
    // and readable by the owner only, like the data file itself.
    if (!files::makeOwnerOnly(copy.path()) || !files::syncFile(copy.path())) return Result::CopyFailed;
    if (!sameAsSource(source_, copy.path(), half(1)) || !opensWith(copy.path(), password_)) return Result::CheckFailed;
    if (checkInFull_ && !isSound(copy.path(), password_)) return Result::CheckFailed;
    const QString dayFile = QDir(folder).filePath(fileName(day));
    if (keepEarlier_ && QFileInfo::exists(dayFile)) {
        // A second name for the earlier copy, on the disk before the new one takes the first.
        const QString earlier = QDir(folder).filePath(earlierFileName(day));
        QFile::remove(earlier);
        if (::link(QFile::encodeName(dayFile).constData(), QFile::encodeName(earlier).constData()) != 0 ||
            !files::syncFolder(folder))
            return Result::PlaceFailed;
    }
    // Placed once renamed, even when the folder could not be flushed: the temporary name is gone.
    if (files::replace(copy.path(), dayFile) == durable::Moved::No) return Result::PlaceFailed;
    copy.placed();
    return Result::Written;
}

bool DailyBackup::fileCopy(db::Database& source, const QString& target, const QString&, const Progress& progress)
{
    sqlite3_file* file = openFileOf(source);
    Descriptor out(target, O_WRONLY | O_TRUNC);
    if (file == nullptr || !out.ok()) return false;
    const qint64 size = sizeOf(file);
    if (size < 0) return false;
    // The caller flushes the copy once it is complete: one flush, not one here and one there.
    if (const int in = descriptorOf(file, source.path()); in >= 0 && kernelCopy(in, out.fd(), size, progress))
        return out.close();
    if (::ftruncate(out.fd(), 0) != 0) return false;
    std::vector<char> buffer(static_cast<size_t>(chunkSize));
    for (qint64 offset = 0; offset < size; offset += chunkSize) {
        const qint64 length = std::min(chunkSize, size - offset);
        if (!readAt(file, buffer.data(), length, offset) || !writeAll(out.fd(), buffer.data(), length)) return false;
        if (progress) progress(offset + length, size);
    }
    return out.close();
}

bool DailyBackup::onlineCopy(db::Database& source, const QString& target, const QString& password)
{
    sqlite3* destination = nullptr;
    const QByteArray file = QFile::encodeName(target);
    if (sqlite3_open_v2(file.constData(), &destination, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(destination);
        return false;
    }
    // Same key and page size as the source: SQLCipher copies between such files.
    const QByteArray key = password.toUtf8();
    bool ok = sqlite3_key(destination, key.constData(), static_cast<int>(key.size())) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source.handle(), "main");
        ok = backup != nullptr;
        if (ok) {
            ok = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
        }
    }
    ok = sqlite3_close(destination) == SQLITE_OK && ok;
    return ok;
}

bool DailyBackup::isSound(const QString& path, const QString& password)
{
    return db::quickCheck(path, password).sound();
}

} // namespace kv
