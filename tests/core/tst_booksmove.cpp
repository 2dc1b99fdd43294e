// Moving an installation's books onto a server and back: every row of every table comes back
// as it was, a server that holds books is refused, and a move stopped at any point leaves
// the source untouched and the settings naming it.
#include "base/db/Database.h"
#include "base/db/KeptSums.h"
#include "base/install/BooksMove.h"
#include "base/install/InstallSettings.h"
#include "base/schema/BooksCopy.h"
#include "base/schema/Schema.h"
#include "support/AwkwardBooks.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

using namespace kv;
using kv::test::everyRow;
using kv::test::fillAwkwardBooks;
using kv::test::TestFolder;

class BooksMoveTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void fileToServerToFileKeepsEveryRow();
    void aServerWithBooksIsRefused();
    void aMoveStoppedAnywhereChangesNothing();
    void theCommandLineMovesAndReportsByExitStatus();
};

namespace {

QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString settingsOf(const TestFolder& folder)
{
    return folder.file(QString::fromLatin1(InstallSettings::FileName));
}

} // namespace

void BooksMoveTest::init()
{
    if (!test::testServer()) {
        if (!qEnvironmentVariableIsEmpty("KARVOLA_REQUIRE_PG")) QFAIL("the test command started no server");
        QSKIP("no test server (KARVOLA_TEST_PGHOST is not set)");
    }
}

void BooksMoveTest::fileToServerToFileKeepsEveryRow()
{
    TestFolder folder;
    QStringList original;
    {
        auto file = folder.open();
        fillAwkwardBooks(*file);
        original = everyRow(*file);
    }
    const db::ServerAddress server = test::emptyServerDatabase();
    BooksMove move(folder.path());
    const BooksMove::Outcome there = move.toServer(server);
    QVERIFY2(there.done, qPrintable(there.message));
    QVERIFY(InstallSettings::load(folder.path()).onServer());
    {
        auto onServer = db::Database::connect(server);
        QCOMPARE(everyRow(*onServer), original);
        // The server keeps the kept sums itself from here on.
        QVERIFY(db::keptSumsPresent(*onServer, schema::customerSums()));
        // A new row gets a key the file never handed out (its last row, 400, was deleted).
        onServer->exec(QStringLiteral("INSERT INTO tblislem (Islemid) VALUES (1)"));
        QCOMPARE(onServer->lastInsertId(), qint64(401));
        onServer->exec(QStringLiteral("DELETE FROM tblislem WHERE Sirano = 401"));
    }
    const BooksMove::Outcome back = move.toFile();
    QVERIFY2(back.done, qPrintable(back.message));
    QVERIFY(!InstallSettings::load(folder.path()).onServer());
    QCOMPARE(InstallSettings::load(folder.path()).serverNotInUse().host, server.host);
    QVERIFY(QFile::exists(folder.file(QString::fromLatin1(BooksMove::EarlierFileName))));
    auto file = db::Database::open(folder.dataFile(), TestFolder::password());
    // Every row as it was; the key handed out on the server stays used.
    QStringList expected = original;
    expected.replaceInStrings(QStringLiteral("tblislem next key after 400"),
                              QStringLiteral("tblislem next key after 401"));
    QCOMPARE(everyRow(*file), expected);
}

void BooksMoveTest::aServerWithBooksIsRefused()
{
    TestFolder folder;
    const db::ServerAddress server = test::freshServerBooks();
    const QByteArray before = digest(folder.dataFile());
    const BooksMove::Outcome outcome = BooksMove(folder.path()).toServer(server);
    QVERIFY(!outcome.done);
    QVERIFY2(outcome.message.contains(QStringLiteral("zaten veriler var")), qPrintable(outcome.message));
    QVERIFY(!InstallSettings::load(folder.path()).onServer());
    QCOMPARE(digest(folder.dataFile()), before);
}

