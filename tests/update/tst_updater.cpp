/*
 * Tests the updater against local HTTPS servers and real temporary folders, from reading a
 * manifest to settling a swap that was killed halfway. The servers, certificates and the maker's
 * key pair are made once in initTestCase and shared, while program folders are made afresh for
 * each attempt. Most of the work follows one path: publish a signed release, possibly spoil one
 * thing about it, run attempt(), then compare the Outcome and a snapshot of the folder with what
 * is expected. The swap recovery test skips the network and drives FileSwap directly, and the last
 * test takes its release from the maker's command line tool.
 */
#include "support/HttpsServer.h"
#include "support/Release.h"
#include "update/FileSwap.h"
#include "update/Updater.h"

#include <QCryptographicHash>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace upd;
using namespace upd::test;

namespace {

const Version installed = *Version::parse(QStringLiteral("2.0.0.1"));

// A file that takes limit bytes and then fails as a full disk does.
class FullDiskFile : public QFile {
public:
    FullDiskFile(const QString& path, qint64 limit) : QFile(path), limit_(limit) { }

protected:
    // QIODevice::write() ends up here, so the code under test writes as it would to a real file. A
    // block that would pass the limit is refused whole: with limit 1000 and 600 bytes written, 500
    // more make 1100, the call returns -1 and the count stays at 600. Reaching exactly 1000 is
    // still accepted.
    qint64 writeData(const char* data, qint64 size) override
    {
        if (written_ + size > limit_) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        written_ += size;
        return QFile::writeData(data, size);
    }

private:
    qint64 limit_;
    qint64 written_ = 0;
};

// A program folder as an installation has it: the program, the data file, the settings.
struct Folder {
    // Removes the folder and its content when the Folder goes out of scope, so nothing is carried
    // over to the next one.
    QTemporaryDir dir;
    Folder()
    {
        QVERIFY(writeFile(file(QStringLiteral("karvola")), "eski program"));
        // A plainly written file has no executable bit. It is set here so that a rolled-back
        // program can be checked for still having it.
        QFile::setPermissions(file(QStringLiteral("karvola")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(writeFile(file(QStringLiteral("Veri.mdb")), "veriler"));
        QVERIFY(writeFile(file(QStringLiteral("karvola.ini")), "[Veritabani]\nParola=x\n"));
    }
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }
};

// The order matters, because tests reach the entries by index: first the program, 13 bytes
// repeated 5000 times or 65000 bytes, then a 5-byte picture. Folder has no back.jpg of its own, so
// a normal install replaces one file and adds another.
const Files newRelease = {{QStringLiteral("karvola"), QByteArray("yeni program ").repeated(5000)},
                          {QStringLiteral("back.jpg"), QByteArray("resim")}};

} // namespace

class UpdaterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void manifestNamesAndVersions();
    void installsSignedNewerFilesKeepingThePrevious();
    void refusesAndLeavesTheFolderAsItWas();
    void failedSwapPutsTheOldFilesBack();
    void killedSwapIsSettledAtNextStart_data();
    void killedSwapIsSettledAtNextStart();
    void makerToolOutputIsAccepted();

private:
    Outcome attempt(Updater& updater, const QUrl& address, const Progress& progress = {});

    TestCertificates certs_;
    std::unique_ptr<HttpsServer> server_;
    // Shows a certificate from an authority the updater is not given, for the case where only the
    // certificate is wrong.
    std::unique_ptr<HttpsServer> stranger_;
    signing::KeyPair maker_;
};

void UpdaterTest::initTestCase()
{
    QString error;
    certs_ = TestCertificates::make(&error);
    QVERIFY2(!certs_.server.isNull(), qPrintable(error));
    server_ = std::make_unique<HttpsServer>(certs_.server, certs_.serverKey);
    stranger_ = std::make_unique<HttpsServer>(certs_.stranger, certs_.strangerKey);
    // Port 0 means that a server did not get to listen; without this check the failure would
    // surface later as a puzzling connection error.
    QVERIFY(server_->port() != 0 && stranger_->port() != 0);
    maker_ = signing::generate();
    QVERIFY(!maker_.secretKey.isEmpty());
}

void UpdaterTest::cleanupTestCase()
{
    server_.reset();
    stranger_.reset();
}

