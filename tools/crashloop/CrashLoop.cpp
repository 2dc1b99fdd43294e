// The kill -9 loop. Writes through the program's own classes in a child process on a copy of
// the empty data file, kills it with SIGKILL at a random moment, then checks every invariant
// of the books as the next start would find them; again and again. Not a test of the suite:
// it takes minutes. Run it by hand:
//
//     build/bin/karvola_crashloop run 200 [folder]
//
// It prints one line per kill with a fault and a summary, and ends with 1 when any kill left
// the books broken. "restore" and "update" run the same loop over saklavan's restore and the
// update's swap of program files (see SwapLoops.h); "keymove" the move of the data file to a
// key of its own with a second start beside it (see KeyMoveLoop.h); "closecopy" the close-time
// copy and the start check beside a writing program (see CloseCopyLoop.h).
#include "CloseCopyLoop.h"
#include "Invariants.h"
#include "KeyMoveLoop.h"
#include "SwapLoops.h"
#include "Workload.h"
#include "base/db/Database.h"
#include "base/install/InstallSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <random>

using namespace kv::crashloop;

namespace {

const QString password = QString::fromLatin1(kv::InstallSettings::DefaultPassword);

int usage()
{
    std::fprintf(stderr, "usage: karvola_crashloop run <kills> [folder] | work <data file> <seed> | check <data file>\n"
                         "       karvola_crashloop restore <kills> [folder] | update <kills> [folder]\n"
                         "       karvola_crashloop keymove <kills> [folder] | closecopy <kills> [folder]\n");
    return 2;
}

int run(int kills, QString folder)
{
    QTemporaryDir temporary;
    if (folder.isEmpty()) folder = temporary.path();
    QDir().mkpath(folder);
    const QString dataFile = QDir(folder).filePath(QStringLiteral("Veri.mdb"));
    QFile::remove(dataFile);
    QFile::remove(dataFile + QStringLiteral("-journal"));
    if (!QFile::copy(QStringLiteral(KARVOLA_EMPTY_DB), dataFile)) {
        std::fprintf(stderr, "cannot copy %s\n", KARVOLA_EMPTY_DB);
        return 2;
    }
    QFile::setPermissions(dataFile, QFile::ReadOwner | QFile::WriteOwner);
    prepareBooks(dataFile, password);

    std::mt19937 random(std::random_device {}());
    int broken = 0, hot = 0, flagged = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("work"), dataFile, QString::number(random())});
        if (!child.waitForStarted()) {
            std::fprintf(stderr, "cannot start the worker\n");
            return 2;
        }
        // Past the worker's own start (the key derivation) most of the time, sometimes not.
        QThread::msleep(std::uniform_int_distribution<unsigned>(50, 900)(random));
        child.kill(); // SIGKILL
        child.waitForFinished(-1);

        const Findings f = checkBooks(dataFile, password);
        hot += f.hotJournal ? 1 : 0;
        flagged += f.flaggedCustomers;
        if (!f.faults.isEmpty()) {
            ++broken;
            std::printf("kill %d: %s\n", kill, qPrintable(f.faults.join(QStringLiteral("; "))));
            QFile::copy(dataFile, QDir(folder).filePath(QStringLiteral("broken-%1.mdb").arg(kill)));
        }
        if (kill % 25 == 0) std::printf("%d kills, %d with broken books so far\n", kill, broken);
        std::fflush(stdout);
    }
    auto db = kv::db::Database::open(dataFile, password);
    std::printf("kills: %d\nkilled inside a transaction (hot journal found): %d\n"
                "customers left flagged for recompute: %d\nkills that left broken books: %d\n"
                "rows at the end: %lld account, %lld line items, %lld cash\n",
                kills, hot, flagged, broken, db->scalar(QStringLiteral("SELECT count(*) FROM tblislem")).toLongLong(),
                db->scalar(QStringLiteral("SELECT count(*) FROM tblislemdetay")).toLongLong(),
                db->scalar(QStringLiteral("SELECT count(*) FROM tblkasa")).toLongLong());
    return broken == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 2 && args[0] == QLatin1String("run"))
        return run(args[1].toInt(), args.size() > 2 ? args[2] : QString());
    if (args.size() == 3 && args[0] == QLatin1String("work")) return work(args[1], password, args[2].toUInt());
    const QString self = QCoreApplication::applicationFilePath();
    if (args.size() >= 2 && args[0] == QLatin1String("restore"))
        return restoreLoop(self, args[1].toInt(), args.size() > 2 ? args[2] : QString());
    if (args.size() >= 2 && args[0] == QLatin1String("update"))
        return updateLoop(self, args[1].toInt(), args.size() > 2 ? args[2] : QString());
    if (args.size() >= 2 && args[0] == QLatin1String("keymove"))
        return keyMoveLoop(self, args[1].toInt(), args.size() > 2 ? args[2] : QString());
    if (args.size() == 3 && args[0] == QLatin1String("keymove-work")) return keyMoveWork(args[1], args[2].toUInt());
    if (args.size() >= 2 && args[0] == QLatin1String("closecopy"))
        return closeCopyLoop(self, args[1].toInt(), args.size() > 2 ? args[2] : QString());
    if (args.size() == 3 && args[0] == QLatin1String("closecopy-work")) return closeCopyWork(args[1], args[2].toUInt());
    if (args.size() == 3 && args[0] == QLatin1String("restore-work")) return restoreWork(args[1], args[2].toUInt());
    if (args.size() == 3 && args[0] == QLatin1String("update-work")) return updateWork(args[1], args[2].toUInt());
    if (args.size() == 2 && args[0] == QLatin1String("check")) {
        const Findings f = checkBooks(args[1], password);
        for (const QString& fault : f.faults) std::printf("%s\n", qPrintable(fault));
        return f.faults.isEmpty() ? 0 : 1;
    }
    return usage();
}