void BooksMoveTest::aMoveStoppedAnywhereChangesNothing()
{
    TestFolder folder;
    {
        auto file = folder.open();
        fillAwkwardBooks(*file);
    }
    const QByteArray fileBefore = digest(folder.dataFile());
    const db::ServerAddress server = test::emptyServerDatabase();
    // Stopped after the first, a middle and the last piece of the copy.
    for (int stopAt : {1, 2, 3, 5, 8}) {
        int calls = 0;
        const BooksMove::Outcome outcome = BooksMove(folder.path()).toServer(server, [&](qint64, qint64) {
            if (++calls == stopAt) throw db::DbError(QStringLiteral("durduruldu"), db::DbError::Reason::ConnectionLost);
        });
        QVERIFY(!outcome.done);
        QVERIFY(!InstallSettings::load(folder.path()).onServer());
        auto target = db::Database::connect(server);
        QVERIFY2(schema::BooksCopy::holdsNoBooks(*target), qPrintable(QString::number(stopAt)));
        QCOMPARE(digest(folder.dataFile()), fileBefore);
    }
    // Then it goes through; the way back stopped anywhere keeps the server as the books.
    QVERIFY(BooksMove(folder.path()).toServer(server).done);
    auto onServer = db::Database::connect(server);
    const QStringList onServerRows = everyRow(*onServer);
    const QByteArray leftFile = digest(folder.dataFile());
    for (int stopAt : {1, 3, 6}) {
        int calls = 0;
        const BooksMove::Outcome outcome = BooksMove(folder.path()).toFile([&](qint64, qint64) {
            if (++calls == stopAt) throw db::DbError(QStringLiteral("durduruldu"), db::DbError::Reason::ConnectionLost);
        });
        QVERIFY(!outcome.done);
        QVERIFY(InstallSettings::load(folder.path()).onServer());
        QCOMPARE(digest(folder.dataFile()), leftFile);
        QCOMPARE(everyRow(*onServer), onServerRows);
    }
    // Nothing of the stopped copies is left in the folder.
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral(".karvola-tmp-*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

void BooksMoveTest::theCommandLineMovesAndReportsByExitStatus()
{
    TestFolder folder;
    {
        auto file = folder.open();
        fillAwkwardBooks(*file);
    }
    const QByteArray fileBefore = digest(folder.dataFile());
    db::ServerAddress server = test::emptyServerDatabase();
    QVERIFY(QFile::copy(QStringLiteral(KARVOLA_PROGRAM), folder.file(QStringLiteral("karvola"))));
    QFile::setPermissions(folder.file(QStringLiteral("karvola")), QFile::ReadOwner | QFile::ExeOwner);
    // The technician names the server the books are to move to (its address as YeniAdres).
    QVERIFY(InstallSettings::storeServer(settingsOf(folder), server, false));
    const auto run = [&folder](const QString& argument) {
        QProcess p;
        p.setWorkingDirectory(folder.path());
        p.start(folder.file(QStringLiteral("karvola")), {argument});
        p.waitForFinished(120000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()));
    };
    // Killed at random moments: the file and the server stay as they were, and the settings
    // name the file (the address waits as YeniAdres).
    auto* random = QRandomGenerator::global();
    for (int i = 0; i < 6; ++i) {
        QProcess p;
        p.setWorkingDirectory(folder.path());
        p.start(folder.file(QStringLiteral("karvola")), {QStringLiteral("--sunucuya-tasi")});
        QVERIFY(p.waitForStarted());
        QTest::qWait(static_cast<int>(random->bounded(20, 400)));
        if (p.state() != QProcess::Running) break; // it finished before the kill: see below
        p.kill();
        p.waitForFinished();
        QCOMPARE(digest(folder.dataFile()), fileBefore);
        auto target = db::Database::connect(server);
        QVERIFY(schema::BooksCopy::holdsNoBooks(*target));
        QVERIFY(!InstallSettings::load(folder.path()).onServer());
    }
    if (!schema::BooksCopy::holdsNoBooks(*db::Database::connect(server))) QSKIP("the move finished before a kill");
    const auto [status, output] = run(QStringLiteral("--sunucuya-tasi"));
    QVERIFY2(status == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("tblislem")), qPrintable(output));
    QVERIFY(InstallSettings::load(folder.path()).onServer());
    // A second move onto a server that holds the books now fails, exit status and all.
    InstallSettings::storeServer(settingsOf(folder), server, false);
    const auto [again, said] = run(QStringLiteral("--sunucuya-tasi"));
    QVERIFY(again != 0);
    QVERIFY2(said.contains(QStringLiteral("zaten veriler var")), qPrintable(said));
    InstallSettings::storeServer(settingsOf(folder), server, true);
    const auto [home, told] = run(QStringLiteral("--dosyaya-al"));
    QVERIFY2(home == 0, qPrintable(told));
    QVERIFY(!InstallSettings::load(folder.path()).onServer());
}

QTEST_GUILESS_MAIN(BooksMoveTest)
#include "tst_booksmove.moc"
