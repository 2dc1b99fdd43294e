/*
 * Provokes database failures and checks how they are told: the user gets a Turkish text, while the
 * engine's own words go to the error's detail and the program log. One table runs SQL that SQLite
 * refuses inside a transaction; another hands result codes straight to DbError::fromEngine. Both
 * pass the message through checkUserText. The last test overfills the log and checks its
 * permissions and sizes. The log folder is a setting outside the test objects, so the tests that
 * use it set it first and clear it at the end.
 */
#include "base/db/Database.h"
#include "base/db/LikePattern.h"
#include "base/log/ProgramLog.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sqlite3.h>

using namespace kv;
using kv::db::DbError;
using kv::test::TestFolder;

// Lets Reason be a column type for addColumn and QFETCH, which go through Qt's meta-type system.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(kv::db::DbError::Reason)

namespace {

QString logText(const TestFolder& folder)
{
    // A log that cannot be opened reads as empty text, so a missing log fails the caller's
    // contains() check.
    QFile f(folder.file(QString::fromLatin1(programlog::FileName)));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The user's text: Turkish, saying what to do, and nothing of the engine's words.
void checkUserText(const QString& text, const QString& engineWords)
{
    // A failing QVERIFY2 returns from this helper alone: the test is marked as failed, but the
    // caller carries on with its next line.
    QVERIFY2(!text.contains(engineWords, Qt::CaseInsensitive), qPrintable(text));
    QVERIFY2(!text.trimmed().endsWith(QLatin1Char(')')), qPrintable(text)); // no "(engine words)" after it
    QVERIFY2(text.contains(QStringLiteral("\nYapılacak iş: ")), qPrintable(text));
}

} // namespace

class ErrorTextsTest : public QObject {
    Q_OBJECT
private slots:
    void engineFailuresAreToldInTurkishAndLogged_data();
    void engineFailuresAreToldInTurkishAndLogged();
    void everyKindHasATurkishTextThatSaysWhatToDo();
    void theLogIsOwnerOnlyAndBounded();
};

void ErrorTextsTest::engineFailuresAreToldInTurkishAndLogged_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<DbError::Reason>("reason");
    QTest::addColumn<QString>("engineWords");
    // The first number is the largest signed 64-bit integer, so adding 1 makes SQLite's integer
    // sum() raise an error.
    QTest::newRow("a sum past the largest amount")
            << "SELECT sum(x) FROM (SELECT 9223372036854775807 AS x UNION ALL SELECT 1)" << QString()
            << DbError::Reason::Overflow << "integer overflow";
    // SQLite's default limit for a LIKE pattern is 50,000 bytes. 30,000 signs stay below it bare,
    // but with an escape character before each they make 60,000.
    QTest::newRow("30,000 % pasted into a search")
            << "SELECT 'ALİ' LIKE :p ESCAPE '\\'" << db::likeContaining(QString(30000, QLatin1Char('%')))
            << DbError::Reason::TooComplex << "LIKE or GLOB pattern too complex";
    // Copies rows with their own Sirano. It needs a row to copy: on an empty table the statement
    // would succeed, so the test inserts ALİ first.
    QTest::newRow("a key already there") << "INSERT INTO tblmusteri (Sirano, Adi) SELECT Sirano, Adi FROM tblmusteri"
                                         << QString() << DbError::Reason::Constraint << "constraint failed";
    // Two billion bytes is over SQLite's default limit of one billion for a single value.
    QTest::newRow("a value past the engine's limit")
            << "SELECT zeroblob(2000000000)" << QString() << DbError::Reason::TooBig << "too big";
    QTest::newRow("a column the file lacks")
            << "SELECT Yok FROM tblmusteri" << QString() << DbError::Reason::Failed << "no such column";
}