// Runs the three stages in order and returns the Outcome of the first that fails, so the Problem a
// test sees belongs to that stage. The manifest may be dereferenced only after check() has
// succeeded. The version is compared before install(), so files of a release that is not newer are
// not downloaded.
Outcome UpdaterTest::attempt(Updater& updater, const QUrl& address, const Progress& progress)
{
    const Updater::Check check = updater.check(address);
    if (!check.outcome.ok()) return check.outcome;
    const Outcome newer = Updater::newer(*check.manifest, installed);
    if (!newer.ok()) return newer;
    return updater.install(*check.manifest, address, progress);
}

void UpdaterTest::manifestNamesAndVersions()
{
    struct Case {
        const char* name;
        bool allowed;
    };
    // The refused names are the data, settings, backup, log and lock files, names the swap uses
    // for its own waiting and previous copies, and whatever could lead out of the folder:
    // separators of either kind, a drive prefix, dot-dot and the empty name. The upper-case
    // entries make sure letter case does not matter, since some file systems take VERI.MDB and
    // Veri.mdb for the same file.
    const Case names[] = {{"karvola", true},
                          {"saklavan.exe", true},
                          {"back.jpg", true},
                          {"Veri.mdb", false},
                          {"VERI.MDB", false},
                          {"karvola.ini", false},
                          {"../karvola", false},
                          {"alt/karvola", false},
                          {"alt\\karvola", false},
                          {"..", false},
                          {"", false},
                          {"C:karvola", false},
                          {".karvola.guncelleme", false},
                          {"karvola.eski", false},
                          {"WUPDATE.LOG", false},
                          {"yedek.ydk", false},
                          {"karvola.lock", false},
                          {"KARVOLA.LOCK", false}};
    for (const Case& c : names) QVERIFY2(isAllowedFileName(QString::fromUtf8(c.name)) == c.allowed, c.name);

    QVERIFY(*Version::parse(QStringLiteral("2.0.0.10")) > *Version::parse(QStringLiteral("2.0.0.9")));
    QVERIFY(*Version::parse(QStringLiteral("10.0.0.0")) > *Version::parse(QStringLiteral("9.9.9.9")));
    // A version is exactly four plain numbers. These have a part too few, a part too many, a sign,
    // a letter, an empty part and a leading space.
    for (const char* bad : {"2.0.0", "2.0.0.1.1", "2.0.-1.0", "2.0.a.0", "2..0.0", " 2.0.0.1"})
        QVERIFY2(!Version::parse(QString::fromLatin1(bad)), bad);

    // A manifest read back is the manifest written; one with an unsafe name is none.
    const Manifest m = manifestOf(QStringLiteral("karvola"), QStringLiteral("3.1.4.1"), newRelease);
    const std::optional<Manifest> back = Manifest::parse(m.toJson());
    QVERIFY(back);
    // The text is compared, not just the fields, so writing a parsed manifest again has to give
    // the same bytes.
    QCOMPARE(back->toJson(), m.toJson());
    QCOMPARE(back->files.size(), 2);
    QVERIFY(back->files[0].executable);
    Manifest unsafe = m;
    // One bad name among good ones rejects the whole manifest, and the name itself comes back
    // through the second argument.
    unsafe.files[1].name = QStringLiteral("../Veri.mdb");
    QString badName;
    QVERIFY(!Manifest::parse(unsafe.toJson(), &badName));
    QCOMPARE(badName, QStringLiteral("../Veri.mdb"));
}

