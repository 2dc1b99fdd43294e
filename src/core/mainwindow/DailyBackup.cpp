#include "mainwindow/DailyBackup.h"

#include "db/Database.h"
#include "db/FileCheck.h"
#include "files/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace kv {

namespace {

// Removes the unplaced copy (and a journal SQLite may have left beside it) however the
// backup ends.
class TemporaryCopy {
public:
    explicit TemporaryCopy(QString path) : path_(std::move(path)) {}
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

} // namespace

DailyBackup::DailyBackup(db::Database& source, QString password, Copier copier)
    : source_(source), password_(std::move(password)), copier_(std::move(copier))
{
}

QString DailyBackup::fileName(const QDate& day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".ydk");
}

DailyBackup::Result DailyBackup::write(const QString& folder, const QDate& day)
{
    // A copy taken inside a transaction would hold changes that may still be rolled back.
    if (source_.inTransaction()) return Result::TransactionOpen;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) return Result::NoFolder;

    // The copy is made under a temporary name that is never taken for a backup and that
    // the next start cleans away if the program is killed meanwhile.
    const QString reserved = files::reserveTemporary(folder);
    if (reserved.isEmpty()) return Result::CopyFailed;
    TemporaryCopy copy(reserved);

    if (!copier_(source_, copy.path(), password_)) return Result::CopyFailed;
    if (!isSound(copy.path(), password_)) return Result::CheckFailed;
    // On the disk before its name replaces the day's earlier copy, and readable by the
    // owner only, like the data file itself.
    if (!files::makeOwnerOnly(copy.path()) || !files::syncFile(copy.path())) return Result::CopyFailed;
    files::replace(copy.path(), QDir(folder).filePath(fileName(day)));
    // Placed once the temporary name is gone, even when the folder could not be flushed.
    if (QFile::exists(copy.path())) return Result::PlaceFailed;
    copy.placed();
    return Result::Written;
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
