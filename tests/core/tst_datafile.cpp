/*
 * Checks what a start of the program does with its data file: which files and permissions it
 * refuses and in what words, how it waits for locks and for other runs, which leftovers it clears,
 * and how the check for damage works beside a save. A test brings a TestFolder into the state it
 * is about and calls the start-up functions with a FakePlatform that has been told which message
 * to expect; problems() must then be empty. Several refusals also compare the file's bytes before
 * and after. Found damage is remembered for the whole process, so init forgets it before each
 * test.
 */
#include "base/db/FileCheck.h"
#include "base/db/LockWait.h"
#include "base/files/SafeFiles.h"
#include "core/startup/ClosingRunWait.h"
#include "core/startup/DataFileOpen.h"
#include "core/startup/FileHealth.h"
#include "support/DamagedFile.h"
#include "support/FakePlatform.h"
#include "support/InlineRunner.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;
using kv::test::damageInnerPage;
using kv::test::FakePlatform;
using kv::test::InlineRunner;
using kv::test::TestFolder;

namespace {

// Shared by the messages expected below. They are compared as whole texts, so a changed word in
// the program has to be changed here too.
const QString title = QStringLiteral("Önemli uyarı");
const QString untouched = QStringLiteral("Dosyaya dokunulmadı. Program kapanacaktır.");

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QCOMPARE leaves only this helper: the failure is recorded, and the calling test goes
// on.
void setMode(const QString& path, mode_t mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// File permissions do not hold for root, which the tests may run as: while this lives the
// process acts as an ordinary user. The folder and its files are opened to every user
// first; the test then takes away what it means to.
class AsOrdinaryUser {
public:
    explicit AsOrdinaryUser(const TestFolder& folder, const std::function<void()>& restrict)
    {
        // The order counts. Modes are changed while the process may still change them, restrict
        // then takes away what the test is about, and the user is switched last; after that, chmod
        // on files owned by root would be refused.
        setMode(folder.path(), 0777);
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
            setMode(folder.file(name), 0666);
        restrict();
        // Only root can become another user, and an ordinary user is bound by the modes already.
        // switched_ notes whether the change worked, so that the destructor undoes no more than
        // was done.
        if (geteuid() == 0) switched_ = ::seteuid(65534) == 0;
    }
    ~AsOrdinaryUser()
    {
        // Only the effective user was changed; the real one is still root, which lets the process
        // go back. The test needs this before it can set the folder's mode again.
        if (switched_) (void)::seteuid(0);
    }
    // With a copy, the first of the two to go would end the switch while the other still counted
    // on it.
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool switched_ = false;
};

void fillWithCustomers(db::Database& db, int count)
{
    // One transaction for all rows, as thousands of separate commits would each wait for the disk.
    // At 200 letters of address, 2000 customers come to at least 400,000 bytes, so the table
    // spreads over many pages.
    db::Transaction tx(db);
    for (int i = 0; i < count; ++i)
        db.exec(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi, Adres) VALUES (:a, 'YILMAZ', :adres)"),
                {{QStringLiteral("a"), QStringLiteral("MÜŞTERİ %1").arg(i)},
                 {QStringLiteral("adres"), QString(200, QLatin1Char('X'))}});
    tx.commit();
}

} // namespace

// A slot ending in _data supplies the rows for the test of the same name, which then runs once for
// each row.
class DataFileTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row. Without it, damage found by one test would still be
    // reported in soundFileLetsTheRunGoOn.
    void init() { FileHealth::forgetDamage(); }
    void filesTheRunCannotUseAreToldAndLeftAlone_data();
    void filesTheRunCannotUseAreToldAndLeftAlone();
    void permissionsTheRunNeeds_data();
    void permissionsTheRunNeeds();
    void aBrieflyLockedFileIsWaitedFor();
    void aFileThatStaysLockedIsInUse();
    void aSecondCopyOnTheSameFileEnds();
    void aRestartWaitsForTheEndingRun();
    void aStartWaitsForARunThatIsClosing();
    void leftoversOfKilledRunsAreRemoved();
    void quickCheckFindsADamagedInnerPage();
    void aSaveWaitsForABackgroundCheck();
    void aSaveGoesThroughWhileTheBackgroundCheckReads();
    void damageFoundAtStartIsToldAndEndsTheRun();
    void soundFileLetsTheRunGoOn();
    void threadRunnerHandsTheEndBackToTheWindowThread();
};