void UpdaterTest::installsSignedNewerFilesKeepingThePrevious()
{
    Folder folder;
    const QMap<QString, QByteArray> before = snapshot(folder.path());
    const QUrl address = publish(*server_, maker_, QStringLiteral("karvola"), QStringLiteral("99.0.0.0"), newRelease);
    Updater updater(folder.path(), QStringLiteral("karvola"), trusting(certs_.authority), maker_.publicKey);

    // The stages are called one by one here instead of through attempt(), because the manifest is
    // needed again for the checks that follow.
    const Updater::Check check = updater.check(address);
    QVERIFY2(check.outcome.ok(), qPrintable(check.outcome.text()));
    QCOMPARE(check.manifest->version.toString(), QStringLiteral("99.0.0.0"));
    QVERIFY(check.manifest->notes.contains(QStringLiteral("Çek defterinde")));
    QVERIFY(Updater::newer(*check.manifest, installed).ok());

    QList<qint64> progress;
    // The callback receives a running total over the whole release, not a count per file: 65000
    // bytes and then 5 more end at 65005. Returning true lets the download go on; the cancelled
    // case below returns false.
    const Outcome done = updater.install(*check.manifest, address, [&](qint64 n) {
        progress << n;
        return true;
    });
    QVERIFY2(done.ok(), qPrintable(done.text()));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last(), check.manifest->totalSize());
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));

    QCOMPARE(readFile(folder.file(QStringLiteral("karvola"))), newRelease[0].second);
    QCOMPARE(readFile(folder.file(QStringLiteral("back.jpg"))), newRelease[1].second);
    // The program is the one replaced file, so it alone leaves a previous copy; back.jpg is new
    // and there is no back.jpg.eski in the list below.
    QCOMPARE(readFile(folder.file(QStringLiteral("karvola.eski"))), QByteArray("eski program"));
    QVERIFY(QFileInfo(folder.file(QStringLiteral("karvola"))).isExecutable());
    // The data and the settings are untouched, and nothing temporary remains.
    const QMap<QString, QByteArray> after = snapshot(folder.path());
    QCOMPARE(after.value(QStringLiteral("Veri.mdb")), before.value(QStringLiteral("Veri.mdb")));
    QCOMPARE(after.value(QStringLiteral("karvola.ini")), before.value(QStringLiteral("karvola.ini")));
    // QMap keeps its keys sorted, with capitals before small letters, hence Veri.mdb first. The
    // log is not in the list although the next check reads it, so this comparison relies on
    // snapshot() leaving the log out.
    QCOMPARE(QStringList(after.keys()),
             (QStringList {"Veri.mdb", "back.jpg", "karvola", "karvola.eski", "karvola.ini"}));
    QVERIFY(readFile(folder.file(QLatin1String(Updater::LogName))).contains("99.0.0.0 yüklendi"));

    // The same release again is no update.
    QCOMPARE(Updater::newer(*check.manifest, *Version::parse(QStringLiteral("99.0.0.0"))).problem, Problem::NotNewer);
}

