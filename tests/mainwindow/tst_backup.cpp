/*
 * Checks the daily backup, an encrypted copy of the data file that is made under a temporary name
 * and gets the day's name once it has passed its checks. Some tests call DailyBackup::write
 * directly, often with a Copier that fails or observes; others use Closing to run a whole close
 * request. What is known of the file's health is static state that outlives a test: a damage mark
 * stops the copy at close, a sound mark lets it replace the day's earlier one, and with neither
 * mark the earlier one is kept beside it. Closing therefore clears that state at both ends.
 */
#include "base/db/Database.h"
#include "base/files/DailyBackup.h"
#include "base/install/AppContext.h"
#include "base/install/RunLock.h"
#include "core/mainwindow/CloseRequest.h"
#include "core/startup/FileHealth.h"
#include "support/DamagedFile.h"
#include "support/FakePlatform.h"
#include "support/InlineRunner.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QTest>

#include <sqlite3.h>
#include <sys/stat.h>

using namespace kv;
using kv::test::damageInnerPage;
using kv::test::InlineRunner;
using kv::test::TestFolder;

namespace {

// Passed to write() directly; the expected name 16.12.2026.ydk follows from it. Closes take the
// same day from the fake platform.
const QDate day(2026, 12, 16);

// A missing or unreadable file gives an empty array, so a test that compares two results should
// first know that one of them is not empty.
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The customer names a backup file holds.
QStringList customersIn(const QString& path)
{
    // Opening is a check in itself: a file under another password makes open() throw DbError.
    auto copy = db::Database::open(path, TestFolder::password());
    // Sorted by Sirano, so names come back in a fixed order that can be compared with a list.
    db::Statement st(*copy, QStringLiteral("Select Adi From tblmusteri Order By Sirano"));
    QStringList names;
    while (st.step()) names << st.value(0).toString();
    return names;
}

void addCustomer(db::Database& db, const QString& name)
{
    db.exec(QStringLiteral("Insert Into tblmusteri (Adi) Values (:adi)"), {{QStringLiteral("adi"), name}});
}

// The mask drops the file type and keeps the permission bits: a regular file with mode 0100600
// gives 0600. A failed stat gives -1, which equals no mode.
int modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The close of a run whose automatic backup goes into "Oto Yedek" of the program folder.
struct Closing {
    // Declared before db, so the connection is closed before the folder object goes.
    TestFolder folder;
    test::FakePlatform fake;
    // Empty until close() opens it. Tests reset it before they change the file's bytes, so that
    // the next close reads the file anew.
    std::unique_ptr<db::Database> db;
    QString backup = folder.file(QStringLiteral("Oto Yedek/16.12.2026.ydk"));

    // "Oto Yedek" is created whatever the argument says; passing another name therefore stores a
    // backup folder that does not exist.
    explicit Closing(const QString& backupFolder = QStringLiteral("Oto Yedek"))
    {
        // An earlier test in the same process may have left a mark, which would change what a
        // close does.
        FileHealth::forgetDamage();
        QDir(folder.path()).mkdir(QStringLiteral("Oto Yedek"));
        auto d = folder.open();
        // With these values a close makes its copy without asking. The path is stored relative and
        // is resolved against the program folder.
        d->exec(QStringLiteral("Update tblayar Set OtoYedek = 1, YedeklemeSor = 0, OtoYedekYolu = :p"),
                {{QStringLiteral("p"), backupFolder}});
        db::Transaction tx(*d);
        // 2000 names of over 200 characters make more than 400,000 bytes, so the table spans many
        // pages and has inner ones to damage. One transaction spares a commit for each row.
        for (int i = 0; i < 2000; ++i)
            addCustomer(*d, QStringLiteral("MÜŞTERİ %1 ").arg(i) + QString(200, QLatin1Char('X')));
        tx.commit();
    }
    // Tests that read a damaged page also leave a corruption mark in Database, so both marks are
    // cleared for the next test.
    ~Closing()
    {
        FileHealth::forgetDamage();
        db::Database::forgetCorruption();
    }
    // The first call opens the connection and later calls reuse it unless a test has reset db. The
    // AppContext is new for each close, as one close ends one run.
    void close(const DailyBackup::Copier& copier = DailyBackup::fileCopy)
    {
        if (!db) db = folder.open();
        AppContext app(folder.path(), *db, fake.platform());
        CloseRequest(app, copier).run();
    }
};

} // namespace

