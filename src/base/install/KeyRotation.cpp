#include "base/install/KeyRotation.h"

#include "base/db/Database.h"
#include "base/files/DailyBackup.h"
#include "base/files/SafeFiles.h"
#include "base/install/RunLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace kv {

namespace {

// The data under the new key is written here, beside Veri.mdb, so the rename stays on one disk.
const QString freshName = QStringLiteral(".Veri.mdb.yenianahtar.tmp");

bool opensWith(const QString& path, const QString& key)
{
    try {
        db::Database::open(path, key);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

void removeWithJournal(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// Row counts of every table of the main file.
QMap<QString, qint64> rowCounts(db::Database& db)
{
    QStringList tables;
    {
        db::Statement st(db, QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' ORDER BY name"));
        while (st.step()) tables << st.value(0).toString();
    }
    QMap<QString, qint64> counts;
    for (const QString& table : tables)
        counts[table] = db.scalar(QStringLiteral("SELECT count(*) FROM main.\"%1\"")
                                          .arg(QString(table).remove(QLatin1Char('"'))))
                                .toLongLong();
    return counts;
}

// The copy under the new key opens with it, passes SQLite's check and holds as many rows in
// every table as the file it was made from.
bool sameData(const QString& copyPath, const QString& key, const QMap<QString, qint64>& expected)
{
    try {
        auto copy = db::Database::open(copyPath, key);
        if (copy->scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) return false;
        return rowCounts(*copy) == expected;
    } catch (const db::DbError&) {
        return false;
    }
}

// An empty, owner-only file for SQLite to fill (the connection may not create files).
bool createEmpty(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.close();
    return files::makeOwnerOnly(path);
}

qint64 dataVersion(db::Database& db)
{
    return db.scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
}

} // namespace

std::unique_ptr<db::Database> openWithInstallationKeys(const QString& path, const InstallSettings& settings)
{
    try {
        return db::Database::open(path, settings.databasePassword());
    } catch (const db::DbError& e) {
        // A locked or read-only file is no sign of the wrong key.
        const QString pending = settings.pendingPassword();
        if (pending.isEmpty() || pending == settings.databasePassword() || e.reason() == db::DbError::Reason::Busy ||
            e.reason() == db::DbError::Reason::ReadOnly)
            throw;
    }
    // Only a move to a new key stopped between its last two steps leaves the file so.
    return db::Database::open(path, settings.pendingPassword());
}

KeyRotation::KeyRotation(QString programDir, QDate today) : programDir_(std::move(programDir)), today_(today) { }

QString KeyRotation::file(const QString& name) const
{
    return QDir(programDir_).filePath(name);
}

durable::Moved KeyRotation::move(const QString& from, const QString& to) const
{
    return mover_ ? mover_(from, to) : files::replace(from, to);
}

QString KeyRotation::message(Outcome outcome)
{
    if (outcome != Outcome::Unfinished) return QString();
    return QStringLiteral(
            "Veri dosyası yeni anahtarına taşındı, ancak diskin bu değişikliği kaydettiği doğrulanamadı.\n"
            "Verileriniz güvende: karvola.ini dosyası iki anahtarı da saklıyor ve taşıma Karvola'nın bir sonraki "
            "açılışında tamamlanacak. Karvola'yı kapatıp yeniden açın; bu uyarı yine görünürse diskinizi kontrol "
            "ettirin ve bir yedek alın.");
}

QString KeyRotation::backupName(const QDate& day)
{
    return QStringLiteral("Veri_eski_anahtar_%1.mdb").arg(day.toString(QStringLiteral("dd.MM.yyyy")));
}

bool KeyRotation::due() const
{
    if (!QFileInfo(file(QString::fromLatin1(DataFileName))).isFile()) return false;
    const InstallSettings settings = InstallSettings::load(programDir_);
    const QString pending = settings.pendingPassword();
    return settings.usesDefaultKey() || (!pending.isEmpty() && pending != settings.databasePassword());
}

KeyRotation::Outcome KeyRotation::run()
{
    const RunLock lock(programDir_);
    return run(lock);
}

KeyRotation::Outcome KeyRotation::run(const RunLock& held)
{
    // Without the lock another karvola may have the file open; a lock of another folder
    // says nothing about this one.
    if (!held.held() || QFileInfo(held.programDir()).canonicalFilePath() != QFileInfo(programDir_).canonicalFilePath())
        return Outcome::InUse;
    return moveOrFinish();
}

KeyRotation::Outcome KeyRotation::moveOrFinish()
{
    const QString data = file(QString::fromLatin1(DataFileName));
    const QString ini = file(QString::fromLatin1(InstallSettings::FileName));
    // Files from before this version were readable by every user of the machine.
    for (const QString& path : {ini, data, data + QStringLiteral("-journal")})
        if (QFileInfo::exists(path)) files::makeOwnerOnly(path);
    if (!QFileInfo(data).isFile()) return Outcome::NotNeeded;

    const InstallSettings settings = InstallSettings::load(programDir_);
    const QString current = settings.databasePassword();
    const QString pending = settings.pendingPassword();
    if (!pending.isEmpty() && pending != current) {
        // An earlier start stopped half-way: the file tells how far it got. The old key goes
        // only once the rename is surely on the disk; a power cut could still undo it before.
        if (opensWith(data, pending))
            return files::syncFolder(programDir_) && InstallSettings::storeKeys(ini, pending, QString())
                           ? Outcome::Finished
                           : Outcome::Skipped;
        return rotate(current, pending);
    }
    if (!settings.usesDefaultKey()) return Outcome::NotNeeded;
    return rotate(current, InstallSettings::newKey());
}

KeyRotation::Outcome KeyRotation::rotate(const QString& oldKey, const QString& newKey)
{
    const QString data = file(QString::fromLatin1(DataFileName));
    const QString ini = file(QString::fromLatin1(InstallSettings::FileName));
    const QString fresh = file(freshName);
    const QString backup = file(backupName(today_));
    const QString backupTemp = file(QLatin1Char('.') + backupName(today_) + QStringLiteral(".tmp"));
    removeWithJournal(fresh);
    removeWithJournal(backupTemp);

    std::unique_ptr<db::Database> source;
    try {
        source = db::Database::open(data, oldKey);
    } catch (const db::DbError&) {
        return Outcome::Skipped; // start-up tells the user about a file it cannot open
    }

    // Gives up a step that failed: the file stays on its key, the next start tries again.
    const auto giveUp = [&](bool keysStored) {
        if (source && source->inTransaction()) {
            try {
                source->exec(QStringLiteral("ROLLBACK"));
            } catch (const db::DbError&) {
            }
        }
        source.reset();
        removeWithJournal(fresh);
        removeWithJournal(backupTemp);
        if (keysStored) InstallSettings::storeKeys(ini, oldKey, QString());
        return Outcome::Skipped;
    };

    // 1. A checked copy of the file as it is, under its old key.
    if (!createEmpty(backupTemp) || !DailyBackup::onlineCopy(*source, backupTemp, oldKey) ||
        !DailyBackup::isSound(backupTemp, oldKey) || !files::syncFile(backupTemp) ||
        move(backupTemp, backup) != durable::Moved::Durable)
        return giveUp(false);
    if (stopped(Step::BackupPlaced)) return Outcome::Stopped;

    // 2. The new key waits in the settings file.
    if (!InstallSettings::storeKeys(ini, oldKey, newKey)) return giveUp(false);
    if (stopped(Step::PendingStored)) return Outcome::Stopped;

    durable::Moved placed = durable::Moved::No;
    try {
        // 3. The data under the new key, in a file of its own.
        if (!createEmpty(fresh)) return giveUp(true);
        source->exec(QStringLiteral("ATTACH DATABASE :file AS rekeyed KEY :key"),
                     {{QStringLiteral("file"), fresh}, {QStringLiteral("key"), newKey}});
        source->exec(QStringLiteral("BEGIN IMMEDIATE"));
        const qint64 version = dataVersion(*source);
        const QMap<QString, qint64> expected = rowCounts(*source);
        source->scalar(QStringLiteral("SELECT sqlcipher_export('rekeyed')"));
        source->exec(QStringLiteral("COMMIT"));
        source->exec(QStringLiteral("DETACH DATABASE rekeyed"));
        if (!sameData(fresh, newKey, expected) || !files::syncFile(fresh)) return giveUp(true);
        if (stopped(Step::CopyChecked)) return Outcome::Stopped;

        // 4. Under a write lock, and only when nobody wrote since the copy, the new file
        // takes the old one's place.
        source->exec(QStringLiteral("BEGIN IMMEDIATE"));
        if (dataVersion(*source) != version) return giveUp(true);
        placed = move(fresh, data);
        if (placed == durable::Moved::No) return giveUp(true);
    } catch (const db::DbError&) {
        return giveUp(true);
    }
    // The lock was on the file that is no longer Veri.mdb; its rollback cannot fail the move.
    try {
        source->exec(QStringLiteral("ROLLBACK"));
    } catch (const db::DbError&) {
    }
    source.reset();
    if (stopped(Step::FilePlaced)) return Outcome::Stopped;
    // Renamed, but a power cut may still bring back the old file: both keys stay written down.
    if (placed == durable::Moved::NotDurable) return Outcome::Unfinished;

    // 5. The new key becomes the installation's. Should this fail, the file still opens
    // with the pending key and the next start tries again.
    InstallSettings::storeKeys(ini, newKey, QString());
    return Outcome::Rotated;
}

} // namespace kv
