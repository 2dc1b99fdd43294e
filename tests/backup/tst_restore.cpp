/*
 * Runs Restore against a program folder built on disk and then checks which file holds the data,
 * what the safety copy holds and what else is left. Each data row gets a fresh folder, a sound
 * backup and a set of service doubles; it queues the messages it expects, and its hooks on the
 * mover, before calling run() or resumeInterrupted(). A marker stored in the data tells files
 * apart: MEVCUT is the data file at the start, YEDEK the usual backup. Failures are simulated by a
 * refused rename, a rename reported as not on disk, or a stop between steps.
 */
#include "backup/Restore.h"
#include "backup/Startup.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QImage>
#include <QtTest>

using namespace sk;
using namespace sk::test;

namespace {

// The texts below repeat word for word what Restore is expected to show, so a wording changed in
// the program has to be changed here too.
const QString question = QStringLiteral(
        "Dikkat bu işlem mevcut veritabanındaki bilgilerin değişmesine neden olacaktır. Onaylıyor musunuz ?");
const QString questionTitle = QStringLiteral("Yedekten Geri Yükleme İşlemi");
const QString title = QStringLiteral("Yedekten Geri Yükleme");
const QString success = QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır.");
const QString failure = QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu");
// Must stay above the messages that append it: objects at namespace scope are constructed in the
// order of their definition within a source file, so a message placed higher would read a string
// that does not exist yet. The plain failure text does not carry this ending.
const QString unchanged = QStringLiteral("\nGeri yükleme yapılmadı, mevcut veritabanı değiştirilmedi.");
const QString notOurs =
        QStringLiteral("Seçilen dosya bu programın veritabanı yedeği değil ya da farklı bir parola ile korunuyor.") +
        unchanged;
const QString damaged = QStringLiteral("Seçilen yedek dosyası bozuk.") + unchanged;
const QString missing = QStringLiteral("Seçilen yedek dosyası bulunamadı veya okunamadı.") + unchanged;
// Safety copies are named after the day, and the tests look for this one fixed name, so they hold
// only while Restore is given 16.12.2026 as today through its services.
const QString safetyName = QStringLiteral("16.12.2026_veri.mdb");
const QString karvolaOpen = QStringLiteral("Karvola şu anda açık ve veritabanını kullanıyor. "
                                           "Geri yüklemeden önce Karvola'yı kapatın.") +
                            unchanged;
// Not part of the message queue: the key prompt goes through the secrets double, which records the
// text and title it was asked with.
const QString keyQuestion = QStringLiteral("Bu yedek, bu kurulumun veritabanı anahtarıyla açılamadı.\n"
                                           "Yedeğin alındığı kurulumun veritabanı anahtarını girin:");
const QString keyTitle = QStringLiteral("Yedeğin Anahtarı");
const QString resumeQuestion = QStringLiteral(
        "Yarıda kalmış bir geri yükleme bulundu: seçilen yedek denetlenip hazırlanmış, ancak veritabanının yerine "
        "konmadan program kapanmış.\nGeri yükleme şimdi tamamlansın mı?\n\n"
        "Evet: Yedek geri yüklenir; mevcut veritabanı güvenlik kopyası olarak saklanır.\n"
        "Hayır: Şimdilik hiçbir şey değişmez; program bir sonraki açılışta yeniden sorar.");
const QString wrongKey = QStringLiteral("Girilen anahtar bu yedeği açmıyor; dosya başka bir anahtarla korunuyor "
                                        "ya da bu programın veritabanı yedeği değil.") +
                         unchanged;

} // namespace

// Putting a backup in the place of the data file, and refusing what must not go there.
class RestoreTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, not once per test function, so rows
    // cannot see each other's files. A slot ending in _data supplies the rows for the slot of the
    // same name without the ending; the two names have to change together.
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

    void backupOfAnotherKeyAsksForIt_data();
    void backupOfAnotherKeyAsksForIt();
    void journalOfOldDataFileMovesAside_data();
    void journalOfOldDataFileMovesAside();
    void failedRestorePutsJournalBack_data();
    void failedRestorePutsJournalBack();

    void dataFileExistsAtEveryRename_data();
    void dataFileExistsAtEveryRename();
    void renameNotOnDiskPutsDataFileBack_data();
    void renameNotOnDiskPutsDataFileBack();
    void killedRestoreIsFinishedAtNextStart_data();
    void killedRestoreIsFinishedAtNextStart();
    void killedRestoreWaitsWhenUserSaysNo();

