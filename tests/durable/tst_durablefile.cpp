/*
 * Checks durable file operations on real files in a temporary folder, by content, inode,
 * permission bits and the names left behind. Failing calls are tried next to successful ones, and
 * must leave the existing files as they were. The key tests read and rewrite an ini file of their
 * own, and the restore test fills a folder with copies of different ages to see which one is
 * picked.
 */
#include "durable/DurableFile.h"
#include "durable/InstallKeys.h"
#include "durable/InterruptedRestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using durable::Moved;

namespace {

// A missing file and an empty one both give an empty array, so the tests compare with contents
// that are not empty.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed check here returns from this helper and not from the test, though the failure is still
// recorded.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Gives 0 when the file cannot be looked up. Two missing files would thus compare equal, so the
// contents are checked before the inodes.
ino_t inode(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

unsigned mode(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// Hidden files are included, so a temporary file left under a dotted name would show up.
QStringList names(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Renames, second names and small files that survive a crash, and the installation's keys.
class DurableFileTest : public QObject {
    Q_OBJECT

private slots:
    void renameTellsWhatHappened();
    void keepCopyIsASecondNameAndLeavesTheFile();
    void writeAtomicallyReplacesWholeOrNotAtAll();
    void installKeys_data();
    void installKeys();
    void storingKeysKeepsOtherLines();
    void findsWhatAnInterruptedRestoreLeft();
};

void DurableFileTest::renameTellsWhatHappened()
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("yeni"));
    const QString to = dir.filePath(QStringLiteral("Veri.mdb"));
    write(from, "yeni");
    write(to, "eski");
    QCOMPARE(durable::rename(from, to), Moved::Durable);
    QCOMPARE(readAll(to), QByteArray("yeni"));
    QVERIFY(!QFileInfo::exists(from));
    // Nothing to move: nothing changed, and said so.
    QCOMPARE(durable::rename(from, to), Moved::No);
    QCOMPARE(readAll(to), QByteArray("yeni"));
    QVERIFY(durable::syncFolder(dir.path()));
    QVERIFY(!durable::syncFolder(dir.filePath(QStringLiteral("yok"))));
    QVERIFY(durable::syncFile(to));
    QVERIFY(!durable::syncFile(from));
}

void DurableFileTest::keepCopyIsASecondNameAndLeavesTheFile()
{
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("Veri.mdb"));
    const QString safety = dir.filePath(QStringLiteral("16.12.2026_veri.mdb"));
    write(data, "veriler");
    write(safety, "sabahki");
    QCOMPARE(durable::keepCopy(data, safety), Moved::Durable);
    QCOMPARE(readAll(safety), QByteArray("veriler"));
    QCOMPARE(readAll(data), QByteArray("veriler"));
    // The same inode means a hard link: one file under two names, with one set of permission bits,
    // so the mode checked next holds for both. The earlier safety file has given way to it.
    QCOMPARE(inode(safety), inode(data));
    QCOMPARE(mode(safety), 0600u);
    // Nothing else is left in the folder, and a missing file makes nothing.
    QCOMPARE(names(dir.path()), (QStringList {QStringLiteral("16.12.2026_veri.mdb"), QStringLiteral("Veri.mdb")}));
    QCOMPARE(durable::keepCopy(dir.filePath(QStringLiteral("yok")), safety), Moved::No);
    QCOMPARE(names(dir.path()).size(), 2);
    // linkOrCopy never replaces a file.
    QVERIFY(!durable::linkOrCopy(data, safety));
}

void DurableFileTest::writeAtomicallyReplacesWholeOrNotAtAll()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("karvola.ini"));
    write(ini, "eski");
    QVERIFY(durable::writeAtomically(ini, "yeni içerik"));
    QCOMPARE(readAll(ini), QByteArray("yeni içerik"));
    QCOMPARE(mode(ini), 0600u);
    // The folder does not exist, so the write must fail, and nothing may be left beside the ini.
    QVERIFY(!durable::writeAtomically(dir.filePath(QStringLiteral("yok/karvola.ini")), "x"));
    QCOMPARE(names(dir.path()), QStringList {QStringLiteral("karvola.ini")});
}

