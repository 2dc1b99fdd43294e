#include "DatabaseBackup.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QtTest>

using namespace sk;
using namespace sk::test;

namespace {

const QString title = QStringLiteral("Yedekleme İşlemi");
const QString success = QStringLiteral("Veritabanı başarıyla yedeklenmiştir.");
const QString failure = QStringLiteral("Yedekleme işlemi sırasında hata oluştu");

} // namespace

// The data file backed up as a file: to a chosen place and to the day's copy in "Yedek".
class DatabaseBackupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void chosenNameAlwaysGetsMdb_data();
    void chosenNameAlwaysGetsMdb();
    void cancellingSaveDialogDoesNothing();
    void chosenFileFailures_data();
    void chosenFileFailures();

    void datedCopyInYedekFolder_data();
    void datedCopyInYedekFolder();
    void datedCopyFailures_data();
    void datedCopyFailures();

private:
    std::unique_ptr<TestProgramFolder> home_;
    std::unique_ptr<QTemporaryDir> elsewhere_;
    std::unique_ptr<TestServices> fake_;
};

void DatabaseBackupTest::init()
{
    home_ = std::make_unique<TestProgramFolder>();
    elsewhere_ = std::make_unique<QTemporaryDir>();
    fake_ = std::make_unique<TestServices>();
}

void DatabaseBackupTest::cleanup()
{
    const QStringList problems = fake_->problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void DatabaseBackupTest::chosenNameAlwaysGetsMdb_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("alreadyThere");

    QTest::newRow("yedek") << "yedek" << "yedek.mdb" << false;
    QTest::newRow("yedek.mdb") << "yedek.mdb" << "yedek.mdb.mdb" << false;
    QTest::newRow("Turkish name with spaces") << "Şubat Yedeği" << "Şubat Yedeği.mdb" << false;
    QTest::newRow("replaces an older backup") << "yedek" << "yedek.mdb" << true;
}

void DatabaseBackupTest::chosenNameAlwaysGetsMdb()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, alreadyThere);
    const QDir target(elsewhere_->path());
    if (alreadyThere) writeBytes(target.filePath(written), "eski yedek");

    fake_->dialogs.saveAnswers.push_back(target.filePath(typed));
    fake_->messages.expect(success, title, MsgIcon::Information);
    DatabaseBackup(home_->folder(), fake_->services()).toChosenFile();

    QCOMPARE(fake_->dialogs.asked.size(), size_t(1));
    QCOMPARE(fake_->dialogs.asked[0].filter, QStringLiteral("Access Dosyaları|*.mdb"));
    // Exactly the one file, a byte copy, and no temporary file left beside it.
    QCOMPARE(snapshot(target.path()).keys(), QStringList{written});
    QCOMPARE(readBytes(target.filePath(written)), readBytes(home_->dataFile()));
}

void DatabaseBackupTest::cancellingSaveDialogDoesNothing()
{
    const auto before = snapshot(home_->path());
    fake_->dialogs.saveAnswers.push_back(QString());
    DatabaseBackup(home_->folder(), fake_->services()).toChosenFile();

    QVERIFY(fake_->messages.shown().empty());
    QCOMPARE(snapshot(home_->path()), before);
    QVERIFY(snapshot(elsewhere_->path()).isEmpty());
}

void DatabaseBackupTest::chosenFileFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("folder of the chosen name missing") << "missing folder";
    QTest::newRow("no data file") << "no data file";
    QTest::newRow("chosen name is a folder") << "folder";
}

void DatabaseBackupTest::chosenFileFailures()
{
    QFETCH(QString, fault);
    QString chosen = QDir(elsewhere_->path()).filePath(QStringLiteral("yedek"));
    if (fault == QLatin1String("missing folder"))
        chosen = QDir(elsewhere_->path()).filePath(QStringLiteral("yok/yedek"));
    else if (fault == QLatin1String("no data file"))
        QVERIFY(QFile::remove(home_->dataFile()));
    else
        QVERIFY(QDir(elsewhere_->path()).mkdir(QStringLiteral("yedek.mdb")));
    const auto before = snapshot(elsewhere_->path());

    fake_->dialogs.saveAnswers.push_back(chosen);
    fake_->messages.expect(failure, title, MsgIcon::Error);
    DatabaseBackup(home_->folder(), fake_->services()).toChosenFile();

    QCOMPARE(snapshot(elsewhere_->path()), before);
}

void DatabaseBackupTest::datedCopyInYedekFolder_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("before");   // files already in Yedek
    QTest::addColumn<QString>("written");

    QTest::newRow("Yedek created when missing") << QDate(2026, 12, 16) << QStringList() << "16.12.2026.mdb";
    QTest::newRow("same day's copy replaced, other days kept")
        << QDate(2026, 12, 16) << QStringList{"16.12.2026.mdb", "15.12.2026.mdb"} << "16.12.2026.mdb";
    QTest::newRow("day and month with two digits") << QDate(2027, 2, 1) << QStringList() << "01.02.2027.mdb";
}

void DatabaseBackupTest::datedCopyInYedekFolder()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, before);
    QFETCH(QString, written);
    const QDir yedek(home_->file(QStringLiteral("Yedek")));
    for (const QString& name : before) writeBytes(yedek.filePath(name), "eski " + name.toUtf8());

    fake_->clock.date = today;
    fake_->messages.expect(success, title, MsgIcon::Information);
    DatabaseBackup(home_->folder(), fake_->services()).toDatedFile();

    QMap<QString, QByteArray> expected;
    for (const QString& name : before) expected.insert(name, "eski " + name.toUtf8());
    expected.insert(written, readBytes(home_->dataFile()));
    QCOMPARE(snapshot(yedek.path()), expected);
    QCOMPARE(markerOf(yedek.filePath(written)), QStringLiteral("MEVCUT"));
}

void DatabaseBackupTest::datedCopyFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("Yedek is a file") << "Yedek is a file";
    QTest::newRow("no data file") << "no data file";
}

void DatabaseBackupTest::datedCopyFailures()
{
    QFETCH(QString, fault);
    if (fault == QLatin1String("Yedek is a file"))
        writeBytes(home_->file(QStringLiteral("Yedek")), "bir dosya");
    else
        QVERIFY(QFile::remove(home_->dataFile()));
    const auto before = snapshot(home_->path());

    fake_->messages.expect(failure, title, MsgIcon::Error);
    DatabaseBackup(home_->folder(), fake_->services()).toDatedFile();

    if (fault == QLatin1String("no data file")) {
        // The folder is made before the copy fails; nothing else appears.
        QCOMPARE(snapshot(home_->file(QStringLiteral("Yedek"))), (QMap<QString, QByteArray>()));
        QVERIFY(QFileInfo(home_->file(QStringLiteral("Yedek"))).isDir());
    } else {
        QCOMPARE(snapshot(home_->path()), before);
    }
}

QTEST_GUILESS_MAIN(DatabaseBackupTest)
#include "tst_databasebackup.moc"
