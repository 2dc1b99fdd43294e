#include "Restore.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QImage>
#include <QtTest>

using namespace sk;
using namespace sk::test;

namespace {

const QString question = QStringLiteral(
    "Dikkat bu işlem mevcut veritabanındaki bilgilerin değişmesine neden olacaktır. Onaylıyor musunuz ?");
const QString questionTitle = QStringLiteral("Yedekten Geri Yükleme İşlemi");
const QString title = QStringLiteral("Yedekten Geri Yükleme");
const QString success = QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır.");
const QString failure = QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu");
const QString unchanged = QStringLiteral("\nGeri yükleme yapılmadı, mevcut veritabanı değiştirilmedi.");
const QString notOurs = QStringLiteral(
    "Seçilen dosya bu programın veritabanı yedeği değil ya da farklı bir parola ile korunuyor.") + unchanged;
const QString damaged = QStringLiteral("Seçilen yedek dosyası bozuk.") + unchanged;
const QString missing = QStringLiteral("Seçilen yedek dosyası bulunamadı veya okunamadı.") + unchanged;
const QString safetyName = QStringLiteral("16.12.2026_veri.mdb");

} // namespace

// Putting a backup in the place of the data file, and refusing what must not go there.
class RestoreTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyPathDoesNothing_data();
    void emptyPathDoesNothing();
    void answeringNoDoesNothing();

    void restoresAndKeepsSafetyCopy_data();
    void restoresAndKeepsSafetyCopy();
    void secondRestoreOfTheDayReplacesSafetyCopy();
    void restoringTodaysSafetyCopyBringsItBack();
    void restoresWhenDataFileIsMissingOrUnreadable_data();
    void restoresWhenDataFileIsMissingOrUnreadable();
    void passwordComesFromInstallationSettings_data();
    void passwordComesFromInstallationSettings();

    void refusesFilesThatAreNotSoundDataFiles_data();
    void refusesFilesThatAreNotSoundDataFiles();
    void failedRenamePutsDataFileBack_data();
    void failedRenamePutsDataFileBack();
    void dataFileInUseFailsCleanly_data();
    void dataFileInUseFailsCleanly();

private:
    // Answers the question with Yes and expects the closing message.
    void restoreExpecting(const QString& path, const QString& text, MsgIcon icon);

    std::unique_ptr<TestProgramFolder> home_;
    std::unique_ptr<QTemporaryDir> elsewhere_;
    std::unique_ptr<TestServices> fake_;
    QString backup_;          // a sound backup marked "YEDEK", outside the program folder
};

void RestoreTest::init()
{
    home_ = std::make_unique<TestProgramFolder>();
    elsewhere_ = std::make_unique<QTemporaryDir>();
    fake_ = std::make_unique<TestServices>();
    backup_ = QDir(elsewhere_->path()).filePath(QStringLiteral("yedek.mdb"));
    createDataFile(backup_, QStringLiteral("YEDEK"));
}

void RestoreTest::cleanup()
{
    const QStringList problems = fake_->problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void RestoreTest::restoreExpecting(const QString& path, const QString& text, MsgIcon icon)
{
    fake_->messages.expect(question, questionTitle, MsgIcon::Question, MsgAnswer::Yes, MsgButtons::YesNo);
    fake_->messages.expect(text, title, icon);
    Restore(home_->folder(), fake_->services()).run(path);
}

void RestoreTest::emptyPathDoesNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
}

void RestoreTest::emptyPathDoesNothing()
{
    QFETCH(QString, path);
    const auto before = snapshot(home_->path());
    Restore(home_->folder(), fake_->services()).run(path);
    QVERIFY(fake_->messages.shown().empty());
    QCOMPARE(snapshot(home_->path()), before);
}

