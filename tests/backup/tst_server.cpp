// saklavan with the books on a server: its backups are normal data files from one snapshot
// of the server, and a restore replaces the server's books in one transaction, never while
// another seat works on them, and never by halves.
#include "backup/DatabaseBackup.h"
#include "backup/FolderBackup.h"
#include "backup/Restore.h"
#include "backup/ServerRestore.h"
#include "base/db/Database.h"
#include "base/db/KeptSums.h"
#include "base/install/InstallSettings.h"
#include "base/schema/Schema.h"
#include "support/AwkwardBooks.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <cstdio>

using namespace sk;
using kv::test::everyRow;
using kv::test::TestFolder;
using sk::test::TestServices;

namespace {

// The same wording is checked in three tests through expectRestoreQuestion, so a change to the
// window's text has to be made here as well.
const QString question = QStringLiteral(
        "Dikkat bu işlem mevcut veritabanındaki bilgilerin değişmesine neden olacaktır. Onaylıyor musunuz ?");
const QString questionTitle = QStringLiteral("Yedekten Geri Yükleme İşlemi");
const QString restoreTitle = QStringLiteral("Yedekten Geri Yükleme");
const QString restored = QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır.");
const QString backupTitle = QStringLiteral("Yedekleme İşlemi");
const QString backedUp = QStringLiteral("Veritabanı başarıyla yedeklenmiştir.");
// Shared by killedRestoreLeavesTheServersBooks, which starts this same program with it, and by
// main, which then runs the restore instead of the tests.
const QString childArgument = QStringLiteral("--geri-yukle");

// A program folder whose settings name books of their own on the test server, filled with
// the awkward books; its data file holds other, empty books, as after a move to the server.
struct ServerInstallation {
    // Declared before server and built before the constructor body, which needs both the folder
    // and the address.
    TestFolder folder;
    kv::db::ServerAddress server = kv::test::freshServerBooks();
    ServerInstallation()
    {
        // The code under test is handed only the program folder, so the settings file stored here
        // is its way to these books.
        kv::InstallSettings::storeServer(folder.file(QString::fromLatin1(kv::InstallSettings::FileName)), server);
        kv::test::fillAwkwardBooks(*kv::db::Database::connect(server));
    }
    // Connects anew on each call and lets go of the connection when the statement ends. A
    // connection kept open here would count as another seat and make a later restore refuse.
    QStringList rows() const { return everyRow(*kv::db::Database::connect(server)); }
};

// A backup file of other books: a few rows that the server's books do not have.
QStringList writeOtherBooks(const QString& path)
{
    // Creates the file first, then fills it through one connection that closes on return, so the
    // restore finds a finished file. The rows are read back from the file itself and serve as the
    // expected result.
    kv::schema::createEmptyDataFile(path, TestFolder::password());
    auto d = kv::db::Database::open(path, TestFolder::password());
    // The only customer, so it takes key 1 in the empty table. restoreReplacesTheServersBooks
    // counts on that when it expects the next customer to get key 2.
    d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi, Soyadi) VALUES ('YEDEKTEKİ', 'MÜŞTERİ')"));
    // Islemid 1 and the debt of 7500000 are what restoreReplacesTheServersBooks later looks up in
    // the customer totals.
    d->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Borc) VALUES (1, '2026-11-30', 7500000)"));
    d->exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Tur, Giren, Tip) VALUES ('2026-11-30', 'Gelir', 10000, "
                           "'Nakit')"));
    return everyRow(*d);
}

// Lists leftovers of an unfinished copy. The names begin with a dot, so without QDir::Hidden the
// list would be empty on Unix even when such files remain. Subfolders are not searched.
QStringList temporaryFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".karvola-tmp-*")}, QDir::Files | QDir::Hidden);
}

// Call it before run(), which asks the question. The scripted Yes lets the restore go on.
void expectRestoreQuestion(TestServices& fake)
{
    fake.messages.expect(question, questionTitle, MsgIcon::Question, MsgAnswer::Yes, MsgButtons::YesNo);
}