void DataFileTest::filesTheRunCannotUseAreToldAndLeftAlone_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    // Given only where the file surely holds no usable books. The third message leaves it out,
    // because there a wrong password may be the whole trouble.
    const QString restore =
            QStringLiteral("Son sağlam yedeği \"Yedekle & Geri Yükle\" programıyla (saklavan) geri yükleyin.\n");
    QTest::newRow("empty file") << 0
                                << QStringLiteral(
                                           "\"Veri.mdb\" veritabanı dosyası boş (0 bayt); içinde hiç kayıt yok.\n") +
                                           restore + untouched;
    QTest::newRow("a database without tbluser")
            << 1
            << QStringLiteral(
                       "\"Veri.mdb\" bu programın veritabanı değil ya da eksik: kullanıcı tablosu (tbluser) bulunamadı.\n") +
                       restore + untouched;
    QTest::newRow("not a database") << 2
                                    << QStringLiteral(
                                               "\"Veri.mdb\" veritabanı açılamadı. Veritabanı parolası yanlış ya "
                                               "da dosya bozuk olabilir.\n") +
                                               untouched;
}

// kind chooses what is put in place of the books: nothing at all, a proper database without
// tbluser, or bytes that are no database. The start must refuse each in its own words and leave
// the bytes alone.
void DataFileTest::filesTheRunCannotUseAreToldAndLeftAlone()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    TestFolder folder(false);
    switch (kind) {
    case 0:
        // Opening for writing creates the file, and the unnamed QFile closes it again at the end
        // of the statement, with 0 bytes in it.
        QFile(folder.dataFile()).open(QIODevice::WriteOnly);
        break;
    case 1:
        // The password is right here, so the file opens and the missing tbluser is the only fault.
        // The unnamed database is closed again at the end of the statement, before the bytes are
        // read.
        db::Database::create(folder.dataFile(), TestFolder::password())->exec(QStringLiteral("CREATE TABLE t (x)"));
        break;
    default: {
        QFile f(folder.dataFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The braces close f before contentOf reads the file; until then some bytes could still be
        // in its buffer.
        f.write(QByteArray(8192, '\x5a'));
    }
    }
    const QByteArray before = contentOf(folder.dataFile());
    FakePlatform fake;
    fake.messages.expect(message, title, MsgIcon::Error);
    QVERIFY(!openDataFile(folder.path(), TestFolder::password(), fake.messages));
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    QCOMPARE(contentOf(folder.dataFile()), before);
    // SQLite keeps the old pages in this file while it writes, so one left here would mean that a
    // write had been begun.
    QVERIFY(!QFile::exists(folder.dataFile() + QStringLiteral("-journal")));
}

void DataFileTest::permissionsTheRunNeeds_data()
{
    QTest::addColumn<bool>("folderReadOnly");
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only file")
            << false
            << QStringLiteral(
                       "\"Veri.mdb\" veritabanı dosyası salt okunur; programın kayıt yapabilmesi için dosyaya yazma "
                       "izni gerekir.\nDosyanın salt okunur özelliğini kaldırıp Karvola'yı yeniden açın.\n") +
                       untouched;
    // The message holds the folder's path, which is known only once the test has made its folder.
    // It is put together there.
    QTest::newRow("read-only folder") << true << QString();
}