// QtTest runs the slots one after another in one process, which is why static health marks have to
// be cleared between them.
class BackupTest : public QObject {
    Q_OBJECT
private slots:
    void copyIsNamedByTheDayEncryptedAndComplete();
    void laterCopyOfTheDayReplacesTheEarlierOne();
    void failedCopyKeepsTheDaysEarlierBackup_data();
    void failedCopyKeepsTheDaysEarlierBackup();
    void missingFolderWritesNothing_data();
    void missingFolderWritesNothing();
    void noCopyInsideATransaction();
    void copyIsOwnerOnlyAndMadeUnderTheCleanUpName();
    void closeTellsADamagedFileAndKeepsTheSoundBackup();
    void closeTellsABackupThatCouldNotBeWritten();
    void closeMakesNoCopyOfAFileFoundDamaged();
    void earlierCopiesGoOnceACheckFindsTheFileSound();
    void copyIsTheDataFileByteForByteWithProgressToTheEnd();
    void noWriterCommitsWhileTheCopyIsMade();
    void damageReportedAfterASoundStartCheckStillKeepsTheSoundBackup();
    void closeShowsThatItIsWorkingUntilTheCopyIsDone();
};

void BackupTest::copyIsNamedByTheDayEncryptedAndComplete()
{
    TestFolder folder;
    auto db = folder.open();
    addCustomer(*db, QStringLiteral("ŞÜKRÜ IŞIK"));
    DailyBackup backup(*db, TestFolder::password());
    QCOMPARE(backup.write(folder.path(), day), DailyBackup::Result::Written);

    const QString file = folder.file(QStringLiteral("16.12.2026.ydk"));
    QCOMPARE(customersIn(file), QStringList {QStringLiteral("ŞÜKRÜ IŞIK")});
    // An unencrypted SQLite file begins with this text, so its absence shows that the copy was not
    // written in plain form.
    QVERIFY(!contentOf(file).contains("SQLite format 3"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::Database::open(file, QStringLiteral("yanlis")));
    // Only the data file, its settings and the day's copy: no temporary file stays behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList {QStringLiteral("16.12.2026.ydk"), QStringLiteral("karvola.ini"),
                           QStringLiteral("Veri.mdb")}));
}

void BackupTest::laterCopyOfTheDayReplacesTheEarlierOne()
{
    TestFolder folder;
    auto db = folder.open();
    DailyBackup backup(*db, TestFolder::password());
    addCustomer(*db, QStringLiteral("ALİ"));
    QCOMPARE(backup.write(folder.path(), day), DailyBackup::Result::Written);
    // Added between two writes of the same day: the copy must then hold both names, where a kept
    // first copy would hold ALİ alone.
    addCustomer(*db, QStringLiteral("VELİ"));
    QCOMPARE(backup.write(folder.path(), day), DailyBackup::Result::Written);
    QCOMPARE(customersIn(folder.file(QStringLiteral("16.12.2026.ydk"))),
             (QStringList {QStringLiteral("ALİ"), QStringLiteral("VELİ")}));
    // The next day gets a file of its own.
    QCOMPARE(backup.write(folder.path(), day.addDays(1)), DailyBackup::Result::Written);
    QVERIFY(QFile::exists(folder.file(QStringLiteral("17.12.2026.ydk"))));
    QVERIFY(QFile::exists(folder.file(QStringLiteral("16.12.2026.ydk"))));
}

void BackupTest::failedCopyKeepsTheDaysEarlierBackup_data()
{
    // Selects the branch of the failing copier below. The expected result travels as an int too,
    // which QtTest stores and prints without registering the enum.
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("result");
    QTest::newRow("copy fails") << 0 << int(DailyBackup::Result::CopyFailed);
    QTest::newRow("copy is damaged") << 1 << int(DailyBackup::Result::CheckFailed);
    QTest::newRow("copy under another password") << 2 << int(DailyBackup::Result::CheckFailed);
    QTest::newRow("copy cut short") << 3 << int(DailyBackup::Result::CheckFailed);
}