void RestoreTest::answeringNoDoesNothing()
{
    const auto before = snapshot(home_->path());
    fake_->messages.expect(question, questionTitle, MsgIcon::Question, MsgAnswer::No, MsgButtons::YesNo);
    Restore(home_->folder(), fake_->services()).run(backup_);
    QCOMPARE(snapshot(home_->path()), before);
}

void RestoreTest::restoresAndKeepsSafetyCopy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow(".mdb backup elsewhere") << "mdb";
    QTest::newRow(".ydk close-time copy in Oto Yedek") << "ydk";
    QTest::newRow("Turkish letters and spaces in the path") << "turkish";
}

void RestoreTest::restoresAndKeepsSafetyCopy()
{
    QFETCH(QString, kind);
    QString chosen = backup_;
    if (kind == QLatin1String("ydk")) {
        // The main program's close-time copy is a plain copy of the data file.
        chosen = home_->file(QStringLiteral("Oto Yedek/15.12.2026.ydk"));
        QVERIFY(QDir().mkpath(QFileInfo(chosen).path()));
        QVERIFY(QFile::copy(backup_, chosen));
    } else if (kind == QLatin1String("turkish")) {
        chosen = QDir(elsewhere_->path()).filePath(QStringLiteral("Çalışma Ağı/ş ğ ü yedeği.mdb"));
        QVERIFY(QDir().mkpath(QFileInfo(chosen).path()));
        QVERIFY(QFile::copy(backup_, chosen));
    }
    const QByteArray original = readBytes(home_->dataFile());
    const QByteArray chosenBytes = readBytes(chosen);
    auto expected = snapshot(home_->path());

    restoreExpecting(chosen, success, MsgIcon::Information);

    expected.insert(QStringLiteral("Veri.mdb"), chosenBytes);
    expected.insert(safetyName, original);
    QCOMPARE(snapshot(home_->path()), expected);   // also: no temporary file left behind
    QCOMPARE(markerOf(home_->dataFile()), QStringLiteral("YEDEK"));
    QCOMPARE(readBytes(chosen), chosenBytes);
}

void RestoreTest::secondRestoreOfTheDayReplacesSafetyCopy()
{
    const QString second = QDir(elsewhere_->path()).filePath(QStringLiteral("ikinci.mdb"));
    createDataFile(second, QStringLiteral("İKİNCİ"));

    restoreExpecting(backup_, success, MsgIcon::Information);
    QCOMPARE(markerOf(home_->file(safetyName)), QStringLiteral("MEVCUT"));
    const QByteArray afterFirst = readBytes(home_->dataFile());

    restoreExpecting(second, success, MsgIcon::Information);
    QCOMPARE(markerOf(home_->dataFile()), QStringLiteral("İKİNCİ"));
    QCOMPARE(readBytes(home_->file(safetyName)), afterFirst);
    QCOMPARE(markerOf(home_->file(safetyName)), QStringLiteral("YEDEK"));
}

void RestoreTest::restoringTodaysSafetyCopyBringsItBack()
{
    // Undoing a restore by choosing the day's safety copy: it must not be deleted before it
    // is read, and the state it replaces becomes the new safety copy.
    const QByteArray original = readBytes(home_->dataFile());
    restoreExpecting(backup_, success, MsgIcon::Information);
    const QByteArray restored = readBytes(home_->dataFile());

    restoreExpecting(home_->file(safetyName), success, MsgIcon::Information);
    QCOMPARE(readBytes(home_->dataFile()), original);
    QCOMPARE(readBytes(home_->file(safetyName)), restored);
}

void RestoreTest::restoresWhenDataFileIsMissingOrUnreadable_data()
{
    QTest::addColumn<QByteArray>("current");   // empty: no data file at all
    QTest::newRow("no data file") << QByteArray();
    QTest::newRow("data file damaged beyond opening") << QByteArray(8192, 'x');
}

