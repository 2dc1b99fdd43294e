/*
 * Drives DatabaseBackup against a real program folder on disk, with fakes for the save dialog,
 * messages, clock and known places. A test queues the dialog answer and the expected message
 * first, runs the backup, then compares files; cleanup fails the row when the fakes report a
 * problem. Backups are compared by their rows, because a copy made through SQLite may differ in
 * its bytes, while files that must stay untouched are compared byte for byte through snapshot.
 * Interrupted, locked, damaged and differently keyed data files come from the shared fixtures.
 */
#include "backup/DatabaseBackup.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QtTest>

using namespace sk;
using namespace sk::test;

namespace {

// The tests match these texts in full, so a change of wording in the program has to be repeated
// here.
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

    void backupOfInterruptedWriteHoldsCommittedState_data();
    void backupOfInterruptedWriteHoldsCommittedState();
    void largeFileCopiedWhole();
    void backupWhileMainProgramHoldsTheFile_data();
    void backupWhileMainProgramHoldsTheFile();
    void failedCopyKeepsEarlierBackup_data();
    void failedCopyKeepsEarlierBackup();
    void refusesDataFileJournalAndSafetyCopyAsTarget_data();
    void refusesDataFileJournalAndSafetyCopyAsTarget();
    void opensDataFileWithTheKeysKarvolaUses_data();
    void opensDataFileWithTheKeysKarvolaUses();

private:
    std::unique_ptr<TestProgramFolder> home_;
    std::unique_ptr<QTemporaryDir> elsewhere_;
    std::unique_ptr<TestServices> fake_;
};

// Qt Test runs init and cleanup around each data row, so no row sees files or queued answers left
// by another.
void DatabaseBackupTest::init()
{
    home_ = std::make_unique<TestProgramFolder>();
    elsewhere_ = std::make_unique<QTemporaryDir>();
    fake_ = std::make_unique<TestServices>();
}

// Runs after a failed row too. Problems gathered by the fakes become a failure here, which is why
// the tests themselves just announce the messages they expect.
void DatabaseBackupTest::cleanup()
{
    const QStringList problems = fake_->problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void DatabaseBackupTest::chosenNameAlwaysGetsMdb_data()
{
    // The name as typed in the dialog, the file that must appear, and whether a file of that name
    // is there beforehand.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("alreadyThere");

    QTest::newRow("yedek") << "yedek"
                           << "yedek.mdb" << false;
    // The suffix is appended even to a name that already has it, so "yedek.mdb" is written as
    // "yedek.mdb.mdb".
    QTest::newRow("yedek.mdb") << "yedek.mdb"
                               << "yedek.mdb.mdb" << false;
    QTest::newRow("Turkish name with spaces") << "Şubat Yedeği"
                                              << "Şubat Yedeği.mdb" << false;
    QTest::newRow("replaces an older backup") << "yedek"
                                              << "yedek.mdb" << true;
}

void DatabaseBackupTest::chosenNameAlwaysGetsMdb()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(bool, alreadyThere);
    const QDir target(elsewhere_->path());
    // The older file is plain text, not a database, so the comparison below can succeed just when
    // the backup has replaced it entirely.
    if (alreadyThere) writeBytes(target.filePath(written), "eski yedek");

    // The answer must be queued before toChosenFile runs, because the dialog is asked during that
    // call.
    fake_->dialogs.saveAnswers.push_back(target.filePath(typed));
    fake_->messages.expect(success, title, MsgIcon::Information);
    DatabaseBackup(home_->folder(), fake_->services()).toChosenFile();

    QCOMPARE(fake_->dialogs.asked.size(), size_t(1));
    QCOMPARE(fake_->dialogs.asked[0].filter, QStringLiteral("Access Dosyaları|*.mdb"));
    // Exactly the one file, holding what the data file holds, and no temporary file beside it.
    QCOMPARE(snapshot(target.path()).keys(), QStringList {written});
    // contentsOf gives empty text for a file it cannot open. Without this check two failed reads
    // would compare as equal.
    QVERIFY(!contentsOf(home_->dataFile()).isEmpty());
    QCOMPARE(contentsOf(target.filePath(written)), contentsOf(home_->dataFile()));
    // The backup holds everything the data file does: only its owner may read it.
    QCOMPARE(permissionBits(target.filePath(written)), 0600);
    // Known before the copy starts, so that a killed copy's temporary file is found later.
    QCOMPARE(fake_->places.folders, QStringList {target.path()});
}