void BackupTest::failedCopyKeepsTheDaysEarlierBackup()
{
    QFETCH(int, failure);
    QFETCH(int, result);
    TestFolder folder;
    auto db = folder.open();
    addCustomer(*db, QStringLiteral("ALİ"));
    const QString file = folder.file(QStringLiteral("16.12.2026.ydk"));
    QCOMPARE(DailyBackup(*db, TestFolder::password()).write(folder.path(), day), DailyBackup::Result::Written);
    // Read before the second attempt; the customer added next makes any later copy differ from
    // these bytes, so a wrongful replacement would show.
    const QByteArray good = contentOf(file);
    addCustomer(*db, QStringLiteral("VELİ"));

    // Returning false reports the failure itself and gives CopyFailed. Returning true claims
    // success, so the bad file has to be caught by the check that follows, giving CheckFailed.
    const DailyBackup::Copier failing = [failure](db::Database& source, const QString& target, const QString& password,
                                                  const DailyBackup::Progress&) {
        switch (failure) {
        case 0: {
            // The temporary QFile closes at the end of the statement and leaves an empty file,
            // which write() has to clear away.
            QFile(target).open(QIODevice::WriteOnly); // a partial file, then the failure
            return false;
        }
        case 1: {
            QFile f(target);
            f.open(QIODevice::WriteOnly);
            // Written without error but not a database, so nothing before the check can notice it.
            f.write(QByteArray(4096, '\x5a'));
            return true;
        }
        case 2:
            // A whole and readable database, but it opens with "baska" alone; the check must use
            // the program's own password to find this out.
            return DailyBackup::onlineCopy(source, target, QStringLiteral("baska"));
        default: {
            if (!DailyBackup::onlineCopy(source, target, password)) return false;
            QFile f(target);
            // A sound copy cut in half, for example from 40960 to 20480 bytes. The resize
            // succeeds, so the copier reports success.
            return f.resize(f.size() / 2);
        }
        }
    };
    QCOMPARE(int(DailyBackup(*db, TestFolder::password(), failing).write(folder.path(), day)), result);

    QCOMPARE(contentOf(file), good);
    QCOMPARE(customersIn(file), QStringList {QStringLiteral("ALİ")});
    // The three are the data file, its settings and the day's earlier copy. Hidden files are
    // counted, so a temporary copy left behind would make four.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void BackupTest::missingFolderWritesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("result");
    QTest::newRow("no folder set") << QString() << int(DailyBackup::Result::NoFolder);
    // The folder must not be created on the way: the listing in the test expects no new entry.
    QTest::newRow("folder missing") << QStringLiteral("yok/Oto Yedek") << int(DailyBackup::Result::NoFolder);
    QTest::newRow("a file, not a folder") << QStringLiteral("karvola.ini") << int(DailyBackup::Result::NoFolder);
    // The day's name taken by a folder: the copy cannot be placed and is cleared away.
    QTest::newRow("day's name is a folder") << QStringLiteral(".") << int(DailyBackup::Result::PlaceFailed);
}

void BackupTest::missingFolderWritesNothing()
{
    QFETCH(QString, target);
    QFETCH(int, result);
    TestFolder folder;
    // Made for each row, though it matters just for the "." row, where the target is the program
    // folder itself and the day's name is already taken.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("16.12.2026.ydk")));
    auto db = folder.open();
    // An empty target stays empty instead of being joined to the folder, which would give a path
    // that exists.
    const QString path = target.isEmpty() ? QString() : folder.file(target);
    QCOMPARE(int(DailyBackup(*db, TestFolder::password()).write(path, day)), result);
    // Folders and hidden entries are listed too, so neither a new folder nor a temporary file can
    // go unnoticed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList {QStringLiteral("16.12.2026.ydk"), QStringLiteral("karvola.ini"),
                           QStringLiteral("Veri.mdb")}));
    QVERIFY(QFileInfo(folder.file(QStringLiteral("16.12.2026.ydk"))).isDir());
}

void BackupTest::noCopyInsideATransaction()
{
    TestFolder folder;
    auto db = folder.open();
    // Left open on the very connection that write() is given. The copy must be refused before a
    // file is made, since the added row is not committed yet.
    db::Transaction tx(*db);
    addCustomer(*db, QStringLiteral("YARIM"));
    QCOMPARE(DailyBackup(*db, TestFolder::password()).write(folder.path(), day), DailyBackup::Result::TransactionOpen);
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("16.12.2026.ydk"))));
}

