#include "mainwindow/DailyBackup.h"

#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <filesystem>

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

// A fresh name for the copy in the target folder, not ending in ".ydk" so that it is never
// taken for a backup.
QString reserveTemporaryName(const QString& folder, const QString& finalName)
{
    QTemporaryFile file(QDir(folder).filePath(QLatin1Char('.') + finalName + QStringLiteral(".XXXXXX.tmp")));
    file.setAutoRemove(false);
    if (!file.open()) return QString();
    const QString name = file.fileName();
    file.close();
    return name;
}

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

    const QString finalName = fileName(day);
    const QString reserved = reserveTemporaryName(folder, finalName);
    if (reserved.isEmpty()) return Result::CopyFailed;
    TemporaryCopy copy(reserved);

    if (!copier_(source_, copy.path(), password_)) return Result::CopyFailed;
    if (!isSound(copy.path(), password_)) return Result::CheckFailed;

    // rename() replaces the day's earlier copy in one step.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(copy.path()).toStdString(),
                            QFile::encodeName(QDir(folder).filePath(finalName)).toStdString(), error);
    if (error) return Result::PlaceFailed;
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
    try {
        auto copy = db::Database::open(path, password);
        return copy->scalar(QStringLiteral("PRAGMA quick_check")).toString() == QLatin1String("ok");
    } catch (const db::DbError&) {
        return false;
    }
}

} // namespace kv