void DataFileTest::permissionsTheRunNeeds()
{
    QFETCH(bool, folderReadOnly);
    QFETCH(QString, message);
    TestFolder folder;
    // Read before the permissions are taken away and compared after they are given back, so that
    // reading cannot fail for want of rights.
    const QByteArray before = contentOf(folder.dataFile());
    FakePlatform fake;
    if (folderReadOnly)
        message = QStringLiteral("Program klasörüne yazılamıyor:\n%1\nProgramın kayıt yapabilmesi için bu klasöre "
                                 "yazma izni gerekir. Klasörün izinlerini düzeltip Karvola'yı yeniden açın.\n")
                          .arg(folder.path()) +
                  untouched;
    fake.messages.expect(message, title, MsgIcon::Error);
    {
        // 0555 allows reading and entering but no writing. Only one of the two is restricted: the
        // folder stays 0777 when the file is the case, and the file stays 0666 when the folder is.
        AsOrdinaryUser user(folder, [&] { setMode(folderReadOnly ? folder.path() : folder.dataFile(), 0555); });
        QVERIFY(!openDataFile(folder.path(), TestFolder::password(), fake.messages));
    }
    // Here user has gone and the process has its rights back. Files cannot be removed from a
    // folder without write permission, so it is given back before the TestFolder goes.
    setMode(folder.path(), 0700);
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    QCOMPARE(contentOf(folder.dataFile()), before);
}

void DataFileTest::aBrieflyLockedFileIsWaitedFor()
{
    TestFolder folder;
    auto other = folder.open();
    // In SQLite's rollback-journal mode an exclusive transaction shuts out readers as well, so the
    // opening below cannot even read the file at first.
    other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    std::thread release([&] {
        // Long enough for the opening to run into the lock, and short enough to end within its
        // wait.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->exec(QStringLiteral("COMMIT"));
    });
    FakePlatform fake;
    const OpenedDataFile opened = openDataFile(folder.path(), TestFolder::password(), fake.messages);
    // Joined before the first check. A QVERIFY that returned earlier would destroy a running
    // thread, which ends the whole process.
    release.join();
    QVERIFY(opened);
    // No message was expected, so a wait that told the user anything would show up here.
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
}

void DataFileTest::aFileThatStaysLockedIsInUse()
{
    TestFolder folder;
    auto other = folder.open();
    other->exec(QStringLiteral("BEGIN EXCLUSIVE"));
    FakePlatform fake;
    // A warning and not an error: the file is sound, and the cure is to close the other program.
    fake.messages.expect(
            QStringLiteral("\"Veri.mdb\" veritabanı başka bir program tarafından kullanılıyor.\nO programı "
                           "(örneğin \"Yedekle & Geri Yükle\") kapatıp Karvola'yı yeniden açın.\n") +
                    untouched,
            title, MsgIcon::Warning);
    // The lock is held through the whole call, so this returns only when the opening gives up
    // waiting.
    QVERIFY(!openDataFile(folder.path(), TestFolder::password(), fake.messages));
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    other->exec(QStringLiteral("COMMIT"));
    // Once the other program lets go, the next start opens it.
    FakePlatform again;
    QVERIFY(openDataFile(folder.path(), TestFolder::password(), again.messages));
}

void DataFileTest::aSecondCopyOnTheSameFileEnds()
{
    TestFolder folder;
    // A lock file left by a killed run holds no lock.
    QFile stale(folder.file(QString::fromLatin1(RunLock::FileName)));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    FakePlatform first;
    // The result has to be kept, since the run lock lasts only as long as it does.
    OpenedDataFile running = openDataFile(folder.path(), TestFolder::password(), first.messages);
    QVERIFY(running);
    QVERIFY(first.problems().isEmpty());

    FakePlatform second;
    second.messages.expect(QStringLiteral("Karvola bu veri dosyasıyla zaten açık. Aynı veri dosyası üzerinde ikinci "
                                          "bir Karvola açılamaz.\nAçık olan Karvola penceresini kullanın."),
                           QStringLiteral("Uyarı"), MsgIcon::Warning);
    // Both openings are in one process, so the run lock must hold there too. A lock owned by the
    // process as a whole would let the second one through.
    QVERIFY(!openDataFile(folder.path(), TestFolder::password(), second.messages));
    QVERIFY2(second.problems().isEmpty(), qPrintable(second.problems().join('\n')));

    // The empty value replaces the first opening and so lets go of its lock; the third opening
    // must then succeed without a message.
    running = {};
    FakePlatform third;
    QVERIFY(openDataFile(folder.path(), TestFolder::password(), third.messages));
    QVERIFY(third.problems().isEmpty());
}