// The restore as saklavan's window runs it, in a process of its own (the kill test): every
// question answered Yes, each piece of the copy slowed so that a kill lands inside it.
class YesToAll final : public MessageService {
public:
    using MessageService::show;
    // The closing report gets the same answer as the question, so the child process never waits
    // for somebody to press a button.
    MsgAnswer show(const QString&, const QString&, MsgIcon, MsgButtons, MsgAnswer) override { return MsgAnswer::Yes; }
};

// Returns 0 however the restore ends, so the parent has to judge the outcome by the rows on the
// server and not by the exit code.
int runChildRestore(const QString& folder, const QString& backup)
{
    TestServices fake;
    YesToAll yes;
    // Only the message service is replaced; the others come from fake. Both objects are declared
    // before restore and so outlive it.
    Services services {yes,
                       fake.services().dialogs,
                       fake.services().clock,
                       fake.services().modal,
                       fake.services().mover,
                       fake.services().secrets,
                       fake.services().places};
    Restore restore {ProgramFolder(folder), services};
    // Each piece of the copy is told on the standard output, so the test kills inside it.
    restore.onServerProgress([](qint64, qint64) {
        std::fputs("parca\n", stdout);
        // Standard output to a pipe is buffered in blocks. Without the flush the parent would not
        // hear of the first piece while the copy is still running.
        std::fflush(stdout);
        // The parent kills up to 299 ms after it hears the first piece. At 40 ms a piece, a wait
        // of 200 ms passes about five of these pauses.
        QThread::msleep(40);
    });
    restore.run(backup);
    return 0;
}

} // namespace

// Each test makes its own server books and folders, so the order of the tests does not matter.
// init runs before each of them and decides whether it can run at all.
class ServerBackupTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void backupOfServerBooksRestoresIntoAFile();
    void folderBackupHoldsTheServersBooks();
    void unreachableServerFailsTheBackupAndSaysWhy();
    void restoreReplacesTheServersBooks();
    void restoreIsRefusedWhileAnotherSeatIsConnected();
    void restoreStoppedMidwayLeavesTheServersBooks_data();
    void restoreStoppedMidwayLeavesTheServersBooks();
    void killedRestoreLeavesTheServersBooks();
};

void ServerBackupTest::init()
{
    if (!kv::test::testServer()) {
        // A plain run without a server skips these tests. With KARVOLA_REQUIRE_PG set the same
        // lack is a failure, so a run that is meant to cover the server cannot pass by skipping.
        if (!qEnvironmentVariableIsEmpty("KARVOLA_REQUIRE_PG")) QFAIL("the test command started no server");
        QSKIP("no test server (KARVOLA_TEST_PGHOST is not set)");
    }
}

