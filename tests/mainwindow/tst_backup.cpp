#include "db/Database.h"
#include "mainwindow/DailyBackup.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace kv;
using kv::test::TestFolder;

namespace {

const QDate day(2026, 12, 16);

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The customer names a backup file holds.
QStringList customersIn(const QString& path)
{
    auto copy = db::Database::open(path, TestFolder::password());
    db::Statement st(*copy, QStringLiteral("Select Adi From tblmusteri Order By Sirano"));
    QStringList names;
    while (st.step()) names << st.value(0).toString();
    return names;
}

void addCustomer(db::Database& db, const QString& name)
{
    db.exec(QStringLiteral("Insert Into tblmusteri (Adi) Values (:adi)"), {{QStringLiteral("adi"), name}});
}

} // namespace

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
};

void BackupTest::copyIsNamedByTheDayEncryptedAndComplete()
{
    TestFolder folder;
    auto db = folder.open();
    addCustomer(*db, QStringLiteral("ŞÜKRÜ IŞIK"));
    DailyBackup backup(*db, TestFolder::password());
    QCOMPARE(backup.write(folder.path(), day), DailyBackup::Result::Written);

    const QString file = folder.file(QStringLiteral("16.12.2026.ydk"));
    QCOMPARE(customersIn(file), QStringList{QStringLiteral("ŞÜKRÜ IŞIK")});
    QVERIFY(!contentOf(file).contains("SQLite format 3"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::Database::open(file, QStringLiteral("yanlis")));
    // Only the data file, its settings and the day's copy: no temporary file stays behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("16.12.2026.ydk"), QStringLiteral("karvola.ini"),
                          QStringLiteral("Veri.mdb")}));
}

void BackupTest::laterCopyOfTheDayReplacesTheEarlierOne()
{
    TestFolder folder;
    auto db = folder.open();
    DailyBackup backup(*db, TestFolder::password());
    addCustomer(*db, QStringLiteral("ALİ"));
    QCOMPARE(backup.write(folder.path(), day), DailyBackup::Result::Written);
    addCustomer(*db, QStringLiteral("VELİ"));
    QCOMPARE(backup.write(folder.path(), day), DailyBackup::Result::Written);
    QCOMPARE(customersIn(folder.file(QStringLiteral("16.12.2026.ydk"))),
             (QStringList{QStringLiteral("ALİ"), QStringLiteral("VELİ")}));
    // The next day gets a file of its own.
    QCOMPARE(backup.write(folder.path(), day.addDays(1)), DailyBackup::Result::Written);
    QVERIFY(QFile::exists(folder.file(QStringLiteral("17.12.2026.ydk"))));
    QVERIFY(QFile::exists(folder.file(QStringLiteral("16.12.2026.ydk"))));
}

void BackupTest::failedCopyKeepsTheDaysEarlierBackup_data()
{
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
    const QByteArray good = contentOf(file);
    addCustomer(*db, QStringLiteral("VELİ"));

    const DailyBackup::Copier failing = [failure](db::Database& source, const QString& target,
                                                  const QString& password) {
        switch (failure) {
        case 0: {
            QFile(target).open(QIODevice::WriteOnly);   // a partial file, then the failure
            return false;
        }
        case 1: {
            QFile f(target);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(4096, '\x5a'));
            return true;
        }
        case 2: return DailyBackup::onlineCopy(source, target, QStringLiteral("baska"));
        default: {
            if (!DailyBackup::onlineCopy(source, target, password)) return false;
            QFile f(target);
            return f.resize(f.size() / 2);
        }
        }
    };
    QCOMPARE(int(DailyBackup(*db, TestFolder::password(), failing).write(folder.path(), day)), result);

    QCOMPARE(contentOf(file), good);
    QCOMPARE(customersIn(file), QStringList{QStringLiteral("ALİ")});
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void BackupTest::missingFolderWritesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("result");
    QTest::newRow("no folder set") << QString() << int(DailyBackup::Result::NoFolder);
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
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("16.12.2026.ydk")));
    auto db = folder.open();
    const QString path = target.isEmpty() ? QString() : folder.file(target);
    QCOMPARE(int(DailyBackup(*db, TestFolder::password()).write(path, day)), result);
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("16.12.2026.ydk"), QStringLiteral("karvola.ini"),
                          QStringLiteral("Veri.mdb")}));
    QVERIFY(QFileInfo(folder.file(QStringLiteral("16.12.2026.ydk"))).isDir());
}

void BackupTest::noCopyInsideATransaction()
{
    TestFolder folder;
    auto db = folder.open();
    db::Transaction tx(*db);
    addCustomer(*db, QStringLiteral("YARIM"));
    QCOMPARE(DailyBackup(*db, TestFolder::password()).write(folder.path(), day),
             DailyBackup::Result::TransactionOpen);
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("16.12.2026.ydk"))));
}

QTEST_GUILESS_MAIN(BackupTest)
#include "tst_backup.moc"