void DataFileTest::aRestartWaitsForTheEndingRun()
{
    TestFolder folder;
    // Held by pointer so that the other thread can end this run by resetting it.
    auto ending = std::make_unique<RunLock>(folder.path());
    QCOMPARE(int(ending->outcome()), int(RunLock::Outcome::Taken));
    // A run that does not end within the wait: the new one goes on to say Karvola is open.
    QVERIFY(!waitForRunLock(folder.path(), 200));
    // The ending run lets go while the new one waits.
    std::thread closing([&ending] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ending.reset();
    });
    // The 10000 ms are an upper limit; the lock is let go after about 300.
    QVERIFY(waitForRunLock(folder.path(), 10000));
    closing.join();
    FakePlatform fake;
    // The wait must not keep the lock for itself, because the opening takes it here.
    QVERIFY(openDataFile(folder.path(), TestFolder::password(), fake.messages));
    QVERIFY(fake.problems().isEmpty());
}

void DataFileTest::aStartWaitsForARunThatIsClosing()
{
    TestFolder folder;
    auto running = std::make_unique<RunLock>(folder.path());
    QCOMPARE(int(running->outcome()), int(RunLock::Outcome::Taken));
    QStringList shown;
    int hidden = 0;
    // The three calls show a text, take it down, and are made while the wait goes on. Resetting
    // the lock in the third plays the end of the old run on this same thread, so the test needs no
    // second thread and no sleep.
    WaitingNotice notice {[&](const QString& text) { shown << text; }, [&] { ++hidden; }, [&] { running.reset(); }};
    // A run that is open, not closing: no wait, the opening says Karvola is open.
    QVERIFY(!waitForClosingRun(folder.path(), notice));
    QVERIFY(shown.isEmpty());
    // The third call has not been made, so there was no wait at all.
    QVERIFY(running);

    // The same run making its close-time backup: the start says so and waits for its end.
    markClosing(folder.path());
    // The lock is the same as before; only the closing mark makes the start wait this time.
    QVERIFY(waitForClosingRun(folder.path(), notice));
    QCOMPARE(shown, QStringList {QStringLiteral("Karvola kapanıyor: günlük yedek alınıyor.\n"
                                                "Yedek bitince Karvola açılacak, lütfen bekleyiniz…")});
    // Shown once and taken down once, so no notice is left standing when the program opens.
    QCOMPARE(hidden, 1);
    QVERIFY(!running);
    FakePlatform fake;
    QVERIFY(openDataFile(folder.path(), TestFolder::password(), fake.messages));
    QVERIFY(fake.problems().isEmpty());
}