void ServerBackupTest::backupOfServerBooksRestoresIntoAFile()
{
    ServerInstallation there;
    // Read before the backup is made, as the reference for both the backup file and the file
    // restored from it.
    const QStringList onServer = there.rows();
    TestServices fake;
    fake.messages.expect(backedUp, backupTitle, MsgIcon::Information);
    DatabaseBackup backup(ProgramFolder(there.folder.path()), fake.services());
    backup.toDatedFile();
    // problems() gathers what went against the script, and joining it puts the details into the
    // failure message.
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
    const QString dated = backup.datedTarget();
    QVERIFY(QFileInfo::exists(dated));
    // A normal data file under the installation's key, never readable by others.
    QCOMPARE(everyRow(*kv::db::Database::open(dated, TestFolder::password())), onServer);
    // The mask keeps just the two read bits for group and others and ignores the owner's. Mode
    // 0600 leaves nothing and passes, 0640 leaves ReadGroup and fails.
    QCOMPARE(QFile::permissions(dated) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    // Restored into an installation that works on its file, with the usual file restore.
    TestFolder home;
    // The second installation gets doubles of its own, so its messages are checked apart from
    // those of the backup.
    TestServices other;
    expectRestoreQuestion(other);
    other.messages.expect(restored, restoreTitle, MsgIcon::Information);
    Restore(ProgramFolder(home.path()), other.services()).run(dated);
    QVERIFY2(other.problems().isEmpty(), qPrintable(other.problems().join(QLatin1Char('\n'))));
    QCOMPARE(everyRow(*home.open()), onServer);
}

void ServerBackupTest::folderBackupHoldsTheServersBooks()
{
    ServerInstallation there;
    // A folder without a data file of its own: the books are only on the server.
    QVERIFY(QFile::remove(there.folder.dataFile()));
    QTemporaryDir target;
    TestServices fake;
    fake.messages.expect(QStringLiteral("Yedekleme İşlemi Başarıyla Tamamlanmıştır."),
                         QStringLiteral("Yedekleme İşlemi Uyarısı"), MsgIcon::Information);
    QVERIFY(FolderBackup(fake.messages, fake.places).copyProgramFolder(there.folder.path(), target.path()));
    // The copy lies in a subfolder named after the program folder: /tmp/abc copied to /tmp/xyz is
    // looked for at /tmp/xyz/abc/Veri.mdb.
    const QString copied =
            QDir(target.path()).filePath(QDir(there.folder.path()).dirName() + QStringLiteral("/Veri.mdb"));
    // The source folder had no Veri.mdb any more, so the rows in this file can only have come from
    // the server.
    QCOMPARE(everyRow(*kv::db::Database::open(copied, TestFolder::password())), there.rows());
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
}

void ServerBackupTest::unreachableServerFailsTheBackupAndSaysWhy()
{
    TestFolder folder;
    // init has already made sure that there is a server to dereference. Only the database name is
    // changed, so the server itself answers and refuses the connection.
    kv::db::ServerAddress gone = *kv::test::testServer();
    gone.database = QStringLiteral("kvt_boyle_bir_veritabani_yok");
    kv::InstallSettings::storeServer(folder.file(QString::fromLatin1(kv::InstallSettings::FileName)), gone);
    QString why;
    // Provokes the same failure directly to learn its text, which depends on the server and its
    // language and so cannot be written down here. The backup's message must carry this text after
    // its own first line.
    try {
        kv::db::Database::connect(gone);
    } catch (const kv::db::DbError& e) {
        why = e.message();
    }
    // Still empty if the connection unexpectedly succeeded or failed without a text; the expected
    // message below would then prove nothing.
    QVERIFY(!why.isEmpty());
    TestServices fake;
    fake.messages.expect(QStringLiteral("Yedekleme işlemi sırasında hata oluştu\n") + why, backupTitle, MsgIcon::Error);
    DatabaseBackup backup(ProgramFolder(folder.path()), fake.services());
    backup.toDatedFile();
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
    QVERIFY(!QFileInfo::exists(backup.datedTarget()));
    // Neither the dated file nor a temporary one may remain. A target folder that was never
    // created also gives an empty list.
    QCOMPARE(temporaryFiles(QFileInfo(backup.datedTarget()).absolutePath()), QStringList());
}

void ServerBackupTest::restoreReplacesTheServersBooks()
{
    ServerInstallation there;
    const QStringList before = there.rows();
    QTemporaryDir elsewhere;
    const QString backup = QDir(elsewhere.path()).filePath(QStringLiteral("yedek.mdb"));
    const QStringList backupRows = writeOtherBooks(backup);
    // Kept as bytes, since comparing rows would miss a data file that was rewritten with the same
    // content.
    const QByteArray fileBefore = sk::test::readBytes(there.folder.dataFile());

    TestServices fake;
    expectRestoreQuestion(fake);
    fake.messages.expect(restored, restoreTitle, MsgIcon::Information);
    Restore restore(ProgramFolder(there.folder.path()), fake.services());
    restore.run(backup);
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));

    // Opened only after the restore has ended, because an open connection would have made it
    // refuse.
    auto books = kv::db::Database::connect(there.server);
    QCOMPARE(everyRow(*books), backupRows);
    // The server keeps its sums of the restored rows, and hands out keys past the backup's.
    QVERIFY(kv::db::keptSumsPresent(*books, kv::schema::customerSums()));
    // The backup has a single debt row, so the total for Islemid 1 must be exactly its 7500000.
    QCOMPARE(books->scalar(QStringLiteral("SELECT ToplamBorc FROM ") + kv::schema::customerTotals(*books) +
                           QStringLiteral(" t WHERE Islemid = 1"))
                     .toLongLong(),
             qint64(7500000));
    books->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('YENİ')"));
    // The restored customer holds key 1. Had the server's counter not been moved past it, this
    // insert would not get 2 but could run into the existing key.
    QCOMPARE(books->lastInsertId(), qint64(2));
    // The books the server held are the day's safety copy; the data file is not touched.
    QCOMPARE(everyRow(*kv::db::Database::open(restore.safetyCopy(), TestFolder::password())), before);
    QCOMPARE(sk::test::readBytes(there.folder.dataFile()), fileBefore);
    QCOMPARE(temporaryFiles(there.folder.path()), QStringList());
}