// Each case spoils one thing and names the Problem that must come of it. They share the same paths
// on one server, so a set-up has to publish again whatever it relies on; otherwise it would meet
// what an earlier case left behind. The cases that publish just a manifest can do so because they
// are refused before a file is fetched.
void UpdaterTest::refusesAndLeavesTheFolderAsItWas()
{
    const QString dir = QStringLiteral("/red");
    const QString manifestPath = dir + QStringLiteral("/karvola.json");
    const QString programPath = dir + QStringLiteral("/karvola");
    const QByteArray program = newRelease[0].second;
    QTcpServer silent; // listens, and never answers the handshake
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    const signing::KeyPair other = signing::generate();

    struct Case {
        const char* name;
        Problem expected;
        // Makes the server's side of the case; returns the address to update from.
        std::function<QUrl(HttpsServer&)> setUp;
        // Changes the updater after it is built and before the attempt. Like progress, it has an
        // empty default, so a row may end after setUp.
        std::function<void(Updater&)> adjust = {};
        Progress progress = {};
    };
    // Publishes a release that would install as it stands. The rows then change one part of it, so
    // no other part can be the reason for the refusal.
    const auto release = [&](HttpsServer& s, const char* version = "99.0.0.0", const char* name = "karvola") {
        return publish(s, maker_, QString::fromLatin1(name), QString::fromLatin1(version), newRelease, dir);
    };
    // Returns a set-up function for a manifest with extra file names. It is signed with the right
    // key, so the signature passes and the name alone can stop it. The names are captured by copy,
    // because the list passed in is gone by the time the loop calls the function.
    const auto signedNames = [&](const QStringList& names) {
        return [&, names](HttpsServer& s) {
            Manifest m = manifestOf(QStringLiteral("karvola"), QStringLiteral("99.0.0.0"), newRelease);
            for (const QString& n : names) m.files << ManifestFile {n, 5, signing::sha256("bozuk"), false};
            publishManifest(s, maker_, manifestPath, m.toJson());
            return s.url(manifestPath);
        };
    };
    const std::vector<Case> cases = {
            {"plain http address", Problem::NotHttps,
             [&](HttpsServer& s) {
                 QUrl u = release(s);
                 // Host, port and path stay the same; the scheme alone must be enough for a
                 // refusal, before a connection is made.
                 u.setScheme(QStringLiteral("http"));
                 return u;
             }},
            {"redirect to plain http", Problem::NotHttps,
             [&](HttpsServer& s) {
                 release(s);
                 // The address asked for is https and just the redirect target is not, so the rule
                 // has to hold for the places a server sends the updater on to as well.
                 s.set(manifestPath, Route {302,
                                            {},
                                            Route::Mode::Whole,
                                            0,
                                            "http://127.0.0.1:" + QByteArray::number(s.port()) + "/red/x.json"});
                 return s.url(manifestPath);
             }},
            {"certificate of no trusted authority", Problem::Certificate,
             [&](HttpsServer&) { return release(*stranger_); }},
            {"manifest changed after signing", Problem::BadSignature,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 Manifest m = manifestOf(QStringLiteral("karvola"), QStringLiteral("99.0.0.0"), newRelease);
                 // One added space leaves a valid manifest with the same version and files. The
                 // signature from release() stays in place and no longer matches the bytes.
                 m.notes += QLatin1Char(' ');
                 s.set(manifestPath, m.toJson());
                 return u;
             }},
            {"signed with another key", Problem::BadSignature,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 // Replaces the manifest and its signature together, so the two do belong to each
                 // other; what is wrong is the key behind them.
                 publishManifest(
                         s, other, manifestPath,
                         manifestOf(QStringLiteral("karvola"), QStringLiteral("99.0.0.0"), newRelease).toJson());
                 return u;
             }},
            {"signature garbled", Problem::BadSignature,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 s.set(manifestPath + QStringLiteral(".sig"), "bu bir imza değil");
                 return u;
             }},
            {"signature missing", Problem::MissingSignature,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 s.remove(manifestPath + QStringLiteral(".sig"));
                 return u;
             }},
            {"file content differs", Problem::HashMismatch,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 QByteArray changed = program;
                 // The length stays the same, so the size check passes and the hash has to catch
                 // it. Byte 100 is the 'r' in the eighth repetition's "program", since 7 x 13 = 91
                 // and offset 9 within the text is that letter.
                 changed[100] = 'X';
                 s.set(programPath, changed);
                 return u;
             }},
            {"file longer than signed", Problem::SizeMismatch,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 s.set(programPath, program + "x");
                 return u;
             }},
            {"file shorter than signed", Problem::SizeMismatch,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 // The response is complete, at 64999 bytes instead of 65000, so this is a wrong
                 // size. The next case breaks off a response for the full file, which has to be
                 // reported differently.
                 s.set(programPath, program.chopped(1));
                 return u;
             }},
            {"download cut off", Problem::Truncated,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 s.set(programPath, Route {200, program, Route::Mode::Truncated, program.size() / 2, {}});
                 return u;
             }},
            {"file missing on the server", Problem::HttpStatus,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 s.remove(programPath);
                 return u;
             }},
            {"older version", Problem::NotNewer, [&](HttpsServer& s) { return release(s, "1.9.9.9"); }},
            {"same version", Problem::NotNewer, [&](HttpsServer& s) { return release(s, "2.0.0.1"); }},
            {"the other program's information", Problem::WrongProgram,
             [&](HttpsServer& s) {
                 // Signed by the maker, but saklavan's information at karvola's address.
                 publishManifest(
                         s, maker_, manifestPath,
                         manifestOf(QStringLiteral("saklavan"), QStringLiteral("99.0.0.0"), newRelease).toJson());
                 return s.url(manifestPath);
             }},
            {"names the data file", Problem::UnsafeName, signedNames({QStringLiteral("Veri.mdb")})},
            {"names the settings file", Problem::UnsafeName, signedNames({QStringLiteral("karvola.ini")})},
            {"names a path outside", Problem::UnsafeName, signedNames({QStringLiteral("../karvola")})},
            {"names a sub folder", Problem::UnsafeName, signedNames({QStringLiteral("alt/karvola")})},
            {"server silent after the request", Problem::Timeout,
             [&](HttpsServer& s) {
                 const QUrl u = release(s);
                 // The manifest and signature are answered as usual and only the program's route
                 // falls silent, so the time runs out in install() and not in check().
                 s.set(programPath, Route {200, program, Route::Mode::Silent, 0, {}});
                 return u;
             }},
            {"server silent at the handshake", Problem::Timeout,
             [&](HttpsServer&) {
                 return QUrl(QStringLiteral("https://127.0.0.1:%1/karvola.json").arg(silent.serverPort()));
             }},
            {"disk full while writing", Problem::Write, [&](HttpsServer& s) { return release(s); },
             [](Updater& u) {
                 // The limit counts per opened file. The 65000-byte program runs into the 1000
                 // bytes, whereas the 5-byte picture would still fit.
                 u.setOpenFile([](const QString& p) { return std::make_unique<FullDiskFile>(p, 1000); });
             }},
            {"cancelled during the download",
             Problem::Cancelled,
             [&](HttpsServer& s) { return release(s); },
             {},
             [](qint64) { return false; }},
    };

    for (const Case& c : cases) {
        Folder folder;
        const QMap<QString, QByteArray> before = snapshot(folder.path());
        // Runs before the requests are counted and before the updater exists, so the server is
        // ready and the count holds earlier requests only.
        const QUrl address = c.setUp(*server_);
        const int asked = static_cast<int>(server_->requests().size());
        // A short idle time only where the server is meant to be silent: a busy machine
        // must not turn a slow answer into a timeout.
        const bool silentServer = QByteArray(c.name).startsWith("server silent");
        Updater updater(folder.path(), QStringLiteral("karvola"),
                        trusting(certs_.authority, silentServer ? 1000 : 10000), maker_.publicKey);
        if (c.adjust) c.adjust(updater);
        const Outcome outcome = attempt(updater, address, c.progress);
        // The message carries the case's name, because a failure inside this loop would otherwise
        // not say which row it belongs to.
        QVERIFY2(outcome.problem == c.expected,
                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), outcome.text())));
        QVERIFY2(!outcome.text().isEmpty(), c.name);
        // The system's own (English) words are for the log only, never after the Turkish text.
        QVERIFY2(!outcome.text().contains(QLatin1Char('(')), qPrintable(outcome.text()));
        if (c.expected == Problem::Certificate) {
            QVERIFY2(!outcome.technical.isEmpty(), c.name);
            QVERIFY2(outcome.logText().contains(outcome.technical), c.name);
        }
        // Compares the whole folder, so a half-finished download left behind fails the case just
        // as a changed file does.
        QVERIFY2(snapshot(folder.path()) == before, c.name);
        // The name prefix keeps the redirect case out: it expects the same Problem, but its first
        // request does reach the server.
        if (c.expected == Problem::NotHttps && QByteArray(c.name).startsWith("plain"))
            QCOMPARE(server_->requests().size(), asked); // not even asked
    }
}

