/*
 * Two kill loops, one for restoring a data file from a backup and one for swapping program files.
 * Each loop prepares a folder, then starts the program again and again as a worker that repeats
 * the operation without end, slowed at its steps, and kills it after a random pause. It then runs
 * the recovery of a next start in its own process and checks what is on disk. The folder is the
 * only thing worker and loop share, and it is not reset between kills, so each round begins with
 * what the last recovery left. Both loops return 0 without faults, 1 with some and 2 when they
 * cannot go on.
 */
#include "SwapLoops.h"

#include "backup/Restore.h"
#include "backup/Startup.h"
#include "backup/platform/QtServices.h"
#include "durable/InterruptedRestore.h"
#include "update/FileSwap.h"
#include "update/Signing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <random>

#include <sqlite3.h>

namespace kv::crashloop {

namespace {

// The same key goes into the settings file and into each data file made here, and query() reads
// with it; a file under another key would count as unsound.
const QString key = QStringLiteral("crashloop-anahtar");
const QStringList backups = {QStringLiteral("A"), QStringLiteral("B")};
// updateWork() reads the current version from the first of these.
const QStringList programFiles = {QStringLiteral("karvola"), QStringLiteral("saklavan"), QStringLiteral("back.jpg")};

// saklavan's services for a run nobody watches: every question answered Yes.
class YesMessages final : public sk::MessageService {
public:
    using sk::MessageService::show;
    sk::MsgAnswer show(const QString&, const QString&, sk::MsgIcon, sk::MsgButtons buttons, sk::MsgAnswer) override
    {
        return buttons == sk::MsgButtons::Ok ? sk::MsgAnswer::Ok : sk::MsgAnswer::Yes;
    }
};
class NoDialogs final : public sk::FileDialogs {
public:
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
};
class NoModal final : public sk::ModalPresenter {
public:
    int exec(QDialog&) override { return 0; }
};
class NoSecrets final : public sk::SecretPrompt {
public:
    bool ask(const QString&, const QString&, QString&) override { return false; }
};
class NoPlaces final : public sk::TemporaryPlaces {
public:
    void remember(const QString&, bool) override { }
};

// Only the people's side is replaced: the clock and the file mover are the system ones, so files
// are really moved. services comes last because members are built in order of declaration and it
// is given the ones above.
struct QuietServices {
    YesMessages messages;
    NoDialogs dialogs;
    sk::SystemClock clock;
    NoModal modal;
    sk::SystemFileMover mover;
    NoSecrets secrets;
    NoPlaces places;
    sk::Services services {messages, dialogs, clock, modal, mover, secrets, places};
};

// One statement on a data file keyed with the loop's key; the first value as text, or empty.
QString query(const QString& path, const QString& sql)
{
    // A missing file, a wrong key and a damaged file all give an empty result, which matches no
    // marker. The open is read-write, so SQLite can roll back a hot journal when it first reads.
    if (!QFileInfo(path).isFile()) return {};
    sqlite3* db = nullptr;
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const QByteArray k = key.toUtf8();
        // The key must be set before the first statement. A wrong one shows only when the file is
        // read, at prepare or step.
        sqlite3_key(db, k.constData(), static_cast<int>(k.size()));
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        // An unfinalized statement would make sqlite3_close() refuse and leave the file open.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return result;
}

// Makes a file whose only user is the marker, with 2000 rows of 1000 random bytes, about 2 MB, to
// give a copy something to do. An existing file is removed first, since CREATE TABLE would fail on
// it.
bool makeDataFile(const QString& path, const QString& marker)
{
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK) return false;
    const QByteArray k = key.toUtf8();
    sqlite3_key(db, k.constData(), static_cast<int>(k.size()));
    const QByteArray sql =
            QStringLiteral("CREATE TABLE tbluser(User TEXT, Versiyon INTEGER);"
                           "CREATE TABLE dolgu(x BLOB);"
                           "INSERT INTO tbluser VALUES ('%1', 1925);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO dolgu SELECT randomblob(1000) FROM n;")
                    .arg(marker)
                    .toUtf8();
    const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

QString backupPath(const QString& folder, const QString& marker)
{
    return QDir(folder).filePath(QStringLiteral("yedek-%1.mdb").arg(marker));
}

// Kills the worker started with these arguments at a random moment; false when it cannot start.
bool runAndKill(const QString& program, const QStringList& arguments, std::mt19937& random)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    if (!child.waitForStarted()) return false;
    // The pause counts from the start of the process, so a kill can also fall before the worker's
    // first step or between two rounds.
    QThread::msleep(std::uniform_int_distribution<unsigned>(20, 600)(random));
    child.kill(); // SIGKILL
    // Waits without a limit: the worker must be gone before the caller looks at the folder, or it
    // could still be changing files.
    child.waitForFinished(-1);
    return true;
}

// A file that cannot be opened reads as empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

// Never returns: it restores A, B, A and so on until it is killed. Alternating makes each
// completed restore change the marker in the data file.
int restoreWork(const QString& folder, unsigned seed)
{
    std::mt19937 random(seed);
    QuietServices quiet;
    sk::Restore restore(sk::ProgramFolder(folder), quiet.services);
    // The slow system calls of a loaded disk, at each step of the swap: long enough that many
    // kills fall inside it rather than in the copy before it.
    restore.stopAt([&random](sk::RestoreSwap::Step) {
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 150)(random));
        return false;
    });
    for (int round = 0;; ++round) restore.run(backupPath(folder, backups[round % 2]));
}

