/*
 * Tests copying a whole program folder into a target folder, and creating a "Yedek" folder there.
 * For each row init builds a small installation with a real data file and assorted plain files
 * beside an empty target, all under one temporary root. Most checks compare snapshots taken before
 * and after, with the data file replaced by its rows where it was copied through SQLite. Expected
 * messages are announced before the call, and cleanup reports what the fakes found wrong.
 */
#include "backup/FolderBackup.h"
#include "support/Doubles.h"
#include "support/Fixtures.h"

#include <QDir>
#include <QtTest>

using namespace sk;
using namespace sk::test;

namespace {

// The tests match these texts in full. Copying and creating the Yedek folder have separate error
// texts, so a message from the wrong operation does not pass.
const QString success = QStringLiteral("Yedekleme İşlemi Başarıyla Tamamlanmıştır.");
const QString successTitle = QStringLiteral("Yedekleme İşlemi Uyarısı");
const QString failure = QStringLiteral("Yedekleme İşlemi Sırasında Bilinmeyen Bir Hata İle Karşılaşıldı.");
const QString failureTitle = QStringLiteral("Yedekleme İşlemi Hatası");
const QString folderError = QStringLiteral(
        "Bilinmeyen bir hatadan dolayı klasör oluşturulamadı aynı klasörün bulunduğunu veya diskin yazmaya "
        "karşı korumalı olduğunu kontrol ederek tekrar deneyin");
const QString folderErrorTitle = QStringLiteral("Klasör Oluşturma Hatası");

// The data file is copied through SQLite: its copy holds the same rows in other bytes.
QMap<QString, QByteArray> withDataFileRows(QMap<QString, QByteArray> files, const QString& folder)
{
    // Assigning through files[...] adds a missing key. Without the check, a snapshot that lacks
    // the data file would gain an entry for it and the loss could go unseen.
    if (files.contains(QStringLiteral("Veri.mdb")))
        files[QStringLiteral("Veri.mdb")] = contentsOf(QDir(folder).filePath(QStringLiteral("Veri.mdb"))).toUtf8();
    return files;
}

// One call of the progress callback, kept so that the sequence can be checked after the copy has
// ended.
struct ProgressCall {
    qint64 done;
    qint64 total;
    QString file;
};

} // namespace

// The copy of the whole program folder and the new "Yedek" folder of the target window.
class FolderBackupTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copiesWholeTree();
    void asksOnceBeforeReplacing_data();
    void asksOnceBeforeReplacing();
    void refusesToCopyIntoItself_data();
    void refusesToCopyIntoItself();
    void cancelledCopyReportsFailureAndLeavesNoHalfFiles();
    void missingTargetFails_data();
    void missingTargetFails();
    void linkedFolderIsNotFollowed();
    void dataFileIsCopiedAsOneCommittedState();
    void dataFileOnAPendingKeyIsCopied();

    void newYedekFolder_data();
    void newYedekFolder();

private:
    // The copy goes into the target under the program folder's own name, so copied() is target()
    // plus "Karvola". The blank in the target's name puts such paths to the test as well.
    QString program() const { return root_->filePath(QStringLiteral("Karvola")); }
    QString target() const { return root_->filePath(QStringLiteral("USB Bellek")); }
    QString copied() const { return root_->filePath(QStringLiteral("USB Bellek/Karvola")); }

    std::unique_ptr<QTemporaryDir> root_;
    std::unique_ptr<TestServices> fake_;
};

void FolderBackupTest::init()
{
    root_ = std::make_unique<QTemporaryDir>();
    fake_ = std::make_unique<TestServices>();
    const QDir dir(program());
    QVERIFY(QDir().mkpath(program()));
    QVERIFY(QDir().mkpath(target()));
    // A real keyed database of about 100 KB. The other ".mdb" files made below are plain text, so
    // they have to arrive byte for byte and cannot be copied through SQLite.
    createDataFile(dir.filePath(QStringLiteral("Veri.mdb")), QStringLiteral("MEVCUT"), testPassword, 200);
    writeBytes(dir.filePath(QStringLiteral("karvola")), "program");
    // The execute bits let copiesWholeTree check that permissions travel with the file, not just
    // its bytes.
    QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("karvola")), QFile::ReadOwner | QFile::WriteOwner |
                                                                                   QFile::ExeOwner | QFile::ReadGroup |
                                                                                   QFile::ExeGroup));
    writeBytes(dir.filePath(QStringLiteral("karvola.ini")), ("[Veritabani]\nParola=" + testPassword + "\n").toUtf8());
    // Cases that a simple copy loop tends to miss follow from here: a hidden file, names with
    // blanks and Turkish letters, deep nesting and a folder with nothing in it.
    writeBytes(dir.filePath(QStringLiteral(".gizli")), "gizli");
    writeBytes(dir.filePath(QStringLiteral("Oto Yedek/15.12.2026.ydk")), "kapanış kopyası");
    writeBytes(dir.filePath(QStringLiteral("Yedek/14.12.2026.mdb")), "günlük");
    writeBytes(dir.filePath(QStringLiteral("Yedek/Eski Yıllar/2025/31.12.2025.mdb")), "yıl sonu");
    QVERIFY(dir.mkpath(QStringLiteral("Boş Klasör")));
}

