/*
 * Kills a worker process again and again while it writes the books, copies them and checks them,
 * and counts the kills that left a fault. closeCopyLoop prepares one data file, starts the program
 * with "closecopy-work" so that closeCopyWork runs in the child, and kills it after a random wait.
 * Parent and child share only the folder, the fixed day and the exit code damageFound. The data
 * file is carried from round to round, so each worker starts on what the last kill left.
 */
#include "CloseCopyLoop.h"

#include "Invariants.h"
#include "Workload.h"
#include "base/db/Database.h"
#include "base/db/FileCheck.h"
#include "base/files/DailyBackup.h"
#include "base/files/SafeFiles.h"
#include "base/install/InstallSettings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <random>
#include <thread>

#include <unistd.h>

namespace kv::crashloop {

namespace {

const QString password = QString::fromLatin1(InstallSettings::DefaultPassword);
// A fixed day gives each copy the same file name, so the parent can look for it without hearing
// from the worker, even when a run passes midnight.
const QDate day(2026, 12, 18);
// Differs from the 2 returned for a failed open, so the parent can tell a false alarm of the check
// from other endings.
constexpr int damageFound = 3;

// Worker and loop both derive their paths through these two helpers; a changed name must stay the
// same for both sides.
QString dataFileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Veri.mdb"));
}

QString backupsIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("Yedek"));
}

} // namespace

int closeCopyWork(const QString& folder, unsigned seed)
{
    const QString dataFile = dataFileIn(folder);
    // Open first, as a start does: a transaction the last kill cut off is rolled back.
    try {
        // The returned handle is dropped at once. The threads below start only after this open has
        // succeeded, so they do not meet the leftovers of the previous kill.
        db::Database::open(dataFile, password);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "open: %s\n", qPrintable(e.message()));
        return 2;
    }
    // The thread is detached, so it holds its own copy of the path. The stop flag stays false: no
    // check is cut short from here.
    std::thread check([dataFile] {
        const std::atomic<bool> stop {false};
        for (;;) {
            const db::FileCheck result = db::quickCheck(dataFile, password, &stop);
            // _exit ends the whole process from this thread without running destructors or waiting
            // for the writer, so the exit code reaches the parent while the other threads are
            // still busy.
            if (result.damaged()) {
                std::fprintf(stderr, "the start check called the file damaged: %s\n", qPrintable(result.detail));
                std::fflush(stderr);
                ::_exit(damageFound);
            }
        }
    });
    check.detach();
    // The handler sits inside the thread because an exception leaving a thread function would
    // terminate the process. After an error the copies stop, while the writing and the checking go
    // on.
    std::thread copies([dataFile, backups = backupsIn(folder)] {
        try {
            auto db = db::Database::open(dataFile, password);
            DailyBackup backup(*db, password);
            for (;;) {
                const DailyBackup::Result result = backup.write(backups, day);
                if (result != DailyBackup::Result::Written)
                    std::fprintf(stderr, "close-time copy: result %d\n", static_cast<int>(result));
            }
        } catch (const db::DbError& e) {
            std::fprintf(stderr, "copies: %s\n", qPrintable(e.message()));
        }
    });
    copies.detach();
    // The writing runs on the calling thread. The detached threads have no end of their own and go
    // down with the process.
    return work(dataFile, password, seed);
}

int closeCopyLoop(const QString& program, int kills, QString folder)
{
    QTemporaryDir temporary;
    if (folder.isEmpty()) folder = temporary.path();
    QDir().mkpath(backupsIn(folder));
    const QString dataFile = dataFileIn(folder);
    QFile::remove(dataFile);
    // A journal left from an earlier run belongs to the old file; SQLite could otherwise roll its
    // pages into the fresh copy.
    QFile::remove(dataFile + QStringLiteral("-journal"));
    // QFile::copy does not overwrite, so the old data file has to be gone by now.
    if (!QFile::copy(QStringLiteral(KARVOLA_EMPTY_DB), dataFile)) {
        std::fprintf(stderr, "cannot copy %s\n", KARVOLA_EMPTY_DB);
        return 2;
    }
    // The copy takes over the permissions of its source, which may be read-only; the worker needs
    // to write.
    QFile::setPermissions(dataFile, QFile::ReadOwner | QFile::WriteOwner);
    prepareBooks(dataFile, password);
    const QString dayFile = QDir(backupsIn(folder)).filePath(DailyBackup::fileName(day));

    std::mt19937 random(std::random_device {}());
    int broken = 0, copies = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(program, {QStringLiteral("closecopy-work"), folder, QString::number(random())});
        if (!child.waitForStarted()) {
            std::fprintf(stderr, "cannot start the worker\n");
            return 2;
        }
        QThread::msleep(std::uniform_int_distribution<unsigned>(50, 1500)(random));
        child.kill(); // SIGKILL
        // Waits without a limit: the checks below must not run while the worker can still write.
        child.waitForFinished(-1);

        QStringList faults = checkBooks(dataFile, password).faults;
        // A killed child counts as a crash exit, so the code is looked at only when the worker
        // ended by itself before the kill.
        if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == damageFound)
            faults << QStringLiteral("the start check called a sound file damaged");
        // No copy is not a fault, as the kill may fall before the first one is finished. The
        // counter tells in how many rounds the file was there, whichever round wrote it.
        if (QFile::exists(dayFile)) {
            ++copies;
            if (!db::quickCheck(dayFile, password).sound())
                faults << QStringLiteral("the day's copy does not open sound");
        }
        // What the next start clears away; nothing else may stand beside the day's copy.
        files::removeLeftovers(backupsIn(folder), QDateTime::currentDateTime().addSecs(1));
        // Hidden files are listed too, so a leftover whose name starts with a dot is also
        // reported.
        for (const QString& name : QDir(backupsIn(folder)).entryList(QDir::Files | QDir::Hidden))
            if (name != DailyBackup::fileName(day)) faults << QStringLiteral("left beside the copy: ") + name;
        if (!faults.isEmpty()) {
            ++broken;
            std::printf("kill %d: %s\n", kill, qPrintable(faults.join(QStringLiteral("; "))));
        }
        if (kill % 25 == 0) std::printf("%d kills, %d with faults so far\n", kill, broken);
        std::fflush(stdout);
    }
    std::printf("kills: %d\nkills after which a day's copy stood: %d\nkills that left a fault: %d\n", kills, copies,
                broken);
    return broken == 0 ? 0 : 1;
}

} // namespace kv::crashloop