int restoreLoop(const QString& program, int kills, QString folder)
{
    QTemporaryDir temporary;
    if (folder.isEmpty()) folder = temporary.path();
    QDir().mkpath(folder);
    const sk::ProgramFolder home(folder);
    // Leftovers of an earlier run in a folder given by the caller. SQLite could play an old
    // journal back into the new data file, and an old pending restore would be counted in the
    // first round.
    QFile::remove(home.dataFile() + QStringLiteral("-journal"));
    QFile::remove(home.file(durable::pendingRestoreName));
    if (!writeAll(home.settingsFile(), ("[Veritabani]\nParola=" + key + "\n").toUtf8()) ||
        !makeDataFile(home.dataFile(), QStringLiteral("İLK")) ||
        !makeDataFile(backupPath(folder, backups[0]), backups[0]) ||
        !makeDataFile(backupPath(folder, backups[1]), backups[1])) {
        std::fprintf(stderr, "cannot prepare %s\n", qPrintable(folder));
        return 2;
    }
    std::mt19937 random(std::random_device {}());
    int broken = 0, interrupted = 0, finished = 0;
    // The first marker can be found only until a restore has been placed; after that the data file
    // holds A or B.
    const QStringList markers = {QStringLiteral("İLK"), backups[0], backups[1]};
    for (int kill = 1; kill <= kills; ++kill) {
        if (!runAndKill(program, {QStringLiteral("restore-work"), folder, QString::number(random())}, random)) {
            std::fprintf(stderr, "cannot start the worker\n");
            return 2;
        }
        QStringList faults;
        // What the next start finds, before it does anything: a sound data file.
        const QString before = query(home.dataFile(), QStringLiteral("SELECT User FROM tbluser"));
        if (!markers.contains(before)) faults << QStringLiteral("no sound Veri.mdb after the kill");
        // Noted before the recovery below, which is expected to clear it; afterwards nothing would
        // tell that this kill left a restore waiting.
        const bool pending = QFileInfo::exists(home.file(durable::pendingRestoreName));
        // saklavan's next start: its clean-up, then the interrupted restore is finished.
        QuietServices quiet;
        sk::removeOwnLeftovers(home, sk::RememberedPlaces(QString()), QDateTime::currentDateTime().addSecs(1));
        sk::Restore(home, quiet.services).resumeInterrupted();
        if (pending) {
            ++interrupted;
            if (QFileInfo::exists(home.file(durable::pendingRestoreName)))
                faults << QStringLiteral("the interrupted restore was not finished");
            else
                ++finished;
        }
        const QString after = query(home.dataFile(), QStringLiteral("SELECT User FROM tbluser"));
        // The marker proves only that one small table can be read, so quick_check goes over the
        // rest of the file.
        if (!markers.contains(after) ||
            query(home.dataFile(), QStringLiteral("PRAGMA quick_check")) != QLatin1String("ok"))
            faults << QStringLiteral("no sound Veri.mdb after the next start");
        // Example: the kill leaves a pending restore while the data file still holds the first
        // marker. Once finished, the file must hold A or B; the first marker would mean that the
        // pending file went away without its restore being placed.
        if (pending && !backups.contains(after)) faults << QStringLiteral("the finished restore is not a backup");
        if (!faults.isEmpty()) {
            // Counts kills, not faults: a round with three faults adds one and prints them on one
            // line.
            ++broken;
            std::printf("kill %d: %s\n", kill, qPrintable(faults.join(QStringLiteral("; "))));
        }
        if (kill % 25 == 0) std::printf("%d kills, %d with faults so far\n", kill, broken);
        std::fflush(stdout);
    }
    std::printf("restore kills: %d\nkilled with a restore waiting to be placed: %d\n"
                "finished at the next start: %d\nkills that left no sound data file or an unfinished restore: %d\n",
                kills, interrupted, finished, broken);
    return broken == 0 ? 0 : 1;
}