void FolderBackupTest::cleanup()
{
    const QStringList problems = fake_->problems();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void FolderBackupTest::copiesWholeTree()
{
    std::vector<ProgressCall> calls;
    fake_->messages.expect(success, successTitle, MsgIcon::Information);
    const bool copiedOk =
            FolderBackup(fake_->messages, fake_->places)
                    .copyProgramFolder(program(), target(), [&](qint64 done, qint64 total, const QString& file) {
                        // Returning true lets the copy go on; returning false stops it, as the
                        // cancellation test does.
                        calls.push_back({done, total, file});
                        return true;
                    });

    QVERIFY(copiedOk);
    // Snapshots list hidden files and empty folders too, so equality covers the whole tree. Just
    // the data file is compared by its rows.
    QCOMPARE(withDataFileRows(snapshot(copied()), copied()), withDataFileRows(snapshot(program()), program()));
    QVERIFY(QFileInfo(copied() + QStringLiteral("/karvola")).isExecutable());

    // Progress runs forward from the first file to the whole size.
    qint64 total = 0;
    // Folders enter the snapshot with no bytes, so the sum is the size of the files alone.
    for (const auto& [name, bytes] : snapshot(program()).asKeyValueRange()) total += bytes.size();
    // The installation from init has seven files, and progress must be reported at least once for
    // each of them on average.
    QVERIFY(calls.size() >= 7);
    for (size_t i = 0; i < calls.size(); ++i) {
        // The total has to be known from the first call and stay fixed, while done may stand still
        // but not go back. The last call must reach the total.
        QCOMPARE(calls[i].total, total);
        if (i > 0) QVERIFY(calls[i].done >= calls[i - 1].done);
    }
    QCOMPARE(calls.back().done, total);
}

void FolderBackupTest::asksOnceBeforeReplacing_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("Evet replaces") << MsgAnswer::Yes;
    QTest::newRow("Hayır keeps them and copies the rest") << MsgAnswer::No;
    QTest::newRow("İptal copies nothing") << MsgAnswer::Cancel;
}

void FolderBackupTest::asksOnceBeforeReplacing()
{
    QFETCH(MsgAnswer, answer);
    // Exactly two files of the coming copy are already there, which is the 2 in the question
    // below. Both hold plain text that differs from the program's, so replacing and keeping can be
    // told apart.
    writeBytes(copied() + QStringLiteral("/Veri.mdb"), "geçen haftanın verisi");
    writeBytes(copied() + QStringLiteral("/Yedek/14.12.2026.mdb"), "eski günlük");
    const auto before = snapshot(copied());

    fake_->messages.expect(
            QStringLiteral("\"%1\" klasöründe aynı adlı 2 dosya zaten var (örneğin \"Veri.mdb\").\n"
                           "Evet: Üzerlerine yazılsın\nHayır: Var olanlar atlansın\nİptal: Yedekleme durdurulsun")
                    .arg(QDir::toNativeSeparators(copied())),
            QStringLiteral("Dosya Değiştirme Onayı"), MsgIcon::Question, answer, MsgButtons::YesNoCancel);
    // Stopping at the question is reported to the user as a failed backup, not passed over in
    // silence.
    if (answer == MsgAnswer::Cancel)
        fake_->messages.expect(failure, failureTitle, MsgIcon::Error);
    else
        fake_->messages.expect(success, successTitle, MsgIcon::Information);
    FolderBackup(fake_->messages, fake_->places).copyProgramFolder(program(), target());

    auto expected = withDataFileRows(snapshot(program()), program());
    // Inserting a map overwrites equal keys. With Hayır the two old files win over the program's
    // versions, and everything else is expected to be copied.
    if (answer == MsgAnswer::No) expected.insert(before);
    if (answer == MsgAnswer::Cancel) expected = before;
    auto copiedFiles = snapshot(copied());
    // Veri.mdb in the copy is a database just after Evet. In the other two cases it is still the
    // old text, which contentsOf could not read, so its bytes are compared as they are.
    if (answer == MsgAnswer::Yes) copiedFiles = withDataFileRows(copiedFiles, copied());
    QCOMPARE(copiedFiles, expected);
}