// The program comes before the picture in the release, so its swap is already done when the one
// for back.jpg fails. Getting the old state back therefore means undoing a finished rename, not
// merely stopping.
void UpdaterTest::failedSwapPutsTheOldFilesBack()
{
    Folder folder;
    // Without an old picture there would be no previous copy to make, and the folder placed below
    // would not be in the way.
    QVERIFY(writeFile(folder.file(QStringLiteral("back.jpg")), "eski resim"));
    // The previous copy of the second file cannot be replaced: a folder stands in its place.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("back.jpg.eski/icinde")));
    QVERIFY(writeFile(folder.file(QStringLiteral("back.jpg.eski/icinde/dosya")), "x"));
    const QMap<QString, QByteArray> before = snapshot(folder.path());
    const QUrl address = publish(*server_, maker_, QStringLiteral("karvola"), QStringLiteral("99.0.0.0"), newRelease,
                                 QStringLiteral("/takas"));
    Updater updater(folder.path(), QStringLiteral("karvola"), trusting(certs_.authority), maker_.publicKey);
    const Outcome outcome = attempt(updater, address);
    QCOMPARE(outcome.problem, Problem::SwapFailed);
    QCOMPARE(outcome.detail, QStringLiteral("back.jpg"));
    QCOMPARE(snapshot(folder.path()), before);
    // A snapshot holds names and contents but no permissions, so the executable bit needs a check
    // of its own.
    QVERIFY(QFileInfo(folder.file(QStringLiteral("karvola"))).isExecutable());
}

