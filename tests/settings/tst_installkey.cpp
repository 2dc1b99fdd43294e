/*
 * Checks how an installation gets a database key of its own, and how a data file still on the
 * default key is moved to a new one while karvola.ini can open it at any point of the move. The
 * tests build a program folder on disk, act on it through prepareProgramFolder, storeKeys,
 * KeyRotation or Startup, and then reopen the file with the keys the settings name. Two hooks
 * disturb a move: stopAt works between its steps and moveFilesWith replaces its renames. A further
 * run then plays the next start, which has to complete the work. Digests, customer rows and
 * leftover names show what was changed, lost or left behind.
 */
#include "base/db/Database.h"
#include "base/install/InstallSettings.h"
#include "base/install/KeyRotation.h"
#include "base/install/NewInstallation.h"
#include "base/install/RunLock.h"
#include "core/startup/Startup.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kv;
using kv::test::TestFolder;

// QTest keeps data columns as meta-types, so these enums must be declared before addColumn and
// QFETCH can carry them.
Q_DECLARE_METATYPE(kv::KeyRotation::Step)
Q_DECLARE_METATYPE(kv::KeyRotation::Outcome)
Q_DECLARE_METATYPE(durable::Moved)

namespace {

// The key a data file has until it is moved; settings that name it answer true to
// usesDefaultKey().
const QString publicKey = QString::fromLatin1(InstallSettings::DefaultPassword);
const QDate today(2026, 12, 16);
// The backup's name carries the date handed to KeyRotation, so a fixed day makes it predictable.
const QString backupName = QStringLiteral("Veri_eski_anahtar_16.12.2026.mdb");

// A wrong key has to show up as a DbError from open(), which becomes false here; any other
// exception passes through and fails the test. The connection is dropped at once, so the check
// leaves nothing open on the file.
bool opensWith(const QString& path, const QString& key)
{
    try {
        db::Database::open(path, key);
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

// The comparison is for equality, so one extra group, other or execute bit fails it. Qt reports
// the rights of the owner and of the current user separately, which is why both pairs are named;
// the tests own the files they check.
bool ownerOnly(const QString& path)
{
    return QFileInfo(path).permissions() == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// An unreadable file gives an empty digest, which no readable file can match: even an empty one
// hashes to 32 bytes.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A program folder of an earlier version: default key, files readable by everyone, a
// few customers.
struct OldInstallation {
    TestFolder folder;
    QString ini() const { return folder.file(QStringLiteral("karvola.ini")); }
    QString data() const { return folder.dataFile(); }
    OldInstallation()
    {
        auto d = folder.open();
        for (const char* name : {"ALİ", "AYŞE", "ÇAĞRI"})
            d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES (:a)"),
                    {{QStringLiteral("a"), QString::fromUtf8(name)}});
        // Closed before the rights are changed and before a test takes digests, so that no open
        // connection still has something to write.
        d.reset();
        // Reading is opened to group and others on purpose. Without that, a later ownerOnly()
        // check could pass although the move had not tightened anything.
        for (const QString& f : {ini(), data()})
            QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Loaded from disk at each call, so a test sees the keys as the last step left them. Keep the
    // result in a variable to compare with a later state.
    InstallSettings settings() const { return InstallSettings::load(folder.path()); }
    // The customers, read with whatever key the settings file names.
    QStringList customers() const
    {
        // Takes the current and the pending key from the settings, so it also opens a file that an
        // interrupted move left on either of them.
        auto d = openWithInstallationKeys(data(), settings());
        QStringList names;
        // Ordered by number, the customers come in the order they were added, so a row inserted
        // later stands last in the expected list.
        db::Statement st(*d, QStringLiteral("SELECT Adi FROM tblmusteri ORDER BY Sirano"));
        while (st.step()) names << st.value(0).toString();
        return names;
    }
    // Files the move may have left behind: anything but the data file, settings and backup.
    QStringList leftovers() const
    {
        // Hidden files and folders are listed too, so a temporary copy under a dot name counts as
        // left behind.
        QStringList names =
                QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        names.removeAll(QStringLiteral("Veri.mdb"));
        names.removeAll(QStringLiteral("karvola.ini"));
        // Only the backup with today's date is passed over; one under another date would be
        // reported.
        names.removeAll(backupName);
        names.removeAll(QString::fromLatin1(RunLock::FileName)); // stays for the next run
        return names;
    }
};

const QStringList threeCustomers {QStringLiteral("ALİ"), QStringLiteral("AYŞE"), QStringLiteral("ÇAĞRI")};

} // namespace

class InstallKeyTest : public QObject {
    Q_OBJECT
private slots:
    void newInstallationGetsAKeyOfItsOwn();
    void preparingNeverTouchesWhatIsThere();
    void settingsFileKeepsItsOtherLines();
    void defaultKeyIsReplacedAfterACheckedBackup();
    void aKillAtAnyStepLeavesAFileTheSettingsOpen_data();
    void aKillAtAnyStepLeavesAFileTheSettingsOpen();
    void unwritableSettingsLeaveEverythingOnTheOldKey();
    void anUnflushedRenameKeepsBothKeys_data();
    void anUnflushedRenameKeepsBothKeys();
    void aWriteDuringTheMoveCancelsIt();
    void unreadableFileIsLeftAlone();
    void aSecondStartWhileOneRunsTouchesNothing();
    void theStartMovesTheKeyUnderItsOwnRunLock();
};

// Two folders are prepared to show that the key is drawn for each installation and not built in:
// the first file must open with its own key and refuse both the second one's and the default.
void InstallKeyTest::newInstallationGetsAKeyOfItsOwn()
{
    QTemporaryDir a, b;
    // An empty text means that preparing succeeded.
    QCOMPARE(prepareProgramFolder(a.path()), QString());
    QCOMPARE(prepareProgramFolder(b.path()), QString());
    const QString keyA = InstallSettings::load(a.path()).databasePassword();
    const QString keyB = InstallSettings::load(b.path()).databasePassword();
    QVERIFY(QRegularExpression(QStringLiteral("^([2-9A-HJ-NP-Z]{4}-){7}[2-9A-HJ-NP-Z]{4}$")).match(keyA).hasMatch());
    QVERIFY(keyA != keyB);
    const QString data = a.filePath(QStringLiteral("Veri.mdb"));
    QVERIFY(opensWith(data, keyA));
    QVERIFY(!opensWith(data, publicKey));
    QVERIFY(!opensWith(data, keyB));
    QCOMPARE(db::Database::open(data, keyA)->scalar(QStringLiteral("Select Versiyon From tbluser")).toInt(), 1925);
    QVERIFY(ownerOnly(data));
    QVERIFY(ownerOnly(a.filePath(QStringLiteral("karvola.ini"))));
    // Just the data file and the settings: a lock, journal or temporary file left over would raise
    // the count.
    QCOMPARE(QDir(a.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // Nothing to move at the first start: the key is the installation's own.
    QCOMPARE(KeyRotation(a.path(), today).run(), KeyRotation::Outcome::NotNeeded);
}

void InstallKeyTest::preparingNeverTouchesWhatIsThere()
{
    // Both there: untouched.
    {
        OldInstallation old;
        const QByteArray data = digest(old.data());
        const QByteArray ini = digest(old.ini());
        QCOMPARE(prepareProgramFolder(old.folder.path()), QString());
        QCOMPARE(digest(old.data()), data);
        QCOMPARE(digest(old.ini()), ini);
    }
    // A data file without settings: it was made with the default key, which it keeps until
    // karvola's start moves it.
    {
        OldInstallation old;
        // If preparing wrote a fresh key into the missing settings, nothing would name the key the
        // data file is really under, and the customers could not be read.
        QFile::remove(old.ini());
        const QByteArray data = digest(old.data());
        QCOMPARE(prepareProgramFolder(old.folder.path()), QString());
        QCOMPARE(digest(old.data()), data);
        QVERIFY(old.settings().usesDefaultKey());
        QCOMPARE(old.customers(), threeCustomers);
    }
    // Settings without a data file: a new empty one under the settings' key.
    {
        QTemporaryDir dir;
        // The key is in the settings before the data file exists, so preparing has to use this one
        // and not draw another.
        const QString key = InstallSettings::newKey();
        QVERIFY(InstallSettings::storeKeys(dir.filePath(QStringLiteral("karvola.ini")), key, QString()));
        QCOMPARE(prepareProgramFolder(dir.path()), QString());
        QVERIFY(opensWith(dir.filePath(QStringLiteral("Veri.mdb")), key));
    }
}

// storeKeys() has to change the key lines and nothing else. The two calls follow the stages of a
// move: first the old key stays current with the new one pending, then the new key is current and
// nothing is pending.
void InstallKeyTest::settingsFileKeepsItsOtherLines()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("karvola.ini"));
    {
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written as a person might edit it, with a comment, a section of another feature, blanks
        // round the equals sign, a quoted value and a further line after the key. Parola must
        // still load as the default key, and the rest must survive two rewrites.
        f.write("; elle yazılmış not\n[Guncelleme]\nAdres=http://ornek/guncel.inf\n\n[Veritabani]\nParola = \"3917260\"\nDiger=1\n");
    }
    QCOMPARE(InstallSettings::load(dir.path()).databasePassword(), publicKey);
    QVERIFY(InstallSettings::storeKeys(ini, publicKey, QStringLiteral("YENİ-ANAHTAR")));
    QCOMPARE(InstallSettings::load(dir.path()).pendingPassword(), QStringLiteral("YENİ-ANAHTAR"));
    QVERIFY(InstallSettings::storeKeys(ini, QStringLiteral("YENİ-ANAHTAR"), QString()));
    const InstallSettings s = InstallSettings::load(dir.path());
    QCOMPARE(s.databasePassword(), QStringLiteral("YENİ-ANAHTAR"));
    QCOMPARE(s.pendingPassword(), QString());
    // The file was created with ordinary rights above; since it holds the key, a rewrite must also
    // narrow them to the owner.
    QVERIFY(ownerOnly(ini));
    // The backup program reads the same file with QSettings.
    QSettings read(ini, QSettings::IniFormat);
    QCOMPARE(read.value(QStringLiteral("Veritabani/Parola")).toString(), QStringLiteral("YENİ-ANAHTAR"));
    QCOMPARE(read.value(QStringLiteral("Veritabani/Diger")).toString(), QStringLiteral("1"));
    QCOMPARE(read.value(QStringLiteral("Guncelleme/Adres")).toString(), QStringLiteral("http://ornek/guncel.inf"));
    // Clearing the pending key has to remove its line, because QSettings would still report a key
    // with an empty value as contained.
    QVERIFY(!read.contains(QStringLiteral("Veritabani/YeniParola")));
    QFile f(ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Compared as raw bytes, because QSettings does not hand out comments.
    QVERIFY(f.readAll().startsWith("; elle yazılmış not\n[Guncelleme]"));
}

// A move with nothing in its way. due() turns from true to false, the data file changes over to
// the new key with its rows and numbering intact, and a backup under the old key stays beside it.
void InstallKeyTest::defaultKeyIsReplacedAfterACheckedBackup()
{
    OldInstallation old;
    QVERIFY(KeyRotation(old.folder.path(), today).due());
    QCOMPARE(KeyRotation(old.folder.path(), today).run(), KeyRotation::Outcome::Rotated);
    QVERIFY(!KeyRotation(old.folder.path(), today).due());

    const InstallSettings s = old.settings();
    QVERIFY(!s.usesDefaultKey());
    QCOMPARE(s.pendingPassword(), QString());
    QVERIFY(opensWith(old.data(), s.databasePassword()));
    QVERIFY(!opensWith(old.data(), publicKey));
    QCOMPARE(old.customers(), threeCustomers);
    // Nothing else about the file changed: the next customer gets the next number.
    {
        auto d = openWithInstallationKeys(old.data(), s);
        QCOMPARE(d->scalar(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
        d->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('DENİZ')"));
        QCOMPARE(d->lastInsertId(), 4);
        QCOMPARE(d->scalar(QStringLiteral("Select Versiyon From tbluser")).toInt(), 1925);
    }
    // The copy from before, under the old key, owner-only like everything else.
    const QString backup = old.folder.file(backupName);
    QVERIFY(opensWith(backup, publicKey));
    // Counting the rows shows that the backup holds the customers and is not merely a file that
    // opens.
    QCOMPARE(db::Database::open(backup, publicKey)->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(),
             3);
    for (const QString& f : {old.data(), old.ini(), backup}) QVERIFY2(ownerOnly(f), qPrintable(f));
    QCOMPARE(old.leftovers(), QStringList());

    // Later starts leave everything as it is.
    const QByteArray data = digest(old.data());
    // A later date alone must not start another move. The equal digest shows that the file was not
    // even rewritten, and the key stays the same.
    QCOMPARE(KeyRotation(old.folder.path(), today.addDays(1)).run(), KeyRotation::Outcome::NotNeeded);
    QCOMPARE(digest(old.data()), data);
    QCOMPARE(old.settings().databasePassword(), s.databasePassword());
}

// The rows follow the order of the steps. Up to CopyChecked the data file is still the old one, so
// the next start carries out the move and reports Rotated. After FilePlaced the file is already on
// the new key and only the settings lag behind, so the next start has just those to complete and
// reports Finished.
void InstallKeyTest::aKillAtAnyStepLeavesAFileTheSettingsOpen_data()
{
    using Step = KeyRotation::Step;
    using Outcome = KeyRotation::Outcome;
    QTest::addColumn<Step>("step");
    QTest::addColumn<Outcome>("nextStart");
    QTest::newRow("after the backup") << Step::BackupPlaced << Outcome::Rotated;
    QTest::newRow("after the pending key") << Step::PendingStored << Outcome::Rotated;
    QTest::newRow("after the checked copy") << Step::CopyChecked << Outcome::Rotated;
    QTest::newRow("after the file was replaced") << Step::FilePlaced << Outcome::Finished;
}

void InstallKeyTest::aKillAtAnyStepLeavesAFileTheSettingsOpen()
{
    QFETCH(KeyRotation::Step, step);
    QFETCH(KeyRotation::Outcome, nextStart);
    OldInstallation old;
    KeyRotation killed(old.folder.path(), today);
    // Returning true ends run() at that step, in place of a killed process. The KeyRotation made
    // further down is a new object and has only what is on disk to go by.
    killed.stopAt([step](KeyRotation::Step at) { return at == step; });
    QCOMPARE(killed.run(), KeyRotation::Outcome::Stopped);
    QVERIFY(killed.due());
    // May be empty: a stop right after the backup comes before the new key is written down.
    const QString pending = old.settings().pendingPassword();

    // Whatever start-up finds, it opens with the keys the settings name.
    QCOMPARE(old.customers(), threeCustomers);

    QCOMPARE(KeyRotation(old.folder.path(), today).run(), nextStart);
    const InstallSettings s = old.settings();
    QVERIFY(!s.usesDefaultKey());
    QCOMPARE(s.pendingPassword(), QString());
    // A key once written down as pending is the one the file ends with.
    if (!pending.isEmpty()) QCOMPARE(s.databasePassword(), pending);
    QVERIFY(opensWith(old.data(), s.databasePassword()));
    QCOMPARE(old.customers(), threeCustomers);
    // The second run must also clear away what the stopped one left, such as its checked copy.
    QCOMPARE(old.leftovers(), QStringList());
}

// The new key has to be written down before the data file changes. When that is impossible the
// move must give up, because a file under a key recorded nowhere could not be opened again.
void InstallKeyTest::unwritableSettingsLeaveEverythingOnTheOldKey()
{
    OldInstallation old;
    // A settings file that cannot be replaced (a folder in its place).
    QFile::remove(old.ini());
    QVERIFY(QDir(old.folder.path()).mkdir(QStringLiteral("karvola.ini")));
    const QByteArray data = digest(old.data());
    QCOMPARE(KeyRotation(old.folder.path(), today).run(), KeyRotation::Outcome::Skipped);
    QCOMPARE(digest(old.data()), data);
    // With a folder where the settings file should be, load() falls back to the default key, which
    // is still the right one for the untouched data file.
    QVERIFY(old.settings().usesDefaultKey());
    QCOMPARE(old.customers(), threeCustomers);
    QVERIFY(QFileInfo(old.ini()).isDir());
    QStringList left = old.leftovers();
    left.removeAll(QStringLiteral("karvola.ini"));
    QCOMPARE(left, QStringList());
}

void InstallKeyTest::anUnflushedRenameKeepsBothKeys_data()
{
    using Outcome = KeyRotation::Outcome;
    // The first column says what really happens to the file, the second what KeyRotation is told
    // about it.
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<durable::Moved>("reported");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Outcome>("nextStart");
    // The folder flush failed after the rename: the file is on the new key.
    QTest::newRow("moved, not durable") << true << durable::Moved::NotDurable << Outcome::Unfinished
                                        << Outcome::Finished;
    // The same, and then a power cut undid the rename: the file is back on the old key.
    QTest::newRow("moved, undone by a power cut")
            << false << durable::Moved::NotDurable << Outcome::Unfinished << Outcome::Rotated;
    // A rename that surely failed has changed nothing, so the run counts as skipped and the next
    // start does the whole move.
    QTest::newRow("not moved") << false << durable::Moved::No << Outcome::Skipped << Outcome::Rotated;
}

// When a rename may not have reached the disk, the file can turn up under either key after a power
// cut, so the settings must go on naming both. Only a certain failure allows the pending key to be
// dropped.
void InstallKeyTest::anUnflushedRenameKeepsBothKeys()
{
    QFETCH(bool, renamed);
    QFETCH(durable::Moved, reported);
    QFETCH(KeyRotation::Outcome, outcome);
    QFETCH(KeyRotation::Outcome, nextStart);
    OldInstallation old;
    KeyRotation rotation(old.folder.path(), today);
    rotation.moveFilesWith([&](const QString& from, const QString& to) {
        // Renames to any other target run for real; only the one that puts the new data file in
        // place is replaced.
        if (to != old.data()) return durable::rename(from, to);
        // A real failure is passed on, so the row cannot claim a move that did not happen.
        // Otherwise the row's value is reported, and with renamed false the file is not touched at
        // all.
        if (renamed && durable::rename(from, to) == durable::Moved::No) return durable::Moved::No;
        return reported;
    });
    QCOMPARE(rotation.run(), outcome);
    // The file opens with a key karvola.ini names, whichever way the disk left it.
    QCOMPARE(old.customers(), threeCustomers);
    const InstallSettings s = old.settings();
    // True even when the data file is already on the new key, because that key is still only
    // pending in the settings.
    QVERIFY(s.usesDefaultKey());
    if (reported == durable::Moved::No) {
        // Nothing is in doubt here, so the pending key is withdrawn and the user is not told
        // anything.
        QCOMPARE(s.pendingPassword(), QString());
        QCOMPARE(KeyRotation::message(outcome), QString());
    } else {
        QVERIFY(!s.pendingPassword().isEmpty());
        // After the real rename the pending key opens the file; after the undone one the default
        // key does. Keeping just one of them would fail one of these rows.
        QVERIFY(opensWith(old.data(), renamed ? s.pendingPassword() : publicKey));
        // The user hears that the move is not done, in Turkish.
        QVERIFY(KeyRotation::message(outcome).contains(QStringLiteral("doğrulanamadı")));
    }

    // The next start finishes the move, with the key written down before.
    const QString pending = s.pendingPassword();
    QCOMPARE(KeyRotation(old.folder.path(), today).run(), nextStart);
    const InstallSettings after = old.settings();
    QVERIFY(!after.usesDefaultKey());
    QCOMPARE(after.pendingPassword(), QString());
    // A fresh key drawn at this point would not open a file that had already been moved to the
    // pending one.
    if (!pending.isEmpty()) QCOMPARE(after.databasePassword(), pending);
    QVERIFY(opensWith(old.data(), after.databasePassword()));
    QCOMPARE(old.customers(), threeCustomers);
    QCOMPARE(old.leftovers(), QStringList());
}

void InstallKeyTest::aWriteDuringTheMoveCancelsIt()
{
    OldInstallation old;
    KeyRotation rotation(old.folder.path(), today);
    // Another program writes after the copy was made: the copy would lose that row.
    rotation.stopAt([&](KeyRotation::Step at) {
        // At CopyChecked the copy is finished but does not yet stand in for the data file, so the
        // new row exists only in the old file. The move has to notice the change before it
        // replaces that file.
        if (at == KeyRotation::Step::CopyChecked)
            db::Database::open(old.data(), publicKey)
                    ->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('DENİZ')"));
        // Returning false lets run() go on; the hook serves only to write at the right moment.
        return false;
    });
    QCOMPARE(rotation.run(), KeyRotation::Outcome::Skipped);
    QVERIFY(old.settings().usesDefaultKey());
    // The cancelled move also takes back the pending key it had stored, so the settings are as
    // before.
    QCOMPARE(old.settings().pendingPassword(), QString());
    QCOMPARE(old.customers(), threeCustomers + QStringList {QStringLiteral("DENİZ")});
    // The next start moves it with the row.
    QCOMPARE(KeyRotation(old.folder.path(), today).run(), KeyRotation::Outcome::Rotated);
    QCOMPARE(old.customers(), threeCustomers + QStringList {QStringLiteral("DENİZ")});
    QCOMPARE(old.leftovers(), QStringList());
}

// A file of 4096 equal bytes stands for a damaged one that the default key does not open. The move
// must then skip, leave the bytes as they are and keep no half-made backup or copy.
void InstallKeyTest::unreadableFileIsLeftAlone()
{
    OldInstallation old;
    // The default key is written out in the settings, so the skip has to come from the data file
    // and not from them.
    QVERIFY(InstallSettings::storeKeys(old.ini(), publicKey, QString()));
    {
        QFile f(old.data());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray data = digest(old.data());
    QCOMPARE(KeyRotation(old.folder.path(), today).run(), KeyRotation::Outcome::Skipped);
    QCOMPARE(digest(old.data()), data);
    QVERIFY(old.settings().usesDefaultKey());
    QStringList left = old.leftovers();
    QCOMPARE(left, QStringList());
}

void InstallKeyTest::aSecondStartWhileOneRunsTouchesNothing()
{
    OldInstallation old;
    // Contents, permissions and time of the data file, and the settings file.
    const auto now = [&] {
        // The modification time gives away a rewrite that ends with the same bytes and rights,
        // which the digests would miss.
        return QStringList {
                QString::fromLatin1(digest(old.data()).toHex()), QString::fromLatin1(digest(old.ini()).toHex()),
                QString::number(int(QFileInfo(old.data()).permissions())),
                QString::number(QFileInfo(old.data()).fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch())};
    };
    const QStringList before = now();
    // The running karvola holds the folder, with the file open.
    const RunLock running(old.folder.path());
    QVERIFY(running.held());
    auto open = db::Database::open(old.data(), publicKey);

    // A second start: neither the move alone nor the start-up moves the key or touches a file.
    QVERIFY(KeyRotation(old.folder.path(), today).due());
    QCOMPARE(KeyRotation(old.folder.path(), today).run(), KeyRotation::Outcome::InUse);
    // This lock is not obtained, yet it is handed to run(), which must check that it is held and
    // not take its presence as proof. Both locks live in one process, so a second holder has to be
    // refused there too.
    const RunLock other(old.folder.path());
    QCOMPARE(KeyRotation(old.folder.path(), today).run(other), KeyRotation::Outcome::InUse);
    test::FakePlatform fake;
    fake.clock.set(QDateTime(today, QTime(9, 0)));
    fake.messages.expect(QStringLiteral("Karvola bu veri dosyasıyla zaten açık. Aynı veri dosyası üzerinde ikinci bir "
                                        "Karvola açılamaz.\nAçık olan Karvola penceresini kullanın."),
                         QStringLiteral("Uyarı"), MsgIcon::Warning);
    bool told = false;
    Startup second(old.folder.path(), fake.platform());
    // A refused start returns false after the warning and does not call back, so no notice of a
    // move appears for one that does not begin.
    QVERIFY(!second.connectWithKeyMove([&](bool) { told = true; }));
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    QVERIFY(!told);

    QCOMPARE(now(), before);
    QVERIFY(old.settings().usesDefaultKey());
    QCOMPARE(old.leftovers(), QStringList());
    // leftovers() passes over the backup, so its absence needs a check of its own.
    QVERIFY(!QFileInfo::exists(old.folder.file(backupName)));
    // The running program still writes to the file that is there.
    open->exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('DENİZ')"));
    open.reset();
    // Had the file been replaced under the open connection, the row could have gone into the old
    // file and would be missing here.
    QCOMPARE(old.customers(), threeCustomers + QStringList {QStringLiteral("DENİZ")});
}

// Startup takes the run lock, reports the move before and after it, and keeps that same lock for
// the whole run. Releasing it in between would leave a gap for a second start to open the folder.
void InstallKeyTest::theStartMovesTheKeyUnderItsOwnRunLock()
{
    OldInstallation old;
    test::FakePlatform fake;
    fake.clock.set(QDateTime(today, QTime(9, 0)));
    QStringList told;
    Startup startup(old.folder.path(), fake.platform());
    QVERIFY(startup.connectWithKeyMove([&](bool moving) {
        told << (moving ? QStringLiteral("moving") : QStringLiteral("done"));
        // While the file moves, the folder is this run's.
        if (moving) QCOMPARE(RunLock(old.folder.path()).outcome(), RunLock::Outcome::HeldElsewhere);
    }));
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    // One call before the move and one after it, in that order; a missing "done" would leave a
    // notice on the screen.
    QCOMPARE(told, (QStringList {QStringLiteral("moving"), QStringLiteral("done")}));
    QVERIFY(!old.settings().usesDefaultKey());
    QVERIFY(QFileInfo::exists(old.folder.file(backupName)));
    // The connection offered after the move must already use the new key and see all three
    // customers.
    QCOMPARE(startup.database().scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(), 3);
    // The lock taken before the move is the one kept for the run.
    QCOMPARE(RunLock(old.folder.path()).outcome(), RunLock::Outcome::HeldElsewhere);
}

// The slots share no folder, so one that fails leaves nothing behind for the next.
QTEST_MAIN(InstallKeyTest)
#include "tst_installkey.moc"