void DataFileTest::leftoversOfKilledRunsAreRemoved()
{
    TestFolder folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Yedekler")));
    {
        auto db = folder.open();
        // The backup folder is a setting inside the database, here given relative to the program's
        // folder. Leftovers in it can be found only once the file is open.
        db->exec(QStringLiteral("UPDATE tblayar SET OtoYedekYolu = 'Yedekler'"));
    }
    // A minute before this process began, so the files can only come from an earlier run.
    const QDateTime before = files::processStart().addSecs(-60);
    // One in each of the two folders, and the journal that belongs to a temporary database.
    const QStringList old {QStringLiteral(".karvola-tmp-a1b2c3"), QStringLiteral("Yedekler/.karvola-tmp-x9y8z7"),
                           QStringLiteral("Yedekler/.karvola-tmp-x9y8z7-journal")};
    // Each differs in one respect from what may be removed: another program's prefix, a real
    // backup, and a name without the leading dot.
    const QStringList kept {QStringLiteral(".saklavan-tmp-a1b2c3"), QStringLiteral("Yedekler/16.12.2026.ydk"),
                            QStringLiteral("Yedekler/karvola-tmp-gorunur")};
    for (const QString& name : old + kept) {
        QFile f(folder.file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // Closed and opened again before the time is set. Bytes still in the buffer would
        // otherwise be written later and give the file a new time.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(before, QFileDevice::FileModificationTime));
    }
    // One made by this very run is still in use.
    const QString current = files::reserveTemporary(folder.file(QStringLiteral("Yedekler")));
    QVERIFY(!current.isEmpty());

    FakePlatform fake;
    OpenedDataFile opened = openDataFile(folder.path(), TestFolder::password(), fake.messages);
    QVERIFY(opened);
    // Called while opened is still held, so the run lock keeps a second run from making temporary
    // files meanwhile.
    removeStartupLeftovers(folder.path(), *opened.db);
    for (const QString& name : old) QVERIFY2(!QFile::exists(folder.file(name)), qPrintable(name));
    for (const QString& name : kept) QVERIFY2(QFile::exists(folder.file(name)), qPrintable(name));
    // Its name has the same form as the removed ones, but it was made after the process started,
    // and that must be what spares it.
    QVERIFY(QFile::exists(current));
}

void DataFileTest::quickCheckFindsADamagedInnerPage()
{
    TestFolder folder;
    // The unnamed connection closes at the end of the statement, so all rows are in the file
    // before it is checked and damaged.
    fillWithCustomers(*folder.open(), 2000);
    // Sound beforehand, so what is found below comes from the damage alone.
    QVERIFY(db::quickCheck(folder.dataFile(), TestFolder::password()).sound());
    damageInnerPage(folder.dataFile());
    // The damage is inside: the file still opens and reads its schema.
    QVERIFY(folder.open()->tableExists(QStringLiteral("tbluser")));
    const db::FileCheck check = db::quickCheck(folder.dataFile(), TestFolder::password());
    QCOMPARE(int(check.state), int(db::FileCheck::State::Damaged));
    QVERIFY(!check.detail.isEmpty());
    // A wrong password is no damage of a page, but nothing can be read either.
    QVERIFY(db::quickCheck(folder.dataFile(), QStringLiteral("yanlis")).damaged());
}

void DataFileTest::aSaveWaitsForABackgroundCheck()
{
    TestFolder folder;
    fillWithCustomers(*folder.open(), 200);
    // Set from the outset: the check gives way, an answer of its own that is neither sound nor
    // damaged.
    std::atomic<bool> stop {true};
    QCOMPARE(int(db::quickCheck(folder.dataFile(), TestFolder::password(), &stop).state),
             int(db::FileCheck::State::GaveWay));
    stop = false;
    QVERIFY(db::quickCheck(folder.dataFile(), TestFolder::password(), &stop).sound());

    // A check of a big file holds its read lock longer than a save's usual wait: the save
    // waits for it and goes through.
    auto reader = folder.open();
    // BEGIN alone takes no lock in SQLite. The read after it does, and the open transaction then
    // keeps the lock until COMMIT.
    reader->exec(QStringLiteral("BEGIN"));
    reader->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri"));
    // While this lives, a background read counts as going on, and a save that meets its lock waits
    // longer than usual.
    auto reading = std::make_unique<db::BackgroundRead>();
    std::thread check([&] {
        // 800 ms beyond the usual wait, so a save that knew nothing of the background read would
        // give up first.
        std::this_thread::sleep_for(std::chrono::milliseconds(db::lockWaitMs + 800));
        // The lock goes before the mark. The other way round, the save could find the lock still
        // held with nothing to tell it to wait on.
        reader->exec(QStringLiteral("COMMIT"));
        reading.reset();
    });
    auto writer = folder.open();
    writer->exec(QStringLiteral("UPDATE tblmusteri SET Soyadi = 'KAYA'"));
    check.join();
    // All 200 rows, so the save went through whole once the lock was gone.
    QCOMPARE(writer->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri WHERE Soyadi = 'KAYA'")).toInt(), 200);
}

// Holds the background check at one of its reads until let go (or, on failure, a long while).
class HeldCheck {
public:
    explicit HeldCheck(int atRead) : atRead_(atRead)
    {
        // The hook runs on the thread that does the check and keeps a pointer to this object, so
        // the object must outlive the check.
        db::setUnlockedReadHook([this] {
            std::unique_lock<std::mutex> lock(mutex_);
            // Reads before and after the chosen one pass at once; only that one is held.
            if (++reads_ != atRead_) return;
            held_ = true;
            changed_.notify_all();
            // The wait gives up the mutex, so that letGo can take it, and returns at once if letGo
            // was called already. After 60 seconds it gives false, and the check goes on so that
            // the test can end.
            letGo_ = changed_.wait_for(lock, std::chrono::seconds(60), [this] { return letGoCalled_; });
        });
    }
    // An empty hook is set because the old one would call into an object that no longer exists.
    ~HeldCheck() { db::setUnlockedReadHook({}); }
    HeldCheck(const HeldCheck&) = delete;
    HeldCheck& operator=(const HeldCheck&) = delete;
    bool waitUntilHeld()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The flag is tested as well as waited for, so a check that was held before this call is
        // still seen. If the check ends before reaching its read, this gives false after 60
        // seconds.
        return changed_.wait_for(lock, std::chrono::seconds(60), [this] { return held_; });
    }
    void letGo()
    {
        // The flag changes under the mutex. Otherwise it could be set just after the waiting side
        // had tested it, and the notice would be lost.
        const std::lock_guard<std::mutex> lock(mutex_);
        letGoCalled_ = true;
        changed_.notify_all();
    }
    // True when the check went on because it was let go, not because nobody did.
    bool wasLetGo() const { return letGo_; }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int atRead_;
    int reads_ = 0;
    bool held_ = false;
    bool letGoCalled_ = false;
    // Written on the check's thread and read by wasLetGo without the mutex, so ask only after that
    // thread has been joined.
    bool letGo_ = false;
};

void DataFileTest::aSaveGoesThroughWhileTheBackgroundCheckReads()
{
    TestFolder folder;
    fillWithCustomers(*folder.open(), 2000);
    auto program = folder.open();
    std::atomic<bool> stop {false};
    {
        // The save changes pages all over the file while the check stands between two of its
        // reads: it commits without waiting for the check, and the check, having read pages
        // from before and after the save, never calls the file damaged.
        HeldCheck held(200);
        // Written by the check's thread and read here only after join.
        db::FileCheck result;
        std::thread check([&] { result = db::quickCheck(folder.dataFile(), TestFolder::password(), &stop); });
        QVERIFY(held.waitUntilHeld());
        bool saved = false;
        // Caught here so that the check is let go and joined in any case; an exception leaving the
        // block would destroy a thread still running.
        try {
            // Every row changes, its address shrinking from 200 letters to 120, and the delete
            // then removes every third row. Pages throughout the table differ from those the check
            // has already read.
            program->exec(QStringLiteral("UPDATE tblmusteri SET Soyadi = 'KAYA', Adres = :a"),
                          {{QStringLiteral("a"), QString(120, QLatin1Char('Y'))}});
            program->exec(QStringLiteral("DELETE FROM tblmusteri WHERE Sirano % 3 = 0"));
            saved = true;
        } catch (const db::DbError&) {
            // Held up by the check: told below.
        }
        held.letGo();
        check.join();
        QVERIFY(saved);
        // False would mean that the hold ran out by itself, and then the save might have gone
        // through after the check instead of beside it.
        QVERIFY(held.wasLetGo());
        // Sound and gave way are both right answers here; only a report of damage would be wrong.
        QVERIFY2(!result.damaged(), qPrintable(result.detail));
    }
    QCOMPARE(program->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri WHERE Soyadi <> 'KAYA'")).toInt(), 0);
    // Keys 3, 6 and so on up to 1998 are gone, 666 in all, which leaves 1334.
    QVERIFY(program->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt() < 2000);
    // With nobody writing, the same file must be found sound.
    QVERIFY(db::quickCheck(folder.dataFile(), TestFolder::password(), &stop).sound());

    // Asked to stop in the middle of its reads, the check ends there.
    db::setUnlockedReadHook([&stop, reads = 0]() mutable {
        // The count lives in the lambda itself, hence mutable. At the 50th read the flag is set
        // from within the check, so it stops midway on every run.
        if (++reads == 50) stop = true;
    });
    const db::FileCheck stopped = db::quickCheck(folder.dataFile(), TestFolder::password(), &stop);
    // The hook refers to stop and must not outlast it.
    db::setUnlockedReadHook({});
    QCOMPARE(int(stopped.state), int(db::FileCheck::State::GaveWay));
}

void DataFileTest::damageFoundAtStartIsToldAndEndsTheRun()
{
    TestFolder folder;
    fillWithCustomers(*folder.open(), 2000);
    damageInnerPage(folder.dataFile());
    // Read after the damage was done, so the comparison at the end shows that telling of it wrote
    // nothing.
    const QByteArray before = contentOf(folder.dataFile());
    FakePlatform fake;
    // Does the work on this thread before start returns, so the results can be checked straight
    // after.
    InlineRunner runner;
    int ended = 0;
    // The last argument is what ends the program; here it only counts, and it must be called
    // exactly once.
    FileHealth health(folder.dataFile(), TestFolder::password(), fake.messages, runner, [&] { ++ended; });
    fake.messages.expect(QStringLiteral("\"Veri.mdb\" veri dosyasında hasar bulundu. Bu dosyaya kayıt yapmaya devam "
                                        "edilirse kayıtlar kaybolabilir.\nDosyaya dokunulmadı; program "
                                        "kapanacaktır.\nYapılacak iş: \"Yedekle & Geri Yükle\" programını (saklavan) "
                                        "açın ve son sağlam yedeği geri yükleyin. Sorun sürerse servisinize başvurun."),
                         QStringLiteral("Veri Dosyası Hasarlı"), MsgIcon::Error);
    health.start();
    QCOMPARE(runner.runs, 1);
    QCOMPARE(ended, 1);
    QVERIFY(FileHealth::damageFound());
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    QCOMPARE(contentOf(folder.dataFile()), before);
}

void DataFileTest::soundFileLetsTheRunGoOn()
{
    TestFolder folder;
    FakePlatform fake;
    InlineRunner runner;
    int ended = 0;
    FileHealth health(folder.dataFile(), TestFolder::password(), fake.messages, runner, [&] { ++ended; });
    health.start();
    QCOMPARE(runner.runs, 1);
    // A sound file shows no message and does not end the run, so the user notices nothing of the
    // check.
    QCOMPARE(ended, 0);
    QVERIFY(!FileHealth::damageFound());
    QVERIFY(fake.problems().isEmpty());
    QVERIFY(fake.messages.shown().empty());
    // At the program's end the check stops before it has run.
    runner.stop = true;
    // Giving way must not count as damage, or closing the program during a check would raise the
    // alarm.
    QCOMPARE(int(FileHealth::checkWithRetries(folder.dataFile(), TestFolder::password(), runner.stop).state),
             int(db::FileCheck::State::GaveWay));
}

void DataFileTest::threadRunnerHandsTheEndBackToTheWindowThread()
{
    // A new id belongs to no thread, which serves below as the sign that the end has not yet been
    // called.
    std::thread::id workedOn, endedOn;
    bool stopSeen = false;
    {
        // Has a block of its own, so that its destructor runs before the checks at the end.
        ThreadRunner runner;
        runner.run([&](const std::atomic<bool>&) { workedOn = std::this_thread::get_id(); },
                   [&] { endedOn = std::this_thread::get_id(); });
        // Lets events run while it waits. The end is delivered through this thread's event loop
        // and would not arrive during a plain sleep.
        QTRY_VERIFY(endedOn != std::thread::id());
        // Work still running when the runner goes is told to stop, and its end is dropped.
        runner.run(
                [&](const std::atomic<bool>& stop) {
                    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    // A plain bool is enough, because the runner's destructor waits for the work
                    // and the flag is read only after that.
                    stopSeen = true;
                },
                [] { QFAIL("an end after the stop"); });
    }
    // The end came on the window's thread and the work on another, so an end may show messages
    // while the work may not.
    QCOMPARE(endedOn, std::this_thread::get_id());
    QVERIFY(workedOn != std::this_thread::get_id());
    QVERIFY(stopSeen);
    // An end of the second work still waiting in the queue would be called here and fail the test.
    QCoreApplication::processEvents();
}

// Sets up the application whose event loop the runner's test depends on.
QTEST_MAIN(DataFileTest)
#include "tst_datafile.moc"