private:
    // Answers the question with Yes and expects the closing message.
    void restoreExpecting(const QString& path, const QString& text, MsgIcon icon);

    // Held by pointer so that init() can replace them for each row; assigning a new folder deletes
    // the one before it from memory and the doubles start with empty queues.
    std::unique_ptr<TestProgramFolder> home_;
    std::unique_ptr<QTemporaryDir> elsewhere_;
    std::unique_ptr<TestServices> fake_;
    QString backup_; // a sound backup marked "YEDEK", outside the program folder
};

// The backup is created with the fixture's default password, the same way the tests make other
// backups the installation can open. Tests that need another key overwrite this file.
void RestoreTest::init()
{
    home_ = std::make_unique<TestProgramFolder>();
    elsewhere_ = std::make_unique<QTemporaryDir>();
    fake_ = std::make_unique<TestServices>();
    backup_ = QDir(elsewhere_->path()).filePath(QStringLiteral("yedek.mdb"));
    createDataFile(backup_, QStringLiteral("YEDEK"));
}

// Turns what the doubles have noted during the row into a failure. A test that only queues
// expectations and runs a restore is therefore still checked here, after its own body has ended.
void RestoreTest::cleanup()
{
    const QStringList problems = fake_->problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// Queues both messages before running, in the order they must appear: the question first, then the
// closing message. Refusals therefore also come after the Yes. Can be called repeatedly in one
// test, since each call queues its own pair.
void RestoreTest::restoreExpecting(const QString& path, const QString& text, MsgIcon icon)
{
    fake_->messages.expect(question, questionTitle, MsgIcon::Question, MsgAnswer::Yes, MsgButtons::YesNo);
    fake_->messages.expect(text, title, icon);
    Restore(home_->folder(), fake_->services()).run(path);
}

void RestoreTest::emptyPathDoesNothing_data()
{
    QTest::addColumn<QString>("path");
    // A path of nothing but spaces has to count as no path, just like the empty one.
    QTest::newRow("empty") << "";
    QTest::newRow("spaces") << "   ";
}

void RestoreTest::emptyPathDoesNothing()
{
    QFETCH(QString, path);
    const auto before = snapshot(home_->path());
    Restore(home_->folder(), fake_->services()).run(path);
    // With no path not even the question may appear, so nothing is queued and the list of shown
    // messages has to stay empty.
    QVERIFY(fake_->messages.shown().empty());
    QCOMPARE(snapshot(home_->path()), before);
}

void RestoreTest::answeringNoDoesNothing()
{
    const auto before = snapshot(home_->path());
    // Only the question is queued: after a No there is no closing message.
    fake_->messages.expect(question, questionTitle, MsgIcon::Question, MsgAnswer::No, MsgButtons::YesNo);
    Restore(home_->folder(), fake_->services()).run(backup_);
    QCOMPARE(snapshot(home_->path()), before);
    // The question replaces the data file: a hasty Enter answers "Hayır".
    QCOMPARE(fake_->messages.shown().back().defaultButton, MsgAnswer::No);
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
    // This copy lies inside the program folder, so it has to be made before the snapshot is taken
    // below; otherwise it would count as a file the restore left behind.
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
    // A data file from before owner-only permissions were the rule.
    QVERIFY(QFile::setPermissions(home_->dataFile(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray original = readBytes(home_->dataFile());
    const QByteArray chosenBytes = readBytes(chosen);
    // The expected result is built from the state before: the same files plus the safety copy,
    // which must hold the old data file byte for byte.
    auto expected = snapshot(home_->path());

    restoreExpecting(chosen, success, MsgIcon::Information);

    expected.insert(safetyName, original);
    auto found = snapshot(home_->path());
    QCOMPARE(found.keys(), expected.keys()); // also: no temporary file left behind
    // The data file is taken out of both maps because its bytes are meant to change. It is
    // compared by its rows instead, which does not demand that the restored file be a byte copy of
    // the backup.
    found.remove(QStringLiteral("Veri.mdb"));
    expected.remove(QStringLiteral("Veri.mdb"));
    QCOMPARE(found, expected);
    QCOMPARE(contentsOf(home_->dataFile()), contentsOf(chosen));
    QCOMPARE(markerOf(home_->dataFile()), QStringLiteral("YEDEK"));
    QCOMPARE(readBytes(chosen), chosenBytes);
    // The old data file was set to 0644 above. Both the restored file and the safety copy made
    // from the old one have to end up at 0600, so neither may simply inherit the earlier
    // permissions.
    QCOMPARE(permissionBits(home_->dataFile()), 0600);
    QCOMPARE(permissionBits(home_->file(safetyName)), 0600);
}

// Two restores of one day share one safety name. After the first the data file is YEDEK and the
// safety copy MEVCUT; after the second they are İKİNCİ and YEDEK, and MEVCUT is gone. The safety
// copy is one step back, not a history.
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
    const QString original = contentsOf(home_->dataFile());
    restoreExpecting(backup_, success, MsgIcon::Information);
    const QByteArray restored = readBytes(home_->dataFile());

    // Source and target of the safety copy are the same path here. Before this call the data file
    // is YEDEK and the safety copy MEVCUT; afterwards they have changed places, which works only
    // if the chosen file is read in full before its name is reused.
    restoreExpecting(home_->file(safetyName), success, MsgIcon::Information);
    QCOMPARE(contentsOf(home_->dataFile()), original);
    QCOMPARE(readBytes(home_->file(safetyName)), restored);
}

void RestoreTest::restoresWhenDataFileIsMissingOrUnreadable_data()
{
    QTest::addColumn<QByteArray>("current"); // empty: no data file at all
    QTest::newRow("no data file") << QByteArray();
    QTest::newRow("data file damaged beyond opening") << QByteArray(8192, 'x');
}

// A data file that cannot be opened must not block the restore, since that is when a backup is
// needed most. Its bytes still go to the safety copy unchanged, while with no data file there is
// nothing to keep and no safety copy may appear.
void RestoreTest::restoresWhenDataFileIsMissingOrUnreadable()
{
    QFETCH(QByteArray, current);
    QVERIFY(QFile::remove(home_->dataFile()));
    if (!current.isEmpty()) writeBytes(home_->dataFile(), current);

    restoreExpecting(backup_, success, MsgIcon::Information);

    QCOMPARE(contentsOf(home_->dataFile()), contentsOf(backup_));
    QCOMPARE(QFileInfo::exists(home_->file(safetyName)), !current.isEmpty());
    if (!current.isEmpty()) QCOMPARE(readBytes(home_->file(safetyName)), current);
}

void RestoreTest::passwordComesFromInstallationSettings_data()
{
    QTest::addColumn<QString>("ini"); // contents of karvola.ini; "-" for none
    QTest::addColumn<QString>("backupPassword");
    QTest::addColumn<bool>("accepted");

    // The value holds a space and a letter outside ASCII and is written to the settings as UTF-8,
    // so it opens the backup only if the settings are read as UTF-8 and the value is not cut at
    // the space.
    QTest::newRow("password from karvola.ini") << "[Veritabani]\nParola=Gizli Şifre 1\n"
                                               << "Gizli Şifre 1" << true;
    QTest::newRow("no karvola.ini: default") << "-"
                                             << "3917260" << true;
    QTest::newRow("no Parola key: default") << "[Veritabani]\nBaska=1\n"
                                            << "3917260" << true;
    // The main program reads an empty value as the default; so must the restore.
    QTest::newRow("empty Parola: default") << "[Veritabani]\nParola=\n"
                                           << "3917260" << true;
    QTest::newRow("no karvola.ini, other password") << "-"
                                                    << "test-parola" << false;
}

void RestoreTest::passwordComesFromInstallationSettings()
{
    QFETCH(QString, ini);
    QFETCH(QString, backupPassword);
    QFETCH(bool, accepted);
    // The fixture's own settings go first, and the check makes sure they were there. Without this
    // the "-" rows would run with the fixture's password instead of the default.
    QVERIFY(QFile::remove(home_->file(QStringLiteral("karvola.ini"))));
    if (ini != QLatin1String("-")) writeBytes(home_->file(QStringLiteral("karvola.ini")), ini.toUtf8());
    createDataFile(backup_, QStringLiteral("YEDEK"), backupPassword);
    const QByteArray original = readBytes(home_->dataFile());

    // A backup the installation's key does not open leads to the key prompt, so the refused row
    // needs an answer there. It is wrong as well, hence wrongKey rather than notOurs.
    if (!accepted) fake_->secrets.answers.push_back(QStringLiteral("yanlış"));
    restoreExpecting(backup_, accepted ? success : wrongKey, accepted ? MsgIcon::Information : MsgIcon::Error);

    // In the accepted rows both files are read with the same password: the restored file is under
    // the key the settings, or the default, gave.
    if (accepted)
        QCOMPARE(contentsOf(home_->dataFile(), backupPassword), contentsOf(backup_, backupPassword));
    else
        QCOMPARE(readBytes(home_->dataFile()), original);
}

void RestoreTest::refusesFilesThatAreNotSoundDataFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    // What no key opens cannot be told from a backup of another key: the key is asked for.
    QTest::newRow("plain SQLite with the same tables") << "plain" << wrongKey;
    QTest::newRow("picture") << "picture" << wrongKey;
    // SQLite takes a file of zero bytes for an empty database, so the key is not what is wrong
    // with it; it lacks the program's tables and is refused as notOurs.
    QTest::newRow("empty file") << "empty" << notOurs;
    // The key used here is the default one, while the folder's settings name another. The default
    // stands in only for a missing or empty setting; it is not tried as a second key.
    QTest::newRow("keyed with another password") << "other password" << wrongKey;
    QTest::newRow("another program's database") << "no tbluser" << notOurs;
    QTest::newRow("tbluser without Versiyon") << "no Versiyon" << notOurs;
    QTest::newRow("tbluser without a row") << "no row" << notOurs;
    // Cut or overwritten from the middle on, a file keeps its beginning, so the installation's key
    // still opens it. The damage shows only when the rest is read, which is why these two rows
    // expect damaged and not wrongKey.
    QTest::newRow("truncated copy") << "truncated" << damaged;
    QTest::newRow("page overwritten") << "overwritten page" << damaged;
    QTest::newRow("no such file") << "missing" << missing;
    QTest::newRow("a folder") << "folder" << missing;
}

// The kind "missing" has no branch below: nothing is created, and the path names no file. In the
// other rows the chosen file must come through a refusal unchanged, just as the program folder
// must.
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
        // Replaces 1024 bytes by as many zeros, so the length stays right and a check of the file
        // size alone would not notice.
        bytes.replace(bytes.size() / 2, 1024, QByteArray(1024, '\0'));
        writeBytes(chosen, bytes);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(chosen));
    }
    const auto before = snapshot(home_->path());
    const QByteArray chosenBefore = readBytes(chosen);

    // Only the rows that end in wrongKey reach the key prompt; the others are refused without one
    // and get no answer to give.
    if (message == wrongKey) fake_->secrets.answers.push_back(QStringLiteral("bilmiyorum"));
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
    // Taken with the SABAH copy already in place, so the comparison at the end also covers what
    // became of the day's earlier safety copy.
    const auto before = snapshot(home_->path());
    // Picks the move to refuse by its target. For "into place" it refuses any move onto the data
    // file, one meant to undo the swap included, so the bytes compared below cannot have come back
    // through the mover: the old file has to have stayed at its path.
    fake_->mover.failWhen = [&](const QString&, const QString& to) {
        if (failing == QLatin1String("to safety")) return to == safety;
        return to == dataFile;
    };

    restoreExpecting(backup_, failure, MsgIcon::Error);

    QCOMPARE(readBytes(dataFile), before.value(QStringLiteral("Veri.mdb")));
    QCOMPARE(markerOf(dataFile), QStringLiteral("MEVCUT"));
    // When the safety copy itself cannot be made, SABAH is still there and nothing at all has
    // changed. When the later move fails, the safety name ends up empty: MEVCUT had replaced SABAH
    // and was then removed again.
    auto expected = before;
    if (failing == QLatin1String("into place")) {
        // The safety copy had been made by then; the earlier one of the day was replaced, as
        // every restore of the day replaces it, and the new one goes with the failed restore.
        expected.remove(safetyName);
    }
    QCOMPARE(snapshot(home_->path()), expected);
}