void BackupTest::copyIsOwnerOnlyAndMadeUnderTheCleanUpName()
{
    TestFolder folder;
    auto db = folder.open();
    QString made;
    const DailyBackup::Copier recording = [&](db::Database& source, const QString& target, const QString& password,
                                              const DailyBackup::Progress& progress) {
        // The temporary path is known just while the copy is being made, so the copier notes it
        // and then does the real copy.
        made = target;
        return DailyBackup::fileCopy(source, target, password, progress);
    };
    QCOMPARE(DailyBackup(*db, TestFolder::password(), recording).write(folder.path(), day),
             DailyBackup::Result::Written);
    // A copy cut off by a killed run is found and removed by the next start.
    QCOMPARE(QFileInfo(made).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    QVERIFY2(QFileInfo(made).fileName().startsWith(QStringLiteral(".karvola-tmp-")), qPrintable(made));
    // After a successful write the copy is found under the day's name and no longer under the
    // temporary one.
    QVERIFY(!QFile::exists(made));
    // Read and write for the owner, nothing for group or others, since the copy holds the
    // customers' data.
    QCOMPARE(modeOf(folder.file(QStringLiteral("16.12.2026.ydk"))), 0600);
}

void BackupTest::closeTellsADamagedFileAndKeepsTheSoundBackup()
{
    Closing c;
    // Makes the sound copy that the rest of the test must never lose.
    c.close();
    QVERIFY(c.fake.messages.shown().empty());
    const QByteArray sound = contentOf(c.backup);
    QVERIFY(!sound.isEmpty());
    // The connection is closed before bytes are changed underneath it; the next close opens the
    // damaged file with nothing cached.
    c.db.reset();
    damageInnerPage(c.folder.dataFile());
    const QByteArray damaged = contentOf(c.folder.dataFile());

    // A run that ends before its start check got through and never read the bad page: its
    // copy takes the day's name, and the day's earlier, sound copy stays beside it.
    c.close();
    QVERIFY2(c.fake.problems().isEmpty(), qPrintable(c.fake.problems().join('\n')));
    const QString earlier = c.folder.file(QStringLiteral("Oto Yedek/16.12.2026-onceki.ydk"));
    QCOMPARE(contentOf(earlier), sound);
    // The byte copy carries the damage along and the close does not notice it, which is why the
    // earlier copy is still needed.
    QCOMPARE(contentOf(c.backup), damaged);
    QCOMPARE(modeOf(earlier), 0600);
    QCOMPARE(QDir(c.folder.file(QStringLiteral("Oto Yedek"))).entryList(QDir::Files | QDir::Hidden),
             (QStringList {QStringLiteral("16.12.2026-onceki.ydk"), QStringLiteral("16.12.2026.ydk")}));

    // The next start's check finds the damage and tells it; the sound copy is not removed.
    c.db.reset();
    // A second fake platform keeps the messages of the next start apart from those of the closes.
    test::FakePlatform start;
    start.messages.expect(FileHealth::damagedText(), FileHealth::title(), MsgIcon::Error);
    InlineRunner runner;
    // Removing earlier copies hangs on this callback, so it must not be called for a damaged file.
    bool soundCalled = false;
    FileHealth health(c.folder.dataFile(), TestFolder::password(), start.messages, runner, [] {});
    health.setOnSound([&] { soundCalled = true; });
    // The results are read right after this call, so the check has to be finished by the time it
    // returns; the inline runner sees to that.
    health.start();
    QVERIFY2(start.problems().isEmpty(), qPrintable(start.problems().join('\n')));
    QVERIFY(!soundCalled);
    QCOMPARE(contentOf(earlier), sound);
    QCOMPARE(contentOf(c.folder.dataFile()), damaged);
}

void BackupTest::earlierCopiesGoOnceACheckFindsTheFileSound()
{
    Closing c;
    c.close();
    c.close(); // the second close of the day keeps the first copy beside its own
    const QString earlier = c.folder.file(QStringLiteral("Oto Yedek/16.12.2026-onceki.ydk"));
    QVERIFY(QFile::exists(earlier));
    // Ends the run: the check below works on the closed file, as it would at the next start.
    c.db.reset();
    test::FakePlatform start;
    InlineRunner runner;
    FileHealth health(c.folder.dataFile(), TestFolder::password(), start.messages, runner, [] {});
    // Set before start(), as the callback comes during the check.
    health.setOnSound([&] { DailyBackup::removeEarlierCopies(c.folder.file(QStringLiteral("Oto Yedek"))); });
    health.start();
    QVERIFY(FileHealth::foundSound());
    QCOMPARE(QDir(c.folder.file(QStringLiteral("Oto Yedek"))).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("16.12.2026.ydk")});
    // A run the check has vouched for replaces the day's copy and keeps no earlier one.
    c.close();
    // The sound mark is still set from the check above, so this third close leaves one file where
    // the second had left two.
    QCOMPARE(QDir(c.folder.file(QStringLiteral("Oto Yedek"))).entryList(QDir::Files | QDir::Hidden),
             QStringList {QStringLiteral("16.12.2026.ydk")});
}