void DatabaseBackupTest::cancellingSaveDialogDoesNothing()
{
    const auto before = snapshot(home_->path());
    // An empty name is how the dialog reports that it was cancelled. No message is expected:
    // cancelling counts neither as success nor as failure.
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

// The three faults differ in cause but must end the same way: one error message, and a target
// folder exactly as it was.
void DatabaseBackupTest::chosenFileFailures()
{
    QFETCH(QString, fault);
    // Given without a suffix, so that the "folder" fault can block the final name by making a
    // folder called "yedek.mdb".
    QString chosen = QDir(elsewhere_->path()).filePath(QStringLiteral("yedek"));
    if (fault == QLatin1String("missing folder"))
        chosen = QDir(elsewhere_->path()).filePath(QStringLiteral("yok/yedek"));
    else if (fault == QLatin1String("no data file"))
        QVERIFY(QFile::remove(home_->dataFile()));
    else
        QVERIFY(QDir(elsewhere_->path()).mkdir(QStringLiteral("yedek.mdb")));
    // Taken after the fault is set up, so the blocking folder counts as present. For the missing
    // folder it also shows that "yok" is not created along the way.
    const auto before = snapshot(elsewhere_->path());

    fake_->dialogs.saveAnswers.push_back(chosen);
    fake_->messages.expect(failure, title, MsgIcon::Error);
    DatabaseBackup(home_->folder(), fake_->services()).toChosenFile();

    QCOMPARE(snapshot(elsewhere_->path()), before);
}

void DatabaseBackupTest::datedCopyInYedekFolder_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("before"); // files already in Yedek
    QTest::addColumn<QString>("written");

    QTest::newRow("Yedek created when missing") << QDate(2026, 12, 16) << QStringList() << "16.12.2026.mdb";
    QTest::newRow("same day's copy replaced, other days kept")
            << QDate(2026, 12, 16) << QStringList {"16.12.2026.mdb", "15.12.2026.mdb"} << "16.12.2026.mdb";
    // A single-digit day and month are padded: 1 February 2027 gives "01.02.2027.mdb".
    QTest::newRow("day and month with two digits") << QDate(2027, 2, 1) << QStringList() << "01.02.2027.mdb";
}

void DatabaseBackupTest::datedCopyInYedekFolder()
{
    QFETCH(QDate, today);
    QFETCH(QStringList, before);
    QFETCH(QString, written);
    const QDir yedek(home_->file(QStringLiteral("Yedek")));
    // writeBytes makes the Yedek folder as it goes. Rows with an empty list therefore start
    // without the folder, and the backup has to create it.
    for (const QString& name : before) writeBytes(yedek.filePath(name), "eski " + name.toUtf8());

    // The file name comes from this date and not from the system's, so the rows give the same
    // names on whatever day they run.
    fake_->clock.date = today;
    fake_->messages.expect(success, title, MsgIcon::Information);
    DatabaseBackup(home_->folder(), fake_->services()).toDatedFile();

    QMap<QString, QByteArray> expected;
    // The expectation leaves out the file being written. In the second row "15.12.2026.mdb"
    // remains with its old text, while the day's own copy is checked separately by its rows.
    for (const QString& name : before)
        if (name != written) expected.insert(name, "eski " + name.toUtf8());
    auto found = snapshot(yedek.path());
    QVERIFY(found.contains(written));
    found.remove(written);
    QCOMPARE(found, expected);
    QCOMPARE(contentsOf(yedek.filePath(written)), contentsOf(home_->dataFile()));
    // Comparing two contents would also pass if neither file could be read; the known marker rules
    // that out.
    QCOMPARE(markerOf(yedek.filePath(written)), QStringLiteral("MEVCUT"));
    QCOMPARE(permissionBits(yedek.filePath(written)), 0600);
}

void DatabaseBackupTest::datedCopyFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("Yedek is a file") << "Yedek is a file";
    QTest::newRow("no data file") << "no data file";
}