void ErrorTextsTest::engineFailuresAreToldInTurkishAndLogged()
{
    QFETCH(QString, sql);
    QFETCH(QString, pattern);
    QFETCH(DbError::Reason, reason);
    QFETCH(QString, engineWords);
    TestFolder folder;
    programlog::setFolder(folder.path());
    auto d = folder.open();
    d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('ALİ')"));
    try {
        // The refused statement throws past commit(), so tx is destroyed uncommitted. VELİ is
        // there to prove the rollback: the table must hold ALİ alone afterwards.
        db::Transaction tx(*d);
        d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('VELİ')"));
        if (pattern.isEmpty())
            d->scalar(sql);
        else
            d->scalar(sql, {{QStringLiteral("p"), pattern}});
        tx.commit();
        QFAIL("expected the engine to refuse");
    } catch (const DbError& e) {
        QCOMPARE(e.reason(), reason);
        QCOMPARE(e.message(), DbError::textOf(reason));
        checkUserText(e.message(), engineWords);
        QVERIFY2(e.detail().contains(engineWords), qPrintable(e.detail()));
    }
    // Nothing of the action was written; the engine's words are in the log.
    QCOMPARE(d->scalar(QStringLiteral("SELECT group_concat(Adi) FROM tblmusteri")).toString(), QStringLiteral("ALİ"));
    QVERIFY2(logText(folder).contains(engineWords), qPrintable(logText(folder)));
    programlog::setFolder(QString());
}

void ErrorTextsTest::everyKindHasATurkishTextThatSaysWhatToDo()
{
    // The failures that are hard to bring about in a test (a failing disk, no memory) by
    // the codes the engine gives them.
    const struct {
        // Extended codes must be sorted as well as primary ones: SQLITE_IOERR_WRITE is 10 + 3 *
        // 256 = 778, with plain SQLITE_IOERR in its low byte.
        int code;
        const char* words;
        DbError::Reason reason;
    } cases[] = {
            {SQLITE_IOERR_WRITE, "disk I/O error", DbError::Reason::IoError},
            {SQLITE_IOERR_FSYNC, "disk I/O error", DbError::Reason::IoError},
            {SQLITE_FULL, "database or disk is full", DbError::Reason::Full},
            {SQLITE_READONLY, "attempt to write a readonly database", DbError::Reason::ReadOnly},
            {SQLITE_BUSY, "database is locked", DbError::Reason::Busy},
            {SQLITE_CORRUPT, "database disk image is malformed", DbError::Reason::Corrupt},
            {SQLITE_NOTADB, "file is not a database", DbError::Reason::NotADatabase},
            {SQLITE_CANTOPEN, "unable to open database file", DbError::Reason::CannotOpen},
            {SQLITE_NOMEM, "out of memory", DbError::Reason::NoMemory},
            {SQLITE_INTERRUPT, "interrupted", DbError::Reason::Interrupted},
            {SQLITE_MISMATCH, "datatype mismatch", DbError::Reason::Failed},
    };
    // Filled in the order of cases, because the last check picks by index: 0 is
    // SQLITE_IOERR_WRITE, 2 is SQLITE_FULL. Inserting a row above them changes what is compared.
    QStringList texts;
    for (const auto& c : cases) {
        const DbError e = DbError::fromEngine(c.code, QString::fromLatin1(c.words));
        QCOMPARE(e.reason(), c.reason);
        checkUserText(e.message(), QString::fromLatin1(c.words));
        QVERIFY(e.detail().contains(QString::fromLatin1(c.words)));
        texts << e.message();
    }
    // A disk that fails is not told as a full one, nor the other way round.
    QVERIFY(texts[0] != texts[2]);
}

void ErrorTextsTest::theLogIsOwnerOnlyAndBounded()
{
    TestFolder folder;
    programlog::setFolder(folder.path());
    const QString line = QString(1000, QLatin1Char('x'));
    // Writes over twice the limit even when the division rounds down: for a limit of 1,000,000 it
    // would be 2,010 lines of 1,000 letters.
    for (int i = 0; i < 2 * programlog::LimitBytes / 1000 + 10; ++i) programlog::write(line);
    const QString path = programlog::path();
    // Qt also reports the current user's rights in the User bits, so these are masked out. Any
    // group, other or execute bit left over fails the comparison.
    QCOMPARE(QFileInfo(path).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    // The current file and one before it, each about the limit.
    QVERIFY(QFileInfo(path).size() <= programlog::LimitBytes + 1100);
    QVERIFY(QFileInfo(path + QStringLiteral(".1")).size() <= programlog::LimitBytes + 1100);
    // The lower bound also proves that the older file exists, since QFileInfo gives size 0 for a
    // missing one and that would pass the upper bound.
    QVERIFY(QFileInfo(path + QStringLiteral(".1")).size() >= programlog::LimitBytes);
    programlog::setFolder(QString());
}

QTEST_GUILESS_MAIN(ErrorTextsTest)
#include "tst_errortexts.moc"