void BackupTest::closeTellsABackupThatCouldNotBeWritten()
{
    // The constructor creates "Oto Yedek" but not this folder, as when a removable disk has been
    // taken out.
    Closing c(QStringLiteral("Çıkarılmış Bellek/Yedek"));
    // The message names the full path although the setting holds a relative one.
    c.fake.messages.expect(
            QStringLiteral("Günlük yedek \"%1\" klasörüne yazılamadı. Klasör yok, disk dolu ya da klasöre "
                           "yazma izni yok olabilir.\nÖnceki yedekler korundu. Yapılacak iş: Ayarlardan "
                           "yedek klasörünü denetleyin ya da \"Yedekle & Geri Yükle\" programıyla elle "
                           "yedek alın.")
                    .arg(c.folder.file(QStringLiteral("Çıkarılmış Bellek/Yedek"))),
            QStringLiteral("Yedekleme Uyarısı"), MsgIcon::Warning);
    c.close();
    QVERIFY2(c.fake.problems().isEmpty(), qPrintable(c.fake.problems().join('\n')));
    // A folder that cannot be written to says nothing about the data file, so the file must not be
    // marked damaged.
    QVERIFY(!FileHealth::damageFound());
}

void BackupTest::closeMakesNoCopyOfAFileFoundDamaged()
{
    Closing c;
    // Marked after the constructor has run, because that forgets any damage.
    FileHealth::markDamaged();
    c.close();
    // The close stays silent as well as making no copy.
    QVERIFY(c.fake.messages.shown().empty());
    QVERIFY(!QFile::exists(c.backup));
}

void BackupTest::copyIsTheDataFileByteForByteWithProgressToTheEnd()
{
    Closing c;
    // Opened by hand since write() is called directly here and close(), which would open it, is
    // not used.
    c.db = c.folder.open();
    QList<QPair<qint64, qint64>> steps;
    DailyBackup backup(*c.db, TestFolder::password());
    // No copier is given, so this exercises the default one together with the progress callback.
    QCOMPARE(backup.write(c.folder.file(QStringLiteral("Oto Yedek")), day,
                          [&](qint64 done, qint64 total) {
                              steps.append({done, total});
                          }),
             DailyBackup::Result::Written);
    QCOMPARE(contentOf(c.backup), contentOf(c.folder.dataFile()));
    // The display moves forward only and ends full, over one total.
    QVERIFY(!steps.isEmpty());
    // Starts at 1 to compare each step with the one before. Equal values may repeat, but a smaller
    // one or a changed total fails.
    for (int i = 1; i < steps.size(); ++i) {
        QVERIFY(steps[i].first >= steps[i - 1].first);
        QCOMPARE(steps[i].second, steps[0].second);
    }
    QCOMPARE(steps.last().first, steps.last().second);
    // The hold that keeps writers out during the copy must be gone from the connection when
    // write() returns.
    QVERIFY(!c.db->inTransaction());
}

void BackupTest::noWriterCommitsWhileTheCopyIsMade()
{
    TestFolder folder;
    auto db = folder.open();
    addCustomer(*db, QStringLiteral("ALİ"));
    auto other = folder.open();
    // With no timeout the second connection gets SQLITE_BUSY at once. Waiting would be useless, as
    // the lock is held by this same thread.
    sqlite3_busy_timeout(other->handle(), 0);
    // Starts as SQLITE_OK, so the comparison below also fails if the copier is never called.
    int whileCopying = SQLITE_OK;
    const DailyBackup::Copier copyingWhileAnotherWrites = [&](db::Database& source, const QString& target,
                                                              const QString& password,
                                                              const DailyBackup::Progress& progress) {
        // Runs inside write(), before the bytes are copied, at the moment when another program
        // could slip in a change.
        whileCopying = sqlite3_exec(other->handle(), "INSERT INTO tblmusteri (Adi) VALUES ('VELİ')", nullptr, nullptr,
                                    nullptr);
        return DailyBackup::fileCopy(source, target, password, progress);
    };
    QCOMPARE(DailyBackup(*db, TestFolder::password(), copyingWhileAnotherWrites).write(folder.path(), day),
             DailyBackup::Result::Written);
    QCOMPARE(whileCopying, SQLITE_BUSY);
    // The refused insert has left no trace in the copy.
    QCOMPARE(customersIn(folder.file(QStringLiteral("16.12.2026.ydk"))), QStringList {QStringLiteral("ALİ")});
    // The lock goes with the copy.
    addCustomer(*other, QStringLiteral("VELİ"));
    QCOMPARE(customersIn(folder.dataFile()), (QStringList {QStringLiteral("ALİ"), QStringLiteral("VELİ")}));
}