// Either the Yedek folder cannot be made because a file has its name, or the folder can be made
// but there is nothing to copy.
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

    // The two faults leave different traces. A file named Yedek must survive with its bytes, while
    // a missing data file is noticed after the folder has been created.
    if (fault == QLatin1String("no data file")) {
        // The folder is made before the copy fails; nothing else appears.
        QCOMPARE(snapshot(home_->file(QStringLiteral("Yedek"))), (QMap<QString, QByteArray>()));
        // A snapshot of a folder that does not exist is empty as well, so its existence needs a
        // check of its own.
        QVERIFY(QFileInfo(home_->file(QStringLiteral("Yedek"))).isDir());
    } else {
        QCOMPARE(snapshot(home_->path()), before);
    }
}

// Runs the backup of one of the two kinds and returns the file it writes.
static QString backUp(const QString& kind, TestProgramFolder& home, TestServices& fake, const QString& elsewhere)
{
    // The returned name is right as long as the fake clock stands at 16.12.2026, so callers must
    // not set another date. They also announce the expected message before calling.
    if (kind == QLatin1String("dated")) {
        DatabaseBackup(home.folder(), fake.services()).toDatedFile();
        return home.file(QStringLiteral("Yedek/16.12.2026.mdb"));
    }
    // The dialog gets "yedek" and the backup adds the suffix, hence the different name returned
    // below.
    fake.dialogs.saveAnswers.push_back(QDir(elsewhere).filePath(QStringLiteral("yedek")));
    DatabaseBackup(home.folder(), fake.services()).toChosenFile();
    return QDir(elsewhere).filePath(QStringLiteral("yedek.mdb"));
}

void DatabaseBackupTest::backupOfInterruptedWriteHoldsCommittedState_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("dated copy") << "dated";
    QTest::newRow("chosen file") << "chosen";
}