void ServerBackupTest::restoreIsRefusedWhileAnotherSeatIsConnected()
{
    ServerInstallation there;
    const QStringList before = there.rows();
    QTemporaryDir elsewhere;
    const QString backup = QDir(elsewhere.path()).filePath(QStringLiteral("yedek.mdb"));
    writeOtherBooks(backup);

    // Karvola open on another computer: a connection of its own to the same books.
    auto seat = kv::db::Database::connect(there.server);
    // Asked over a second, short-lived connection, which does not list itself. That leaves one
    // entry, for seat, and its text is reused below in the expected message.
    const QStringList seen = kv::db::Database::connect(there.server)->otherSeats();
    QCOMPARE(seen.size(), 1);
    QVERIFY2(seen.first().startsWith(QStringLiteral("bu bilgisayar (")), qPrintable(seen.first()));
    TestServices fake;
    expectRestoreQuestion(fake);
    // The refusal comes after the user has answered Yes, and it names the connected seat so that
    // the user knows where to close the program.
    fake.messages.expect(QStringLiteral("Veri sunucusuna bağlı başka Karvola bilgisayarları var: %1. Geri yüklemeden "
                                        "önce onlarda Karvola'yı kapatın.\nGeri yükleme yapılmadı, mevcut veritabanı "
                                        "değiştirilmedi.")
                                 .arg(seen.first()),
                         restoreTitle, MsgIcon::Error);
    Restore restore(ProgramFolder(there.folder.path()), fake.services());
    restore.run(backup);
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join(QLatin1Char('\n'))));
    QCOMPARE(there.rows(), before);
    // The refusal comes before the safety copy is written, so no file is left for a restore that
    // never happened.
    QVERIFY(!QFileInfo::exists(restore.safetyCopy()));

    // Once it has closed, the same restore goes through.
    seat.reset();
    TestServices again;
    expectRestoreQuestion(again);
    again.messages.expect(restored, restoreTitle, MsgIcon::Information);
    Restore(ProgramFolder(there.folder.path()), again.services()).run(backup);
    QVERIFY2(again.problems().isEmpty(), qPrintable(again.problems().join(QLatin1Char('\n'))));
    // Only shows that the restore went through; restoreReplacesTheServersBooks compares the rows
    // themselves.
    QVERIFY(there.rows() != before);
}

void ServerBackupTest::restoreStoppedMidwayLeavesTheServersBooks_data()
{
    // stopAt counts the progress calls from 1. seatJoins chooses what happens at that call: a
    // second connection opens, or an error is thrown.
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<bool>("seatJoins");
    QTest::newRow("first piece") << 1 << false;
    QTest::newRow("second piece") << 2 << false;
    QTest::newRow("fourth piece") << 4 << false;
    QTest::newRow("another seat connects meanwhile") << 2 << true;
}