void FolderBackupTest::refusesToCopyIntoItself_data()
{
    QTest::addColumn<QString>("into"); // relative to the program folder
    QTest::newRow("the program folder itself") << ".";
    QTest::newRow("one of its subfolders") << "Yedek";
    QTest::newRow("a deeper subfolder") << "Yedek/Eski Yıllar";
    // The copy is named after the program folder, so copying into the parent would give
    // ".../Karvola", the source itself. The target is not inside the program folder here, and
    // comparing the two paths alone would miss it.
    QTest::newRow("its parent: the copy would be the folder itself") << "..";
}

void FolderBackupTest::refusesToCopyIntoItself()
{
    QFETCH(QString, into);
    // Covers the whole root, so a stray file beside the program folder would be noticed as well as
    // one inside it.
    const auto before = snapshot(root_->path());
    fake_->messages.expect(failure, failureTitle, MsgIcon::Error);
    const bool copiedOk =
            FolderBackup(fake_->messages, fake_->places).copyProgramFolder(program(), QDir(program()).filePath(into));
    QVERIFY(!copiedOk);
    QCOMPARE(snapshot(root_->path()), before);
}

void FolderBackupTest::cancelledCopyReportsFailureAndLeavesNoHalfFiles()
{
    // Stops once the data file's bytes are written, before it is complete on disk.
    int dataFileCalls = 0;
    fake_->messages.expect(failure, failureTitle, MsgIcon::Error);
    const bool copiedOk = FolderBackup(fake_->messages, fake_->places)
                                  .copyProgramFolder(program(), target(), [&](qint64, qint64, const QString& file) {
                                      // Other files pass without being counted. For Veri.mdb the
                                      // first call counts 1 and returns true, the second counts 2
                                      // and returns false, which stops the copy.
                                      return file != QLatin1String("Veri.mdb") || ++dataFileCalls < 2;
                                  });
    // Exactly two calls show that the data file was reached and that no further progress was
    // reported for it after the refusal.
    QCOMPARE(dataFileCalls, 2);
    QVERIFY(!copiedOk);
    const auto partial = snapshot(copied());
    const auto whole = snapshot(program());
    // Files finished before the stop may remain, but with their full contents. A temporary file
    // would have a name the program folder does not know and fail the first check.
    for (const auto& [name, bytes] : partial.asKeyValueRange()) {
        QVERIFY2(whole.contains(name), qPrintable(QStringLiteral("left behind: ") + name));
        QCOMPARE(bytes, whole.value(name));
    }
    QVERIFY(!partial.contains(QStringLiteral("Veri.mdb")));
}

void FolderBackupTest::missingTargetFails_data()
{
    QTest::addColumn<QString>("into");
    QTest::newRow("none chosen") << "";
    QTest::newRow("no such folder") << "yok/burada";
}

void FolderBackupTest::missingTargetFails()
{
    QFETCH(QString, into);
    const auto before = snapshot(root_->path());
    fake_->messages.expect(failure, failureTitle, MsgIcon::Error);
    QVERIFY(!FolderBackup(fake_->messages, fake_->places)
                     .copyProgramFolder(program(), into.isEmpty() ? QString() : root_->filePath(into)));
    QCOMPARE(snapshot(root_->path()), before);
}

void FolderBackupTest::linkedFolderIsNotFollowed()
{
    // A link back to the program folder inside it would otherwise be copied forever.
    QVERIFY(QFile::link(program(), QDir(program()).filePath(QStringLiteral("Yedek/geri"))));
    fake_->messages.expect(success, successTitle, MsgIcon::Information);
    QVERIFY(FolderBackup(fake_->messages, fake_->places).copyProgramFolder(program(), target()));
    // The link is left out of the copy, neither followed nor recreated. The deep file checked next
    // shows that the rest of Yedek was still copied.
    QVERIFY(!QFileInfo::exists(copied() + QStringLiteral("/Yedek/geri")));
    QCOMPARE(readBytes(copied() + QStringLiteral("/Yedek/Eski Yıllar/2025/31.12.2025.mdb")), QByteArray("yıl sonu"));
}