void DatabaseBackupTest::backupOfInterruptedWriteHoldsCommittedState()
{
    // A byte copy of these files holds half of the unfinished change and none of the journal
    // that undoes it. The backup must hold the last committed state, checked sound.
    QFETCH(QString, kind);
    // The fixture reads the committed rows before it stages the interruption, so they can serve as
    // the expected result. A page of the unfinished change in the backup would show up as "YARIM".
    const QString committed = leaveInterruptedWrite(home_->dataFile());

    fake_->messages.expect(success, title, MsgIcon::Information);
    const QString written = backUp(kind, *home_, *fake_, elsewhere_->path());

    QCOMPARE(contentsOf(written), committed);
    // Equal rows do not prove a sound file; SQLite's own check of the page structure answers "ok"
    // when it finds nothing wrong.
    QCOMPARE(queryOn(written, QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
    QVERIFY(!QFileInfo::exists(written + QStringLiteral("-journal")));
    // The backup must stand alone in its folder, which rules out a leftover temporary file under
    // whatever name.
    QCOMPARE(snapshot(QFileInfo(written).path()).keys(), QStringList {QFileInfo(written).fileName()});
}

void DatabaseBackupTest::largeFileCopiedWhole()
{
    // More pages than one step of the copy takes.
    createDataFile(home_->dataFile(), QStringLiteral("BÜYÜK"), testPassword, 12000);
    // 12000 rows of 500 digits are 6,000,000 bytes, above the 5,242,880 asked for here. The check
    // fails the test if the filler ever shrinks below the size it is meant to cover.
    QVERIFY(QFileInfo(home_->dataFile()).size() > 5 * 1024 * 1024);
    fake_->messages.expect(success, title, MsgIcon::Information);
    const QString written = backUp(QStringLiteral("dated"), *home_, *fake_, elsewhere_->path());
    // Row count and total length stand in for comparing six megabytes of text. Both files should
    // answer "12000 6000000", so a lost or shortened row changes the result.
    QCOMPARE(queryOn(written, QStringLiteral("SELECT count(*) || ' ' || sum(length(Metin)) FROM dolgu")),
             queryOn(home_->dataFile(), QStringLiteral("SELECT count(*) || ' ' || sum(length(Metin)) FROM dolgu")));
    QCOMPARE(markerOf(written), QStringLiteral("BÜYÜK"));
}

void DatabaseBackupTest::backupWhileMainProgramHoldsTheFile_data()
{
    QTest::addColumn<bool>("writing");
    QTest::newRow("main program reading") << false;
    QTest::newRow("main program inside a write") << true;
}

void DatabaseBackupTest::backupWhileMainProgramHoldsTheFile()
{
    // A transaction still open in the main program is not part of the backup, and does not
    // stop it: the backup holds the last committed state.
    QFETCH(bool, writing);
    // Read before the transaction starts. In the writing row the open change sets Kullanim to
    // 'true', so the backup must still show 'false'.
    const QString committed = contentsOf(home_->dataFile());
    // Lives until the end of the function, which keeps the transaction open during the backup and
    // rolls it back afterwards.
    OpenTransaction transaction(home_->dataFile(),
                                writing ? OpenTransaction::Kind::Writing : OpenTransaction::Kind::Reading);

    fake_->messages.expect(success, title, MsgIcon::Information);
    const QString written = backUp(QStringLiteral("dated"), *home_, *fake_, elsewhere_->path());
    QCOMPARE(contentsOf(written), committed);
}

void DatabaseBackupTest::failedCopyKeepsEarlierBackup_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    QTest::newRow("dated, data file damaged inside") << "dated"
                                                     << "damaged";
    QTest::newRow("chosen, data file damaged inside") << "chosen"
                                                      << "damaged";
    QTest::newRow("dated, data file keyed with another password") << "dated"
                                                                  << "other password";
    QTest::newRow("dated, data file not a database") << "dated"
                                                     << "garbage";
}

// Each row spoils the data file in its own way, puts a good earlier backup where the new one would
// go, and expects the failed run to change neither.
void DatabaseBackupTest::failedCopyKeepsEarlierBackup()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    if (fault == QLatin1String("damaged")) {
        // The filler gives the file about 200 KB, so the 1024 zeros in the middle miss the first
        // page. The start of the file is intact and the damage lies in pages that are read later.
        createDataFile(home_->dataFile(), QStringLiteral("BOZUK"), testPassword, 400);
        QByteArray bytes = readBytes(home_->dataFile());
        bytes.replace(bytes.size() / 2, 1024, QByteArray(1024, '\0'));
        writeBytes(home_->dataFile(), bytes);
    } else if (fault == QLatin1String("other password")) {
        // The file itself is sound, but karvola.ini still names testPassword, so the configured
        // key does not open it.
        createDataFile(home_->dataFile(), QStringLiteral("BAŞKA"), QStringLiteral("başka-parola"));
    } else {
        writeBytes(home_->dataFile(), QByteArray(8192, 'x'));
    }
    // These must be the same paths that backUp writes for each kind, or the test would watch a
    // file that is not at risk.
    const QString earlier = kind == QLatin1String("dated")
                                    ? home_->file(QStringLiteral("Yedek/16.12.2026.mdb"))
                                    : QDir(elsewhere_->path()).filePath(QStringLiteral("yedek.mdb"));
    QVERIFY(QDir().mkpath(QFileInfo(earlier).path()));
    createDataFile(earlier, QStringLiteral("SABAHKİ YEDEK"));
    // Byte-for-byte snapshots are right here, since neither the earlier backup nor the damaged
    // data file may be rewritten at all.
    const auto targetBefore = snapshot(QFileInfo(earlier).path());
    const QByteArray dataBefore = readBytes(home_->dataFile());

    fake_->messages.expect(failure, title, MsgIcon::Error);
    backUp(kind, *home_, *fake_, elsewhere_->path());

    // The day's good backup stays, and no temporary file is left beside it.
    QCOMPARE(snapshot(QFileInfo(earlier).path()), targetBefore);
    QCOMPARE(readBytes(home_->dataFile()), dataBefore);
}

// The names lack ".mdb", as the backup appends it: "Veri" becomes the data file and
// "16.12.2026_veri" the safety copy of that day.
void DatabaseBackupTest::refusesDataFileJournalAndSafetyCopyAsTarget_data()
{
    QTest::addColumn<QString>("chosen"); // relative to the program folder; "@" is a link to it
    QTest::newRow("the data file itself") << "Veri";
    QTest::newRow("the data file through a linked folder") << "@/Veri";
    QTest::newRow("the data file through ..") << "Yedek/../Veri";
    QTest::newRow("today's safety copy") << "16.12.2026_veri";
    QTest::newRow("an earlier safety copy") << "01.02.2026_veri";
}