void ServerBackupTest::restoreStoppedMidwayLeavesTheServersBooks()
{
    QFETCH(int, stopAt);
    QFETCH(bool, seatJoins);
    ServerInstallation there;
    const QStringList before = there.rows();
    QTemporaryDir elsewhere;
    const QString backup = QDir(elsewhere.path()).filePath(QStringLiteral("yedek.mdb"));
    // Big enough for several pieces.
    {
        kv::schema::createEmptyDataFile(backup, TestFolder::password());
        // Filled twice so that the copy is split into more pieces; the case that stops at the
        // fourth piece needs at least four.
        kv::test::fillAwkwardBooks(*kv::db::Database::open(backup, TestFolder::password()));
        kv::test::fillAwkwardBooks(*kv::db::Database::open(backup, TestFolder::password()));
    }

    TestServices fake;
    expectRestoreQuestion(fake);
    // Lives outside the callback so that the connection stays open while the restore carries on.
    // Held inside, it would close before the restore could notice it.
    std::unique_ptr<kv::db::Database> seat;
    int calls = 0;
    Restore restore(ProgramFolder(there.folder.path()), fake.services());
    restore.onServerProgress([&](qint64, qint64) {
        // Only the chosen call acts. With stopAt 2 the first call returns, the second interferes,
        // and later calls return again.
        if (++calls != stopAt) return;
        if (seatJoins)
            seat = kv::db::Database::connect(there.server);
        else
            throw kv::db::DbError(QStringLiteral("durduruldu"), kv::db::DbError::Reason::ConnectionLost);
    });
    restore.run(backup);
    // Shows that the interruption really took place and that the restore did not end before
    // reaching that piece.
    QVERIFY(calls >= stopAt);
    // The question and the closing error. The error is not scripted with expect, as its middle
    // part differs between the cases; its beginning and end are checked instead.
    QCOMPARE(fake.messages.shown().size(), size_t(2));
    const QString said = fake.messages.shown().back().text;
    QVERIFY2(said.startsWith(QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu\n")), qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral("Sunucudaki veriler değiştirilmedi.")), qPrintable(said));
    // When a seat joined, the error must name it, just as the refusal before the start does.
    if (seatJoins) QVERIFY2(said.contains(QStringLiteral("bu bilgisayar (")), qPrintable(said));
    QCOMPARE(there.rows(), before);
    QCOMPARE(temporaryFiles(there.folder.path()), QStringList());
}

void ServerBackupTest::killedRestoreLeavesTheServersBooks()
{
    ServerInstallation there;
    const QStringList before = there.rows();
    QTemporaryDir elsewhere;
    const QString backup = QDir(elsewhere.path()).filePath(QStringLiteral("yedek.mdb"));
    QStringList backupRows;
    {
        kv::schema::createEmptyDataFile(backup, TestFolder::password());
        auto d = kv::db::Database::open(backup, TestFolder::password());
        kv::test::fillAwkwardBooks(*d);
        // The backup is filled like the server's books, so this renamed firm is what tells a
        // restored state from an untouched one.
        d->exec(QStringLiteral("UPDATE tblfirma SET Adi = 'YEDEKTEKİ FİRMA'"));
        backupRows = everyRow(*d);
    }
    QVERIFY(backupRows != before);
    const auto start = [&](QProcess& p) {
        // Starts this test program again. With the program name in front, the three arguments
        // become the four that main looks for.
        p.start(QCoreApplication::applicationFilePath(), {childArgument, there.folder.path(), backup});
        return p.waitForStarted();
    };
    // Killed at random moments while its rows go onto the server, the restore leaves the
    // books as they were; never a part of the backup's.
    auto* random = QRandomGenerator::global();
    for (int i = 0; i < 5; ++i) {
        QProcess p;
        QVERIFY(start(p));
        // Waits for the first line from the progress callback, so the kill cannot come before the
        // copying has begun.
        QVERIFY2(p.waitForReadyRead(60000), "the restore never began to copy");
        // Waits 0 to 299 ms. qWait keeps the event loop running, which lets QProcess notice a
        // child that ends early, so the check of its state below is meaningful.
        QTest::qWait(static_cast<int>(random->bounded(0, 300)));
        QVERIFY2(p.state() == QProcess::Running, "the restore ended before the kill");
        // The child gets no chance to clean up or roll back. The old books survive because its
        // transaction was never committed.
        p.kill();
        p.waitForFinished();
        QCOMPARE(there.rows(), before);
    }
    // Left to finish, the same restore goes through.
    QProcess p;
    QVERIFY(start(p));
    QVERIFY(p.waitForFinished(120000));
    // This also shows that the killed runs left no connection behind that still counts as a seat,
    // since the restore would then have been refused.
    QCOMPARE(there.rows(), backupRows);
}

// Written out instead of using QTEST_MAIN, because one program serves as both test and child.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Decided before QTest sees the arguments, which it would not understand. The four are the
    // program, the switch, the program folder and the backup file.
    if (arguments.size() == 4 && arguments[1] == childArgument) return runChildRestore(arguments[2], arguments[3]);
    ServerBackupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_server.moc"