void RestoreTest::dataFileInUseFailsCleanly_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("main program reading") << "reading";
    QTest::newRow("main program writing") << "writing";
    // SQLite holds no lock on a database between transactions, so trying to lock the file would
    // not find this user. The row needs a real second process with the file open.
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
        // Without a helper there is nobody holding the file, and the restore would rightly
        // succeed; the row is skipped instead of failing.
        if (!process->started()) QSKIP("no helper program to hold the file open");
    } else {
        transaction = std::make_unique<OpenTransaction>(home_->dataFile(), user == QLatin1String("reading")
                                                                                   ? OpenTransaction::Kind::Reading
                                                                                   : OpenTransaction::Kind::Writing);
    }

    restoreExpecting(backup_, karvolaOpen, MsgIcon::Error);

    // Both users have to let go before the folder is compared: a write in progress can keep a
    // journal beside the data file, which would show up in the snapshot as an extra file.
    transaction.reset();
    process.reset();
    QCOMPARE(snapshot(home_->path()), before);
    QCOMPARE(markerOf(home_->dataFile()), QStringLiteral("MEVCUT"));
}

void RestoreTest::backupOfAnotherKeyAsksForIt_data()
{
    QTest::addColumn<QString>("given"); // "-": the prompt is cancelled
    QTest::addColumn<bool>("restored");
    QTest::newRow("the backup's key") << "eski-kurulum-anahtarı" << true;
    QTest::newRow("a wrong key") << "3917260" << false;
    QTest::newRow("cancelled") << "-" << false;
}