void DatabaseBackupTest::refusesDataFileJournalAndSafetyCopyAsTarget()
{
    QFETCH(QString, chosen);
    // "Yedek/../Veri" can be resolved by the file system just when Yedek exists, so the folder is
    // made for that row.
    QVERIFY(QDir(home_->path()).mkdir(QStringLiteral("Yedek")));
    createDataFile(home_->file(QStringLiteral("16.12.2026_veri.mdb")), QStringLiteral("GÜVENLİK"));
    createDataFile(home_->file(QStringLiteral("01.02.2026_veri.mdb")), QStringLiteral("ESKİ GÜVENLİK"));
    QString path = home_->file(chosen);
    if (chosen.startsWith(QLatin1Char('@'))) {
        const QString link = QDir(elsewhere_->path()).filePath(QStringLiteral("kurulum"));
        QVERIFY(QFile::link(home_->path(), link));
        // "@/Veri" loses its first character and becomes ".../kurulum/Veri", a different path to
        // the same data file. Comparing the names as text would not notice this.
        path = link + chosen.mid(1);
    }
    const auto before = snapshot(home_->path());

    fake_->dialogs.saveAnswers.push_back(path);
    // This refusal has a text of its own, different from the general failure, because the user can
    // solve it by choosing another name.
    fake_->messages.expect(QStringLiteral("Yedek, veritabanı dosyasının kendisinin, günlük dosyasının veya "
                                          "güvenlik kopyasının üzerine yazılamaz.\n"
                                          "Lütfen başka bir ad veya klasör seçin."),
                           title, MsgIcon::Error);
    DatabaseBackup(home_->folder(), fake_->services()).toChosenFile();

    QCOMPARE(snapshot(home_->path()), before);
    // A journal is never a target either, whatever way its name is reached.
    DatabaseBackup backup(home_->folder(), fake_->services());
    // Asked directly, since the dialog route appends ".mdb" and so cannot arrive at a name ending
    // in "-journal".
    QVERIFY(backup.isForbiddenTarget(home_->file(QStringLiteral("Veri.mdb-journal"))));
    // The ban must not reach too far: a name that merely begins like the data file is allowed, and
    // so is a safety copy's name inside Yedek instead of the program folder itself.
    QVERIFY(!backup.isForbiddenTarget(home_->file(QStringLiteral("Veri2.mdb"))));
    QVERIFY(!backup.isForbiddenTarget(home_->file(QStringLiteral("Yedek/16.12.2026_veri.mdb"))));
}

void DatabaseBackupTest::opensDataFileWithTheKeysKarvolaUses_data()
{
    // A key move writes the new key as "YeniParola", replaces the file, then makes the new key
    // the installation's: stopped in between, the file opens with one of the two.
    QTest::addColumn<QString>("fileKey");
    QTest::addColumn<QString>("ini");
    QTest::newRow("moved: the file is on the new key") << "YENI-ANAHTAR"
                                                       << "Parola=test-parola\nYeniParola=YENI-ANAHTAR";
    // The second key is already in the ini but the file was not replaced yet, so finding
    // "YeniParola" must not stop the old key from being used.
    QTest::newRow("not yet moved: still on the old key") << "test-parola"
                                                         << "Parola=test-parola\nYeniParola=YENI-ANAHTAR";
    QTest::newRow("quoted, blanks around") << "YENI-ANAHTAR"
                                           << "Parola = test-parola\nYeniParola = \"YENI-ANAHTAR\"";
}

void DatabaseBackupTest::opensDataFileWithTheKeysKarvolaUses()
{
    QFETCH(QString, fileKey);
    QFETCH(QString, ini);
    createDataFile(home_->dataFile(), QStringLiteral("ANAHTAR TAŞINIYOR"), fileKey, 20);
    // Replaces the ini that TestProgramFolder wrote. It is written as raw text to keep the blanks
    // and quotes of the last row exactly as given.
    writeBytes(home_->file(QStringLiteral("karvola.ini")), ("[Veritabani]\n" + ini + "\n").toUtf8());

    fake_->messages.expect(success, title, MsgIcon::Information);
    DatabaseBackup(home_->folder(), fake_->services()).toDatedFile();

    // The backup keeps the key that opened the file: it opens wherever the file opens.
    const QString dated = home_->file(QStringLiteral("Yedek/16.12.2026.mdb"));
    // With a wrong key markerOf returns empty text, so reading the marker proves that the backup
    // is on fileKey.
    QCOMPARE(markerOf(dated, fileKey), QStringLiteral("ANAHTAR TAŞINIYOR"));
    QCOMPARE(contentsOf(dated, fileKey), contentsOf(home_->dataFile(), fileKey));
}

// Dialogs and messages are fakes, so the tests need no display and run without a GUI application.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(DatabaseBackupTest)
#include "tst_databasebackup.moc"