void BackupTest::damageReportedAfterASoundStartCheckStillKeepsTheSoundBackup()
{
    Closing c;
    c.close();
    const QByteArray sound = contentOf(c.backup);
    c.db.reset();
    // The start's check vouches for the file; then a page goes bad while the run goes on.
    test::FakePlatform startFake;
    InlineRunner runner;
    FileHealth(c.folder.dataFile(), TestFolder::password(), startFake.messages, runner, [] {}).start();
    QVERIFY(FileHealth::foundSound());
    // Comes after the sound mark is set and before the file is opened again, so this run starts
    // out trusting a file that is now bad.
    damageInnerPage(c.folder.dataFile());
    c.db = c.folder.open();
    // Joining all names makes SQLite read each row's text and so reach the bad page. The failed
    // read is how this run learns of the damage.
    QVERIFY_THROWS_EXCEPTION(db::DbError, c.db->scalar(QStringLiteral("SELECT group_concat(Adi) FROM tblmusteri")));

    // The text itself is checked above.
    c.fake.messages.expect(FileHealth::backupDamagedText(), FileHealth::title(), MsgIcon::Error);
    // Both signs are present now. The later read error must outweigh the sound mark, or the close
    // would replace the good copy with a damaged one.
    c.close();
    QVERIFY2(c.fake.problems().isEmpty(), qPrintable(c.fake.problems().join('\n')));
    QCOMPARE(contentOf(c.backup), sound);
}

// The close-time display, when one is on screen.
QProgressDialog* backupDisplay()
{
    // Gives the first visible progress dialog with the close request's title; other progress
    // dialogs do not count, and none gives null.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w);
            d && d->isVisible() && d->windowTitle() == CloseRequest::displayTitle())
            return d;
    return nullptr;
}

void BackupTest::closeShowsThatItIsWorkingUntilTheCopyIsDone()
{
    // However quick the copy itself, the flush, the comparison and the key check after it
    // take a second or more: the display is up before the first byte and follows the copy.
    Closing c;
    // Set inside the copier, so the check after the close proves that it ran and succeeded.
    bool copied = false;
    // Held to the end of the test like the lock of a running program. It does not by itself count
    // as a closing run, as the next line shows.
    const RunLock running(c.folder.path());
    QVERIFY(!closingRunOn(c.folder.path()));
    c.close([&](db::Database& source, const QString& target, const QString& password,
                const DailyBackup::Progress& progress) -> bool {
        // Looked up once, before copying; the same pointer is used again after the copy.
        QProgressDialog* display = backupDisplay();
        // QVERIFY and QCOMPARE leave with a plain return, which a function returning bool does not
        // allow. In a void lambda called on the spot they compile, and a failed check still lets
        // the copy go on.
        [&] {
            // A second start now waits for this run instead of calling Karvola open.
            QVERIFY(closingRunOn(c.folder.path()));
            QVERIFY(display);
            // Checked first because the next line reads the cursor's shape through this pointer.
            QVERIFY(QApplication::overrideCursor());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }();
        copied = DailyBackup::fileCopy(source, target, password, progress);
        // The copy is half of the way; comparing it is the other half.
        [&] {
            // With a maximum of 1000 the display would stand at 500 here. The pointer is tested
            // because the lambda above does not end the copier when it finds no display.
            if (display) QCOMPARE(display->value(), display->maximum() / 2);
        }();
        return copied;
    });
    QVERIFY(copied);
    QVERIFY(c.fake.messages.shown().empty());
    QCOMPARE(contentOf(c.backup), contentOf(c.folder.dataFile()));
    // Gone once the copy is done; the cursor is the window's own again.
    QVERIFY(!backupDisplay());
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(BackupTest)
#include "tst_backup.moc"