void UpdaterTest::killedSwapIsSettledAtNextStart_data()
{
    QTest::addColumn<int>("renamedBeforeKill"); // -1: killed before the journal was written
    QTest::addColumn<bool>("waitingFileDamaged");
    QTest::addColumn<FileSwap::Recovery>("settled");
    QTest::addColumn<bool>("newSet");
    QTest::newRow("before the journal: nothing moved yet") << -1 << false << FileSwap::Recovery::Nothing << false;
    QTest::newRow("journal written, no file renamed") << 0 << false << FileSwap::Recovery::Finished << true;
    QTest::newRow("one of three renamed") << 1 << false << FileSwap::Recovery::Finished << true;
    QTest::newRow("two of three renamed") << 2 << false << FileSwap::Recovery::Finished << true;
    // With one file renamed, the damaged back.jpg is still waiting, so the new set can no longer
    // be completed and the old one has to come back.
    QTest::newRow("one renamed, a waiting file damaged since") << 1 << true << FileSwap::Recovery::RolledBack << false;
}

void UpdaterTest::killedSwapIsSettledAtNextStart()
{
    // A set of program files is old or new as a whole, whatever moment the swap was killed at.
    QFETCH(int, renamedBeforeKill);
    QFETCH(bool, waitingFileDamaged);
    QFETCH(FileSwap::Recovery, settled);
    QFETCH(bool, newSet);
    Folder folder;
    // Gives two of the three files an old version. The third, back.jpg, is new in this update, so
    // a rollback must remove it rather than restore it.
    QVERIFY(writeFile(folder.file(QStringLiteral("saklavan")), "eski saklavan"));
    const QStringList names = {QStringLiteral("karvola"), QStringLiteral("saklavan"), QStringLiteral("back.jpg")};
    // Taken before the waiting files are written, so it holds the old set alone.
    QMap<QString, QByteArray> oldFiles = snapshot(folder.path());
    QList<FileSwap::File> files;
    for (const QString& name : names) {
        const QByteArray bytes = "yeni " + name.toUtf8();
        // Puts the new files where a finished download would leave them, so the swap can be tested
        // without a server.
        QVERIFY(writeFile(folder.file(FileSwap::temporaryName(name)), bytes));
        // The SHA-256 goes along with the name so that recovery can tell a whole waiting file from
        // a damaged one.
        files << FileSwap::File {
                name, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())};
    }

    FileSwap killed(folder.path(), QStringLiteral("karvola"));
    int renamed = 0;
    // Returning true stops the swap at that step, as a kill would. With 1, the first Swapped
    // raises the count to 1 and the swap stops there. With 0, the very first reported step stops
    // it, and the journal check below confirms that the journal is on disk by then. With -1 this
    // never stops it.
    killed.stopAt([&](FileSwap::Step step, const QString&) {
        if (step == FileSwap::Step::Swapped) ++renamed;
        return renamedBeforeKill >= 0 && renamed == renamedBeforeKill;
    });
    // No waiting file was written for this name, so the swap fails by itself and the hook is not
    // needed.
    if (renamedBeforeKill < 0) files << FileSwap::File {QStringLiteral("yok"), QString()}; // stops before the journal
    QVERIFY(!killed.swap(files));
    if (renamedBeforeKill >= 0) {
        QVERIFY(QFileInfo::exists(folder.file(FileSwap::journalName(QStringLiteral("karvola")))));
        // Killed: the old and new files are mixed until the next start.
        QCOMPARE(readFile(folder.file(names[0])),
                 renamedBeforeKill > 0 ? QByteArray("yeni karvola") : QByteArray("eski program"));
    }
    // The text does not match the hash recorded for back.jpg, which is the last in order and has
    // not been renamed in this row.
    if (waitingFileDamaged) QVERIFY(writeFile(folder.file(FileSwap::temporaryName(names[2])), "yarım"));

    // The next start of either program.
    QCOMPARE(FileSwap::recover(folder.path()), settled);

    for (const QString& name : names) {
        if (!newSet && !oldFiles.contains(name)) {
            QVERIFY2(!QFileInfo::exists(folder.file(name)), qPrintable(name)); // new in this update
            continue;
        }
        QCOMPARE(readFile(folder.file(name)), newSet ? "yeni " + name.toUtf8() : oldFiles.value(name));
    }
    QVERIFY(!QFileInfo::exists(folder.file(FileSwap::journalName(QStringLiteral("karvola")))));
    QCOMPARE(snapshot(folder.path()).value(QStringLiteral("Veri.mdb")), oldFiles.value(QStringLiteral("Veri.mdb")));
    if (newSet) QCOMPARE(readFile(folder.file(QStringLiteral("karvola.eski"))), QByteArray("eski program"));
    // Nothing is left to settle.
    QCOMPARE(FileSwap::recover(folder.path()), FileSwap::Recovery::Nothing);
}

