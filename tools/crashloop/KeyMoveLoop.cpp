#include "KeyMoveLoop.h"

#include "QuietPlatform.h"
#include "base/db/Database.h"
#include "base/install/InstallSettings.h"
#include "base/install/KeyRotation.h"
#include "base/install/RunLock.h"
#include "core/startup/Startup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <random>

#include <csignal>
#include <sys/stat.h>

namespace kv::crashloop {

namespace {

const QString defaultKey = QString::fromLatin1(InstallSettings::DefaultPassword);
const QString dataName = QString::fromLatin1(KeyRotation::DataFileName);
const QString iniName = QString::fromLatin1(InstallSettings::FileName);
const QDate moveDay(2026, 12, 16);

// A data file of an earlier version: the default key, some weight for the move to copy, and
// the rows the worker writes counted in tblmusteri.
bool resetFolder(const QString& folder)
{
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (name != QLatin1String(RunLock::FileName)) QFile::remove(dir.filePath(name));
    const QString data = dir.filePath(dataName);
    if (!QFile::copy(QStringLiteral(KARVOLA_EMPTY_DB), data)) return false;
    QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner);
    if (!InstallSettings::storeKeys(dir.filePath(iniName), defaultKey, QString())) return false;
    try {
        auto db = db::Database::open(data, defaultKey);
        db->exec(QStringLiteral("CREATE TABLE dolgu(x BLOB)"));
        db->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                "INSERT INTO dolgu SELECT randomblob(1000) FROM n"));
    } catch (const db::DbError&) {
        return false;
    }
    return true;
}

// Every file of the folder as the disk has it: name, file, size, time and content.
QStringList snapshot(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        struct stat st { };
        if (::stat(QFile::encodeName(dir.filePath(name)).constData(), &st) != 0) continue;
        QFile file(dir.filePath(name));
        QByteArray hash;
        if (file.open(QIODevice::ReadOnly)) hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        files << QStringLiteral("%1 %2 %3 %4.%5 %6 %7")
                         .arg(name)
                         .arg(st.st_ino)
                         .arg(st.st_size)
                         .arg(st.st_mtim.tv_sec)
                         .arg(st.st_mtim.tv_nsec)
                         .arg(st.st_mode, 0, 8)
                         .arg(QString::fromLatin1(hash.toHex()));
    }
    return files;
}

// The customers' count when the data file opens with a key karvola.ini names and is sound;
// -1 when it does not.
qint64 rowsWithNamedKeys(const QString& folder)
{
    try {
        auto db = openWithInstallationKeys(QDir(folder).filePath(dataName), InstallSettings::load(folder));
        if (db->scalar(QStringLiteral("PRAGMA quick_check")).toString() != QLatin1String("ok")) return -1;
        return db->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toLongLong();
    } catch (const db::DbError&) {
        return -1;
    }
}

} // namespace

int keyMoveWork(const QString& folder, unsigned seed)
{
    std::mt19937 random(seed);
    const RunLock lock(folder);
    if (!lock.held()) return 3;
    KeyRotation move(folder, moveDay);
    // A loaded disk: each step of the move takes a while, so many kills fall inside it.
    move.stopAt([&random](KeyRotation::Step) {
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 120)(random));
        return false;
    });
    move.run(lock);
    // The run goes on, writing with the keys it finds, under the same lock.
    try {
        auto db = openWithInstallationKeys(QDir(folder).filePath(dataName), InstallSettings::load(folder));
        for (int i = 0;; ++i) {
            db->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES (:a)"),
                     {{QStringLiteral("a"), QStringLiteral("ÇALIŞAN %1").arg(i)}});
            QThread::msleep(std::uniform_int_distribution<unsigned>(0, 20)(random));
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "worker: %s\n", qPrintable(e.message()));
        return 1;
    }
}

int keyMoveLoop(const QString& program, int kills, QString folder)
{
    QTemporaryDir temporary;
    if (folder.isEmpty()) folder = temporary.path();
    QDir().mkpath(folder);
    if (!resetFolder(folder)) {
        std::fprintf(stderr, "cannot prepare %s\n", qPrintable(folder));
        return 2;
    }
    std::mt19937 random(std::random_device {}());
    int broken = 0, secondWhileHeld = 0, secondTookOver = 0, duringMove = 0, finishedNext = 0;
    qint64 rows = rowsWithNamedKeys(folder);
    for (int kill = 1; kill <= kills; ++kill) {
        QStringList faults;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("keymove-work"), folder, QString::number(random())});
        if (!child.waitForStarted()) {
            std::fprintf(stderr, "cannot start the worker\n");
            return 2;
        }
        const auto pid = static_cast<pid_t>(child.processId());
        std::uniform_int_distribution<unsigned> pause(0, 700);
        QThread::msleep(pause(random));

        // The second start, with the worker frozen where it is.
        ::kill(pid, SIGSTOP);
        const bool workerHolds = RunLock(folder).outcome() == RunLock::Outcome::HeldElsewhere;
        const bool moving = InstallSettings::load(folder).pendingPassword().size() > 0;
        const QStringList before = snapshot(folder);
        {
            QuietPlatform quiet;
            Startup second(folder, quiet.platform());
            const bool opened = second.connectWithKeyMove();
            if (workerHolds) {
                ++secondWhileHeld;
                duringMove += moving ? 1 : 0;
                if (opened) faults << QStringLiteral("the second start opened a file another run holds");
                if (snapshot(folder) != before) faults << QStringLiteral("the second start touched a file");
            } else {
                ++secondTookOver; // the worker had not taken the lock yet: this start is the run
            }
        }
        ::kill(pid, SIGCONT);
        QThread::msleep(pause(random));
        child.kill(); // SIGKILL
        child.waitForFinished(-1);

        // What the next start finds: a sound file under a key karvola.ini names, every row kept.
        const qint64 found = rowsWithNamedKeys(folder);
        if (found < 0)
            faults << QStringLiteral("Veri.mdb does not open with a key of karvola.ini");
        else if (found < rows)
            faults << QStringLiteral("rows lost: %1 of %2").arg(found).arg(rows);
        // The next start finishes what was left.
        const KeyRotation::Outcome next = KeyRotation(folder, moveDay).run();
        if (next == KeyRotation::Outcome::Finished || next == KeyRotation::Outcome::Rotated) ++finishedNext;
        const InstallSettings settings = InstallSettings::load(folder);
        const qint64 after = rowsWithNamedKeys(folder);
        if (after < 0) faults << QStringLiteral("Veri.mdb does not open after the next start");
        if (settings.usesDefaultKey() || !settings.pendingPassword().isEmpty())
            faults << QStringLiteral("the next start did not finish the move");
        rows = std::max(rows, after);

        if (!faults.isEmpty()) {
            ++broken;
            std::printf("kill %d: %s\n", kill, qPrintable(faults.join(QStringLiteral("; "))));
        }
        // Back to a file on the default key for the next round.
        if (faults.isEmpty()) {
            if (!resetFolder(folder)) return 2;
            rows = rowsWithNamedKeys(folder);
        }
        if (kill % 25 == 0) std::printf("%d kills, %d with faults so far\n", kill, broken);
        std::fflush(stdout);
    }
    std::printf("key move kills: %d\nsecond starts while the worker held the lock: %d (during the move: %d)\n"
                "second starts before the worker took the lock (that start ran the move): %d\n"
                "moves finished or made by the next start: %d\nkills with a fault: %d\n",
                kills, secondWhileHeld, duringMove, secondTookOver, finishedNext, broken);
    return broken == 0 ? 0 : 1;
}

} // namespace kv::crashloop
