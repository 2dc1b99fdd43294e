#include "base/db/Database.h"
#include "base/files/DailyBackup.h"
#include "base/files/SafeFiles.h"
#include "base/schema/BooksCopy.h"

#include <QDir>
#include <QFile>

namespace kv {

DailyBackup::Result DailyBackup::writeSnapshot(const QString& folder, const QDate& day, const Progress& progress)
{
    // A temporary name the next start cleans away if the program is killed meanwhile.
    const QString reserved = files::reserveTemporary(folder);
    if (reserved.isEmpty()) return Result::CopyFailed;
    QFile::remove(reserved); // the copy makes its own file under the same name
    bool copied = false;
    try {
        auto copy = db::Database::create(reserved, password_);
        schema::BooksCopy(source_, *copy).run([&progress](qint64 done, qint64 total) {
            if (progress) progress(done, total);
        });
        copied = true;
    } catch (const db::DbError&) {
        copied = false;
    }
    if (!copied || !files::makeOwnerOnly(reserved) || !files::syncFile(reserved)) {
        QFile::remove(reserved);
        return Result::CopyFailed;
    }
    const QString dayFile = QDir(folder).filePath(fileName(day));
    if (files::replace(reserved, dayFile) == durable::Moved::No) {
        QFile::remove(reserved);
        return Result::PlaceFailed;
    }
    return Result::Written;
}

} // namespace kv