void RestoreTest::restoresWhenDataFileIsMissingOrUnreadable()
{
    QFETCH(QByteArray, current);
    QVERIFY(QFile::remove(home_->dataFile()));
    if (!current.isEmpty()) writeBytes(home_->dataFile(), current);

    restoreExpecting(backup_, success, MsgIcon::Information);

    QCOMPARE(readBytes(home_->dataFile()), readBytes(backup_));
    QCOMPARE(QFileInfo::exists(home_->file(safetyName)), !current.isEmpty());
    if (!current.isEmpty()) QCOMPARE(readBytes(home_->file(safetyName)), current);
}

void RestoreTest::passwordComesFromInstallationSettings_data()
{
    QTest::addColumn<QString>("ini");              // contents of karvola.ini; "-" for none
    QTest::addColumn<QString>("backupPassword");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("password from karvola.ini") << "[Veritabani]\nParola=Gizli Şifre 1\n" << "Gizli Şifre 1" << true;
    QTest::newRow("no karvola.ini: default") << "-" << "3917260" << true;
    QTest::newRow("no Parola key: default") << "[Veritabani]\nBaska=1\n" << "3917260" << true;
    QTest::newRow("no karvola.ini, other password") << "-" << "test-parola" << false;
}

void RestoreTest::passwordComesFromInstallationSettings()
{
    QFETCH(QString, ini);
    QFETCH(QString, backupPassword);
    QFETCH(bool, accepted);
    QVERIFY(QFile::remove(home_->file(QStringLiteral("karvola.ini"))));
    if (ini != QLatin1String("-")) writeBytes(home_->file(QStringLiteral("karvola.ini")), ini.toUtf8());
    createDataFile(backup_, QStringLiteral("YEDEK"), backupPassword);
    const QByteArray original = readBytes(home_->dataFile());

    restoreExpecting(backup_, accepted ? success : notOurs, accepted ? MsgIcon::Information : MsgIcon::Error);

    QCOMPARE(readBytes(home_->dataFile()), accepted ? readBytes(backup_) : original);
}

void RestoreTest::refusesFilesThatAreNotSoundDataFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("plain SQLite with the same tables") << "plain" << notOurs;
    QTest::newRow("picture") << "picture" << notOurs;
    QTest::newRow("empty file") << "empty" << notOurs;
    QTest::newRow("keyed with another password") << "other password" << notOurs;
    QTest::newRow("another program's database") << "no tbluser" << notOurs;
    QTest::newRow("tbluser without Versiyon") << "no Versiyon" << notOurs;
    QTest::newRow("tbluser without a row") << "no row" << notOurs;
    QTest::newRow("truncated copy") << "truncated" << damaged;
    QTest::newRow("page overwritten") << "overwritten page" << damaged;
    QTest::newRow("no such file") << "missing" << missing;
    QTest::newRow("a folder") << "folder" << missing;
}