// toTry has the key first and the pending one after it, without repeats. Spaces around the equals
// sign, quotes and Windows line ends are no part of a key. Keys outside [Veritabani] do not count,
// so that row gives the default.
void DurableFileTest::installKeys_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("toTry");
    QTest::newRow("no file") << QByteArray() << QStringList {QStringLiteral("3917260")};
    QTest::newRow("own key") << QByteArray("[Veritabani]\nParola=ABCD\n") << QStringList {QStringLiteral("ABCD")};
    QTest::newRow("empty key means the default")
            << QByteArray("[Veritabani]\nParola=\n") << QStringList {QStringLiteral("3917260")};
    QTest::newRow("a move under way") << QByteArray("[Veritabani]\r\nParola = ABCD\r\nYeniParola=\"EFGH\"\r\n")
                                      << QStringList {QStringLiteral("ABCD"), QStringLiteral("EFGH")};
    QTest::newRow("pending equal to the key")
            << QByteArray("[Veritabani]\nParola=ABCD\nYeniParola=ABCD\n") << QStringList {QStringLiteral("ABCD")};
    QTest::newRow("keys of another section")
            << QByteArray("[Guncelleme]\nParola=X\nYeniParola=Y\n") << QStringList {QStringLiteral("3917260")};
}

void DurableFileTest::installKeys()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, toTry);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karvola.ini"));
    // The row without a file has empty contents; skipping the write leaves the path missing.
    if (!ini.isEmpty()) write(path, ini);
    QCOMPARE(durable::InstallKeys::read(path).toTry(), toTry);
}

void DurableFileTest::storingKeysKeepsOtherLines()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("karvola.ini"));
    write(path, "[Guncelleme]\nAdres=https://ornek/karvola.json\n\n[Veritabani]\nParola=ESKI\n");
    // This call keeps the old key with the new one pending. The next makes the new key current,
    // and its null pending key leaves no YeniParola line. The other section and the blank line
    // must come through byte for byte.
    QVERIFY(durable::InstallKeys::store(path, QStringLiteral("ESKI"), QStringLiteral("YENI")));
    QCOMPARE(durable::InstallKeys::read(path).pending, QStringLiteral("YENI"));
    QVERIFY(durable::InstallKeys::store(path, QStringLiteral("YENI"), QString()));
    QCOMPARE(readAll(path),
             QByteArray("[Guncelleme]\nAdres=https://ornek/karvola.json\n\n[Veritabani]\nParola=YENI\n"));
}

void DurableFileTest::findsWhatAnInterruptedRestoreLeft()
{
    QTemporaryDir dir;
    QVERIFY(!durable::findInterruptedRestore(dir.path()).found());
    write(dir.filePath(QStringLiteral("15.12.2026_veri.mdb")), "dünkü");
    write(dir.filePath(QStringLiteral("boş_veri.mdb")), QByteArray());
    // Its time is set back a day so that the dated copies differ in age as well as in name.
    // setFileTime() needs the file open.
    QFile older(dir.filePath(QStringLiteral("15.12.2026_veri.mdb")));
    QVERIFY(older.open(QIODevice::ReadWrite));
    QVERIFY(older.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime));
    older.close();
    write(dir.filePath(QStringLiteral("16.12.2026_veri.mdb")), "bugünkü");
    write(dir.filePath(durable::pendingRestoreName), "geri yüklenecek");
    const durable::InterruptedRestore found = durable::findInterruptedRestore(dir.path());
    QVERIFY(found.found());
    // The newer dated copy is the one expected, not the older one and not the empty file.
    QCOMPARE(QFileInfo(found.safetyCopy).fileName(), QStringLiteral("16.12.2026_veri.mdb"));
    QCOMPARE(QFileInfo(found.pending).fileName(), durable::pendingRestoreName);
}

QTEST_GUILESS_MAIN(DurableFileTest)
#include "tst_durablefile.moc"