// The prompt can end in three ways: the right key restores, a wrong key gives wrongKey, and
// cancelling ends the run without any closing message, since the user has just chosen to stop.
void RestoreTest::backupOfAnotherKeyAsksForIt()
{
    // A backup written before this installation got its own key.
    QFETCH(QString, given);
    QFETCH(bool, restored);
    const QString oldKey = QStringLiteral("eski-kurulum-anahtarı");
    createDataFile(backup_, QStringLiteral("ESKİ ANAHTARLI"), oldKey, 50);
    const auto before = snapshot(home_->path());
    const QByteArray backupBefore = readBytes(backup_);

    // An empty optional stands for the cancelled prompt, which keeps it distinct from a key that
    // was typed.
    fake_->secrets.answers.push_back(given == QLatin1String("-") ? std::nullopt : std::optional<QString>(given));
    fake_->messages.expect(question, questionTitle, MsgIcon::Question, MsgAnswer::Yes, MsgButtons::YesNo);
    if (restored)
        fake_->messages.expect(success, title, MsgIcon::Information);
    else if (given != QLatin1String("-"))
        fake_->messages.expect(wrongKey, title, MsgIcon::Error);
    Restore(home_->folder(), fake_->services()).run(backup_);

    // One prompt in all three rows: a wrong key ends the restore and is not followed by a second
    // try.
    QCOMPARE(fake_->secrets.asked.size(), size_t(1));
    QCOMPARE(fake_->secrets.asked[0].text, keyQuestion);
    QCOMPARE(fake_->secrets.asked[0].title, keyTitle);
    // The change of key is made on a copy. The chosen backup keeps its bytes and stays readable
    // with its old key, which the comparison of rows below relies on.
    QCOMPARE(readBytes(backup_), backupBefore);
    if (!restored) {
        QCOMPARE(snapshot(home_->path()), before);
        return;
    }
    // In place under this installation's key, the rows of the backup; the old key opens
    // nothing any more.
    QCOMPARE(contentsOf(home_->dataFile()), contentsOf(backup_, oldKey));
    QCOMPARE(markerOf(home_->dataFile()), QStringLiteral("ESKİ ANAHTARLI"));
    QVERIFY(contentsOf(home_->dataFile(), oldKey).isEmpty());
    QCOMPARE(permissionBits(home_->dataFile()), 0600);
}