void UpdaterTest::makerToolOutputIsAccepted()
{
    // The maker's tool makes the key, the manifest of a folder and the signature; the
    // programs' side accepts exactly that.
    QTemporaryDir work;
    const QString keys = work.filePath(QStringLiteral("anahtar"));
    const QString release = work.filePath(QStringLiteral("surum"));
    QVERIFY(QDir().mkpath(release));
    QVERIFY(writeFile(QDir(release).filePath(QStringLiteral("karvola")), "araç yapımı program"));
    // The bit is set on the release file because a download carries bytes only: for the installed
    // program to be executable, the tool must note it in the manifest.
    QFile::setPermissions(QDir(release).filePath(QStringLiteral("karvola")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(writeFile(work.filePath(QStringLiteral("notlar.txt")), "Yenilikler: güncelleme imzalı."));
    // Succeeds only if the tool ends within 60 seconds, does not crash and exits with 0. The check
    // for a refused second key relies on a failure giving false.
    const auto tool = [](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(KARVOLA_IMZA), args);
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    QVERIFY(tool({QStringLiteral("anahtar"), keys}));
    QVERIFY(!tool({QStringLiteral("anahtar"), keys})); // never overwrites a key
    QVERIFY(tool({QStringLiteral("bildirim"), release, QStringLiteral("karvola"), QStringLiteral("99.1.0.0"),
                  work.filePath(QStringLiteral("notlar.txt"))}));
    const QString manifest = QDir(release).filePath(QStringLiteral("karvola.json"));
    // Writes the signature beside the manifest under the same name with .sig added, which is where
    // it is read from below.
    QVERIFY(tool({QStringLiteral("imzala"), QDir(keys).filePath(QStringLiteral("maker.secret")), manifest}));
    QVERIFY(tool({QStringLiteral("dogrula"), QDir(keys).filePath(QStringLiteral("maker.pub")), manifest}));
    // For a file owned by the current user, Qt reports the owner's rights a second time as the
    // user's. The four flags together thus mean that the owner may read and write, and group and
    // others have no rights.
    QCOMPARE(QFile::permissions(QDir(keys).filePath(QStringLiteral("maker.secret"))),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);

    // Serves the tool's files byte for byte, since writing the manifest anew could break the
    // signature.
    server_->set(QStringLiteral("/arac/karvola.json"), readFile(manifest));
    server_->set(QStringLiteral("/arac/karvola.json.sig"), readFile(manifest + QStringLiteral(".sig")));
    server_->set(QStringLiteral("/arac/karvola"), readFile(QDir(release).filePath(QStringLiteral("karvola"))));
    // The key file holds Base64 text, while the updater takes the decoded bytes; trimming drops
    // white space around the text.
    const QByteArray publicKey =
            QByteArray::fromBase64(readFile(QDir(keys).filePath(QStringLiteral("maker.pub"))).trimmed());
    Folder folder;
    Updater updater(folder.path(), QStringLiteral("karvola"), trusting(certs_.authority), publicKey);
    const Outcome outcome = attempt(updater, server_->url(QStringLiteral("/arac/karvola.json")));
    QVERIFY2(outcome.ok(), qPrintable(outcome.text()));
    QCOMPARE(readFile(folder.file(QStringLiteral("karvola"))), QByteArray("araç yapımı program"));
    QVERIFY(QFileInfo(folder.file(QStringLiteral("karvola"))).isExecutable());

    // The programs' own key is not this one: the same release is refused by them.
    Folder other;
    Updater maker(other.path(), QStringLiteral("karvola"), trusting(certs_.authority));
    QCOMPARE(attempt(maker, server_->url(QStringLiteral("/arac/karvola.json"))).problem, Problem::BadSignature);
}

// Supplies main(). The moc file is included after it because the class with Q_OBJECT is declared
// in this .cpp file and moc's code needs to see the full declaration.
QTEST_MAIN(UpdaterTest)
#include "tst_updater.moc"