void FolderBackupTest::dataFileIsCopiedAsOneCommittedState()
{
    // Karvola killed inside a transaction: pages of the change in the file, their old
    // contents in a hot journal beside it. The copy is whole on its own, with no journal.
    const QString dataFile = QDir(program()).filePath(QStringLiteral("Veri.mdb"));
    // The returned rows were read before the interruption was staged. The copy must match them,
    // not the "YARIM" values already in the file's pages.
    const QString committed = leaveInterruptedWrite(dataFile);
    fake_->messages.expect(success, successTitle, MsgIcon::Information);
    QVERIFY(FolderBackup(fake_->messages, fake_->places).copyProgramFolder(program(), target()));

    const QString copy = copied() + QStringLiteral("/Veri.mdb");
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral("-journal")));
    QCOMPARE(queryOn(copy, QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
    // Checked again after the query, because opening the copy must not bring up a journal either.
    QVERIFY(!QFileInfo::exists(copy + QStringLiteral("-journal")));
    QCOMPARE(contentsOf(copy), committed);
    // The copy holds the same data as the original, so its permissions admit the owner alone.
    QCOMPARE(permissionBits(copy), 0600);
}

void FolderBackupTest::dataFileOnAPendingKeyIsCopied()
{
    // A key move stopped after it replaced the data file, before it wrote the new key as the
    // installation's: karvola opens the file with "YeniParola", and so does the backup.
    const QString dataFile = QDir(program()).filePath(QStringLiteral("Veri.mdb"));
    const QString newKey = QStringLiteral("YENI-ANAHTAR-2026");
    createDataFile(dataFile, QStringLiteral("YENİ ANAHTARLI"), newKey, 20);
    // Replaces the ini from init, which named testPassword alone. Now "Parola" no longer opens the
    // file and the copy depends on "YeniParola".
    writeBytes(QDir(program()).filePath(QStringLiteral("karvola.ini")),
               ("[Veritabani]\nParola=" + testPassword + "\nYeniParola=" + newKey + "\n").toUtf8());
    fake_->messages.expect(success, successTitle, MsgIcon::Information);
    QVERIFY(FolderBackup(fake_->messages, fake_->places).copyProgramFolder(program(), target()));
    // Reading with newKey also shows that the copy stayed on the key of its source; under another
    // key the marker would come back empty.
    QCOMPARE(markerOf(copied() + QStringLiteral("/Veri.mdb"), newKey), QStringLiteral("YENİ ANAHTARLI"));
}

void FolderBackupTest::newYedekFolder_data()
{
    QTest::addColumn<QString>("situation");
    // True just for the free folder. The other rows expect the error message, an empty result and
    // an unchanged tree.
    QTest::addColumn<bool>("created");
    QTest::newRow("made in the chosen folder") << "free" << true;
    QTest::newRow("Yedek already there") << "exists" << false;
    QTest::newRow("a file named Yedek there") << "file" << false;
    QTest::newRow("chosen folder gone") << "gone" << false;
    QTest::newRow("nothing chosen") << "none" << false;
    QTest::newRow("write-protected folder") << "read-only" << false;
}

void FolderBackupTest::newYedekFolder()
{
    QFETCH(QString, situation);
    QFETCH(bool, created);
    QString parent = target();
    if (situation == QLatin1String("exists")) {
        QVERIFY(QDir(parent).mkdir(QStringLiteral("Yedek")));
        // Gives the existing folder some content, so that emptying or remaking it would show in
        // the snapshot.
        writeBytes(parent + QStringLiteral("/Yedek/içinde.txt"), "dokunulmaz");
    } else if (situation == QLatin1String("file")) {
        writeBytes(parent + QStringLiteral("/Yedek"), "dosya");
    } else if (situation == QLatin1String("gone")) {
        parent = root_->filePath(QStringLiteral("silinmiş"));
    } else if (situation == QLatin1String("none")) {
        parent.clear();
    } else if (situation == QLatin1String("read-only")) {
        QVERIFY(QFile::setPermissions(parent, QFile::ReadOwner | QFile::ExeOwner));
        // Some users, such as root, are not held back by permission bits, so the protection is
        // tried out with a real mkdir. If it does not hold, the probe folder is removed and the
        // permissions restored before the row is skipped.
        if (QFileInfo(parent).isWritable() || QDir(parent).mkdir(QStringLiteral("deneme"))) {
            QDir(parent).rmdir(QStringLiteral("deneme"));
            QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("this user can write into write-protected folders");
        }
    }
    // Taken once the situation is in place, so that the comparisons below show just what
    // createYedekFolder did.
    const auto before = snapshot(root_->path());
    if (!created) fake_->messages.expect(folderError, folderErrorTitle, MsgIcon::Error);

    const QString made = FolderBackup(fake_->messages, fake_->places).createYedekFolder(parent);

    // Restored before the checks, because a failing QVERIFY leaves the function at once and the
    // folder would stay write-protected.
    if (situation == QLatin1String("read-only"))
        QFile::setPermissions(parent, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (created) {
        QCOMPARE(made, parent + QStringLiteral("/Yedek"));
        QVERIFY(QFileInfo(made).isDir());
        auto expected = before;
        // The one permitted change, in the form snapshot uses for folders: a trailing "/" and no
        // bytes.
        expected.insert(QStringLiteral("USB Bellek/Yedek/"), QByteArray());
        QCOMPARE(snapshot(root_->path()), expected);
    } else {
        QVERIFY(made.isEmpty());
        QCOMPARE(snapshot(root_->path()), before);
    }
}

// As the messages are fakes, a QCoreApplication is enough to run these tests.
QTEST_GUILESS_MAIN(FolderBackupTest)
#include "tst_folderbackup.moc"