void RestoreTest::journalOfOldDataFileMovesAside_data()
{
    QTest::addColumn<bool>("dataFileThere");
    QTest::newRow("stale journal beside a missing data file") << false;
    QTest::newRow("hot journal beside the data file") << true;
}

// SQLite pairs a journal with a database by name alone and rolls it back at the next opening. A
// journal left under the old name would therefore be played into the restored file and damage it,
// so it has to be out of the way before the new file takes that name.
void RestoreTest::journalOfOldDataFileMovesAside()
{
    QFETCH(bool, dataFileThere);
    const QString journal = home_->dataFile() + QStringLiteral("-journal");
    // Returns the rows as last committed, which is what the old data file must show once its
    // unfinished write is rolled back.
    const QString committed = leaveInterruptedWrite(home_->dataFile());
    if (!dataFileThere) QVERIFY(QFile::remove(home_->dataFile()));
    const QByteArray journalBytes = readBytes(journal);

    restoreExpecting(backup_, success, MsgIcon::Information);

    // The restored file opens clean: no old journal is ever played into it.
    QVERIFY(!QFileInfo::exists(journal));
    // Opening the file is the point, not the count: this is when SQLite would play in a journal
    // found beside it. The rows and the structure are compared only after that.
    execOn(home_->dataFile(), QStringLiteral("SELECT count(*) FROM tbluser"));
    QCOMPARE(contentsOf(home_->dataFile()), contentsOf(backup_));
    QCOMPARE(queryOn(home_->dataFile(), QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
    if (!dataFileThere) {
        // Kept, under a name no data file pairs with.
        QCOMPARE(readBytes(journal + QStringLiteral(".eski")), journalBytes);
        return;
    }
    // The check that the main program is closed opens the data file, which rolls the journal
    // back in place; either way the safety copy opens as the data file would have: committed.
    const QString safety = home_->file(safetyName);
    // Opened first for the same reason: if a journal came along with the safety copy, it is rolled
    // back here, and the checks after it see the final state.
    execOn(safety, QStringLiteral("SELECT count(*) FROM tbluser"));
    QCOMPARE(contentsOf(safety), committed);
    QVERIFY(!QFileInfo::exists(safety + QStringLiteral("-journal")));
}

void RestoreTest::failedRestorePutsJournalBack_data()
{
    QTest::addColumn<bool>("dataFileThere");
    QTest::newRow("stale journal beside a missing data file") << false;
    QTest::newRow("hot journal beside the data file") << true;
}

// Refusing the last move makes the restore undo what it did before it. With the data file missing,
// the folder has to end with the journal under its old name again, not under the .eski one, and
// without a safety copy.
void RestoreTest::failedRestorePutsJournalBack()
{
    QFETCH(bool, dataFileThere);
    const QString dataFile = home_->dataFile();
    const QString committed = leaveInterruptedWrite(dataFile);
    if (!dataFileThere) QVERIFY(QFile::remove(dataFile));
    // The data file is recovered in place before it is moved (see above); what it holds
    // after a failed restore must be what it held before.
    if (dataFileThere) execOn(dataFile, QStringLiteral("SELECT count(*) FROM tbluser"));
    // Taken after the recovery above. A snapshot from before it would hold the bytes of the
    // unfinished write and differ from the folder even after a perfect undo.
    const auto before = snapshot(home_->path());
    fake_->mover.failWhen = [&](const QString&, const QString& to) { return to == dataFile; };

    restoreExpecting(backup_, failure, MsgIcon::Error);

    // Everything back as it was: a journal still belongs to the data file it came with.
    QCOMPARE(snapshot(home_->path()), before);
    if (dataFileThere) QCOMPARE(contentsOf(dataFile), committed);
}

void RestoreTest::dataFileExistsAtEveryRename_data()
{
    QTest::addColumn<bool>("journal");
    QTest::newRow("data file alone") << false;
    QTest::newRow("data file with a journal") << true;
}

void RestoreTest::dataFileExistsAtEveryRename()
{
    // A kill or a power cut can come between any two renames: at each of them the folder
    // must hold a data file that opens, the old one or the restored one.
    QFETCH(bool, journal);
    const QString dataFile = home_->dataFile();
    // An empty journal gives the restore a journal to move but holds nothing SQLite could roll
    // back, so the data file keeps its marker throughout.
    if (journal) writeBytes(dataFile + QStringLiteral("-journal"), QByteArray());
    QStringList seen;
    // Looks at the data file as each move is about to start and notes the move's target with the
    // marker found, for example "16.12.2026_veri.mdb: MEVCUT". An empty marker is noted as "yok":
    // there is no data file that opens at that moment.
    fake_->mover.before = [&](const QString&, const QString& to) {
        const QString marker = markerOf(dataFile);
        seen << QFileInfo(to).fileName() + QStringLiteral(": ") + (marker.isEmpty() ? QStringLiteral("yok") : marker);
    };

    restoreExpecting(backup_, success, MsgIcon::Information);

    // Without this the loop would pass on an empty list, for instance if the restore stopped using
    // the mover.
    QVERIFY(!seen.isEmpty());
    for (const QString& line : seen)
        QVERIFY2(!line.endsWith(QStringLiteral(": yok")), qPrintable(seen.join(QLatin1Char('\n'))));
    QCOMPARE(markerOf(dataFile), QStringLiteral("YEDEK"));
    QCOMPARE(markerOf(home_->file(safetyName)), QStringLiteral("MEVCUT"));
}

void RestoreTest::renameNotOnDiskPutsDataFileBack_data()
{
    QTest::addColumn<QString>("unconfirmed");
    QTest::newRow("the safety copy") << "safety";
    QTest::newRow("the restored copy over the data file") << "data";
}

void RestoreTest::renameNotOnDiskPutsDataFileBack()
{
    // The rename happened, the folder flush after it failed: a failure, and the data file is
    // back as it was, never left moved away.
    QFETCH(QString, unconfirmed);
    const QString dataFile = home_->dataFile();
    const QString safety = home_->file(safetyName);
    const QByteArray bytes = readBytes(dataFile);
    bool once = false;
    // Reports one move as not on disk and then lets the rest through. For "safety", moves to other
    // targets leave once at false; the first move to the safety name sets it and returns true;
    // from then on the answer is false, so the moves that undo the restore are confirmed.
    fake_->mover.notDurableWhen = [&](const QString&, const QString& to) {
        if (once) return false;
        once = to == (unconfirmed == QLatin1String("safety") ? safety : dataFile);
        return once;
    };

    restoreExpecting(backup_, failure, MsgIcon::Error);

    // Proves that the move in question took place and was the one reported, so that the failure
    // message cannot stem from something else.
    QVERIFY(once);
    QCOMPARE(readBytes(dataFile), bytes);
    QCOMPARE(markerOf(dataFile), QStringLiteral("MEVCUT"));
    // The names looked for begin with a dot and would be left out of the listing without
    // QDir::Hidden.
    const QStringList left = QDir(home_->path()).entryList(QDir::Files | QDir::Hidden);
    // A copy left under this name is what a later start would offer to finish, although the user
    // has been told that this restore failed.
    QVERIFY2(!left.contains(QStringLiteral(".Veri.mdb.geriyukleme")), qPrintable(left.join(QLatin1Char(' '))));
    for (const QString& name : left) QVERIFY2(!name.startsWith(QStringLiteral(".karvola-tmp-")), qPrintable(name));
}

void RestoreTest::killedRestoreIsFinishedAtNextStart_data()
{
    QTest::addColumn<RestoreSwap::Step>("step");
    QTest::newRow("copy ready") << RestoreSwap::Step::Waiting;
    QTest::newRow("safety copy kept") << RestoreSwap::Step::SafetyKept;
    QTest::newRow("journal aside") << RestoreSwap::Step::JournalAside;
}

// Stops a restore at the given step and finishes it with a new Restore object, as the next start
// of the program would. The clean-up in between gets a start time 60 seconds ahead: it spares
// files written since the start, so with the present time it would pass over everything just made
// and prove nothing.
void RestoreTest::killedRestoreIsFinishedAtNextStart()
{
    QFETCH(RestoreSwap::Step, step);
    const QString dataFile = home_->dataFile();
    // Gives the journal step something to move; the checks at the end also want this journal gone
    // from beside the data file.
    writeBytes(dataFile + QStringLiteral("-journal"), QByteArray());
    fake_->messages.expect(question, questionTitle, MsgIcon::Question, MsgAnswer::Yes, MsgButtons::YesNo);
    Restore killed(home_->folder(), fake_->services());
    // Returning true ends the run at that step, as a kill would, so only the question is queued
    // for it and no closing message.
    killed.stopAt([step](RestoreSwap::Step at) { return at == step; });
    killed.run(backup_);
    // Holds for all three steps: until the final move the old data file is still in its place and
    // usable.
    QCOMPARE(markerOf(dataFile), QStringLiteral("MEVCUT"));

    // The next start: its clean-up keeps the complete copy, and the restore is offered.
    removeOwnLeftovers(home_->folder(), RememberedPlaces(QString()), QDateTime::currentDateTime().addSecs(60));
    fake_->messages.expect(resumeQuestion, questionTitle, MsgIcon::Question, MsgAnswer::Yes, MsgButtons::YesNo);
    fake_->messages.expect(success, title, MsgIcon::Information);
    Restore(home_->folder(), fake_->services()).resumeInterrupted();

    QCOMPARE(markerOf(dataFile), QStringLiteral("YEDEK"));
    QCOMPARE(contentsOf(dataFile), contentsOf(backup_));
    // Also true when the safety copy had been made before the stop: finishing must not replace it
    // with the restored data.
    QCOMPARE(markerOf(home_->file(safetyName)), QStringLiteral("MEVCUT"));
    QVERIFY(!QFileInfo::exists(dataFile + QStringLiteral("-journal")));
    // The waiting copy has become the data file. Were it still there, the second
    // resumeInterrupted() below would ask again, and no message is queued for that.
    QVERIFY(!QFileInfo::exists(home_->file(QStringLiteral(".Veri.mdb.geriyukleme"))));
    // Nothing more to do at the start after.
    Restore(home_->folder(), fake_->services()).resumeInterrupted();
}

// A No only postpones: the question promises to ask again at the next start, so the waiting copy
// and the safety copy made before the stop both have to remain as they are.
void RestoreTest::killedRestoreWaitsWhenUserSaysNo()
{
    fake_->messages.expect(question, questionTitle, MsgIcon::Question, MsgAnswer::Yes, MsgButtons::YesNo);
    Restore killed(home_->folder(), fake_->services());
    killed.stopAt([](RestoreSwap::Step at) { return at == RestoreSwap::Step::SafetyKept; });
    killed.run(backup_);
    // Taken after the stop, not before the restore: the half-finished state is what the No has to
    // preserve.
    const auto before = snapshot(home_->path());

    fake_->messages.expect(resumeQuestion, questionTitle, MsgIcon::Question, MsgAnswer::No, MsgButtons::YesNo);
    Restore(home_->folder(), fake_->services()).resumeInterrupted();

    QCOMPARE(snapshot(home_->path()), before);
    QCOMPARE(markerOf(home_->file(QStringLiteral(".Veri.mdb.geriyukleme"))), QStringLiteral("YEDEK"));
}

// No GUI application is needed, as messages and the key prompt go to doubles and QImage works
// without one; the tests can run on a machine without a display.
QTEST_GUILESS_MAIN(RestoreTest)
#include "tst_restore.moc"