// Installs one version after another until it is killed, or ends with 2 when a new file cannot be
// written and 1 when a swap fails.
int updateWork(const QString& folder, unsigned seed)
{
    std::mt19937 random(seed);
    // Goes on from the version on disk: "karvola 7 xxx" splits into name, 7 and filler, so the
    // next swap brings 8. Old and new files therefore differ in number, which the loop's check for
    // mixed versions needs.
    int version = readAll(QDir(folder).filePath(programFiles[0])).split(' ').value(1).toInt();
    upd::FileSwap swap(folder, QStringLiteral("karvola"));
    swap.stopAt([&random](upd::FileSwap::Step, const QString&) {
        QThread::msleep(std::uniform_int_distribution<unsigned>(0, 40)(random));
        return false;
    });
    for (;;) {
        ++version;
        QList<upd::FileSwap::File> files;
        for (const QString& name : programFiles) {
            // The filler has no spaces, so the version stays the second field. Its random length
            // gives the files a different size in each round.
            const QByteArray bytes = name.toUtf8() + ' ' + QByteArray::number(version) + ' ' +
                                     QByteArray(std::uniform_int_distribution<int>(1000, 200000)(random), 'x');
            const QString waiting = QDir(folder).filePath(upd::FileSwap::temporaryName(name));
            QFile file(waiting);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return 2;
            // Closing writes out what QFile still buffers, so the whole file is in place under its
            // temporary name before swap() is called.
            file.close();
            // The hash is taken from the bytes in memory, not from the file just written.
            files << upd::FileSwap::File {
                    name, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())};
        }
        if (!swap.swap(files)) return 1;
    }
}

int updateLoop(const QString& program, int kills, QString folder)
{
    QTemporaryDir temporary;
    if (folder.isEmpty()) folder = temporary.path();
    QDir().mkpath(folder);
    const QDir home(folder);
    // All files start at version 0, so the first worker installs version 1.
    for (const QString& name : programFiles)
        if (!writeAll(home.filePath(name), name.toUtf8() + " 0 ilk")) return 2;
    std::mt19937 random(std::random_device {}());
    int broken = 0, settled = 0, finished = 0, mixedBefore = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        if (!runAndKill(program, {QStringLiteral("update-work"), folder, QString::number(random())}, random)) {
            std::fprintf(stderr, "cannot start the worker\n");
            return 2;
        }
        // The set of distinct versions: one entry when the files agree. Files at 8, 8 and 7 give
        // two, and so does one missing file beside two of version 8, as it reads as empty.
        const auto versionsNow = [&] {
            QSet<QByteArray> versions;
            for (const QString& name : programFiles) versions << readAll(home.filePath(name)).split(' ').value(1);
            return versions;
        };
        // Counted but no fault: a kill between two files of a swap leaves a mixture, and only the
        // recovery below has to end it.
        if (versionsNow().size() != 1) ++mixedBefore;
        // The next start of either program.
        const upd::FileSwap::Recovery recovery = upd::FileSwap::recover(folder);
        // Anything but Nothing counts as settled, and Finished is counted again by itself. The
        // difference is printed as rolled back: 40 settled and 30 finished make 10.
        if (recovery != upd::FileSwap::Recovery::Nothing) ++settled;
        if (recovery == upd::FileSwap::Recovery::Finished) ++finished;
        QStringList faults;
        if (versionsNow().size() != 1) faults << QStringLiteral("program files of different versions");
        // The name must be the one updateWork() gives its FileSwap, or this would look for a
        // journal that is never written.
        if (QFileInfo::exists(home.filePath(upd::FileSwap::journalName(QStringLiteral("karvola")))))
            faults << QStringLiteral("journal left");
        if (!faults.isEmpty()) {
            ++broken;
            std::printf("kill %d: %s\n", kill, qPrintable(faults.join(QStringLiteral("; "))));
        }
        if (kill % 25 == 0) std::printf("%d kills, %d with faults so far\n", kill, broken);
        std::fflush(stdout);
    }
    std::printf("update kills: %d\nkilled inside a swap (journal found): %d\n"
                "left mixed versions until the next start: %d\nfinished: %d, rolled back: %d\n"
                "kills that left program files of mixed versions after the next start: %d\n",
                kills, settled, mixedBefore, finished, settled - finished, broken);
    return broken == 0 ? 0 : 1;
}

} // namespace kv::crashloop