void RestoreTest::refusesFilesThatAreNotSoundDataFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    const QString chosen = QDir(elsewhere_->path()).filePath(QStringLiteral("aday.mdb"));
    if (kind == QLatin1String("plain")) {
        createDataFile(chosen, QStringLiteral("DÜZ"), QString());
    } else if (kind == QLatin1String("picture")) {
        QImage picture(64, 64, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(chosen, "PNG"));
    } else if (kind == QLatin1String("empty")) {
        writeBytes(chosen, QByteArray());
    } else if (kind == QLatin1String("other password")) {
        createDataFile(chosen, QStringLiteral("BAŞKA"), QStringLiteral("3917260"));
    } else if (kind == QLatin1String("no tbluser")) {
        createDataFile(chosen, QStringLiteral("BAŞKA"));
        execOn(chosen, QStringLiteral("DROP TABLE tbluser; CREATE TABLE tblbaska(Id INTEGER);"));
    } else if (kind == QLatin1String("no Versiyon")) {
        createDataFile(chosen, QStringLiteral("BAŞKA"));
        execOn(chosen, QStringLiteral("DROP TABLE tbluser; CREATE TABLE tbluser(Sirano INTEGER, User TEXT);"
                                      "INSERT INTO tbluser VALUES(1, 'x');"));
    } else if (kind == QLatin1String("no row")) {
        createDataFile(chosen, QStringLiteral("BAŞKA"));
        execOn(chosen, QStringLiteral("DELETE FROM tbluser;"));
    } else if (kind == QLatin1String("truncated")) {
        createDataFile(chosen, QStringLiteral("KESİK"), testPassword, 400);
        const QByteArray whole = readBytes(chosen);
        writeBytes(chosen, whole.left(whole.size() / 2));
    } else if (kind == QLatin1String("overwritten page")) {
        createDataFile(chosen, QStringLiteral("BOZUK"), testPassword, 400);
        QByteArray bytes = readBytes(chosen);
        bytes.replace(bytes.size() / 2, 1024, QByteArray(1024, '\0'));
        writeBytes(chosen, bytes);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(chosen));
    }
    const auto before = snapshot(home_->path());
    const QByteArray chosenBefore = readBytes(chosen);

    restoreExpecting(chosen, message, MsgIcon::Error);

    QCOMPARE(snapshot(home_->path()), before);
    QCOMPARE(readBytes(chosen), chosenBefore);
}

void RestoreTest::failedRenamePutsDataFileBack_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("renaming the data file to the safety copy") << "to safety";
    QTest::newRow("moving the copied backup into place") << "into place";
}

void RestoreTest::failedRenamePutsDataFileBack()
{
    QFETCH(QString, failing);
    const QString dataFile = home_->dataFile();
    const QString safety = home_->file(safetyName);
    // An earlier safety copy of the day: the data file as it was before that restore.
    createDataFile(safety, QStringLiteral("SABAH"));
    const auto before = snapshot(home_->path());
    fake_->mover.failWhen = [&](const QString& from, const QString& to) {
        if (failing == QLatin1String("to safety")) return to == safety;
        return to == dataFile && from != safety;
    };

    restoreExpecting(backup_, failure, MsgIcon::Error);

    QCOMPARE(readBytes(dataFile), before.value(QStringLiteral("Veri.mdb")));
    QCOMPARE(markerOf(dataFile), QStringLiteral("MEVCUT"));
    auto expected = before;
    if (failing == QLatin1String("into place")) {
        // The data file went to the safety copy's name and came back; the earlier safety copy
        // had been replaced by then, as every restore of the day replaces it.
        QVERIFY(fake_->mover.renames.contains(safety + QStringLiteral(" -> ") + dataFile));
        expected.remove(safetyName);
    }
    QCOMPARE(snapshot(home_->path()), expected);
}

void RestoreTest::dataFileInUseFailsCleanly_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("main program reading") << "reading";
    QTest::newRow("main program writing") << "writing";
    QTest::newRow("main program idle with the file open") << "process";
}

void RestoreTest::dataFileInUseFailsCleanly()
{
    QFETCH(QString, user);
    const auto before = snapshot(home_->path());
    std::unique_ptr<OpenTransaction> transaction;
    std::unique_ptr<ProcessHoldingFile> process;
    if (user == QLatin1String("process")) {
        process = std::make_unique<ProcessHoldingFile>(home_->dataFile());
        if (!process->started()) QSKIP("no helper program to hold the file open");
    } else {
        transaction = std::make_unique<OpenTransaction>(
            home_->dataFile(),
            user == QLatin1String("reading") ? OpenTransaction::Kind::Reading : OpenTransaction::Kind::Writing);
    }

    restoreExpecting(backup_, failure, MsgIcon::Error);

    transaction.reset();
    process.reset();
    QCOMPARE(snapshot(home_->path()), before);
    QCOMPARE(markerOf(home_->dataFile()), QStringLiteral("MEVCUT"));
}

QTEST_GUILESS_MAIN(RestoreTest)
#include "tst_restore.moc"
