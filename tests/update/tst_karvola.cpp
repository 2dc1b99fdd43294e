/*
 * Drives the program's own windows through updates from a local HTTPS server, while messages,
 * dialogs, launches and the program's end are recorded by the fixture. A typical test builds a
 * Fixture with a fresh folder, publishes a release, stores its address in the settings and clicks
 * a button of the main window. Expected messages and dialog handlers are registered before the
 * click, because the whole exchange runs inside it. The outcome is then read from the recordings,
 * the folder's files and the paths the server was asked for.
 */
#include "support/HttpsServer.h"
#include "support/Release.h"

#include "base/install/InstallSettings.h"
#include "core/windows/Tfrmayarlar.h"
#include "core/windows/Tfrmmain.h"
#include "program/AppWindows.h"
#include "support/Driver.h"
#include "support/ProgramFolderFixture.h"
#include "update/Addresses.h"
#include "update/Updater.h"
#include "update/windows/ServerWait.h"
#include "update/windows/Tfrmguncelle.h"
#include "update/windows/UpdateWindows.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace kv;
using kv::test::Driver;
using upd::test::HttpsServer;
using upd::test::readFile;
using upd::test::snapshot;
using upd::test::writeFile;

namespace {

const QString upToDate = QStringLiteral("Yeni sürümü yok. Uygulama güncel.");
// Only the start of the message: the address tried and the reason follow it.
const QString downloadError = QStringLiteral("İndirme işlemi sırasında hata oluştu.\n");

// A program folder with the running program, its windows and a recorded program end.
struct Fixture : kv::test::ProgramFolderFixture {
    // Made from the base's app, which exists by then because bases are built before members.
    AppWindows windows {app};
    int ended = 0;

    Fixture(const QSslCertificate& authority, const QByteArray& publicKey)
    {
        // Counts the request instead of ending the test program. It captures this, so a Fixture
        // has to stay where it was built.
        app.setEndProgram([this] { ++ended; });
        // Ten seconds of silence end a request; the tests with a silent server set three instead.
        windows.updates().setConnection(upd::test::trusting(authority, 10000));
        windows.updates().setPublicKey(publicKey);
        // The installed program is a short text, which later shows whether it was replaced and
        // turns up again in karvola.eski after an update.
        QVERIFY(writeFile(folder.file(QStringLiteral("karvola")), "eski karvola"));
        QFile::setPermissions(folder.file(QStringLiteral("karvola")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void setAddress(const char* key, const QUrl& address) const
    {
        // The settings object writes the file when it goes out of scope here, so the address is on
        // disk before a button is clicked.
        QSettings ini(folder.file(QStringLiteral("karvola.ini")), QSettings::IniFormat);
        // "Adres" is stored as the key Adres in the section Guncelleme.
        ini.setValue(QStringLiteral("Guncelleme/") + QLatin1String(key), address.toString());
    }
    void click(const QString& button) { Driver(windows.main()).click(button); }
    QString problems() const { return fake.problems().join(QLatin1Char('\n')); }
};

QString checkFailed(upd::Problem problem, const QString& detail = QString())
{
    // The reason comes from Outcome itself, so a change in its wording does not break the tests.
    return QStringLiteral("Güncelleme bilgisi alınamadı.\n") + upd::Outcome {problem, detail}.text();
}

// The window shown while the server is asked, when it is on screen.
QDialog* serverWait()
{
    // Looked up by object name, since the tests hold no pointer to the window; a hidden one counts
    // as none.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmSunucuBekleme") && w->isVisible()) return qobject_cast<QDialog*>(w);
    return nullptr;
}

// The settings window turned to its update page.
Driver updatePage(AppWindows& windows)
{
    Tfrmayarlar& settings = windows.settings();
    settings.prepare();
    Driver d(settings);
    // A field on a hidden page cannot take the keyboard focus, so the page is turned before
    // anything is typed.
    d.find<QTabWidget>(QStringLiteral("pgc_ayarlar"))->setCurrentWidget(d.find(QStringLiteral("tab_guncelleme")));
    return d;
}

} // namespace

// The tests share one server, which keeps its routes and recorded paths from one test to the next.
// A test therefore publishes under paths of its own and counts requests as a difference, not as a
// total.
class KarvolaUpdateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void noNewerVersionIsTold_data();
    void noNewerVersionIsTold();
    void failedCheckIsToldNotTakenForUpToDate();
    void wizardShowsNewsDownloadsInstallsAndRestarts_data();
    void wizardShowsNewsDownloadsInstallsAndRestarts();
    void cancelDuringDownloadLeavesNothing();
    void tamperedFileIsRefusedInTheWizard();
    void missingSaklavanIsOfferedForDownload_data();
    void missingSaklavanIsOfferedForDownload();
    void silentServerShowsItsWaitAndCancelEndsIt();
    void cancelEndsADownloadTheServerLeftSilent();
    void updateAddressIsSetAndTriedInTheSettings();
    void wrongAddressIsRefusedAndTheFileStaysAsItWas_data();
    void wrongAddressIsRefusedAndTheFileStaysAsItWas();

private:
    upd::test::TestCertificates certs_;
    std::unique_ptr<HttpsServer> server_;
    // Releases are signed with the secret half; the fixture gives the public half to the program.
    upd::signing::KeyPair maker_;
};

void KarvolaUpdateTest::initTestCase()
{
    QString error;
    certs_ = upd::test::TestCertificates::make(&error);
    // When a command failed, make() leaves all the certificates empty, so looking at one is
    // enough. A failure here stops the run before the first test, with openssl's reason shown.
    QVERIFY2(!certs_.server.isNull(), qPrintable(error));
    server_ = std::make_unique<HttpsServer>(certs_.server, certs_.serverKey);
    maker_ = upd::signing::generate();
}

void KarvolaUpdateTest::cleanupTestCase()
{
    // Destroying the server stops its thread and waits for it, so no request is handled after
    // this.
    server_.reset();
}

void KarvolaUpdateTest::noNewerVersionIsTold_data()
{
    QTest::addColumn<QString>("version");
    // The running version itself is the boundary case: only a strictly newer one may be offered.
    QTest::newRow("the same") << upd::Version::current().toString();
    QTest::newRow("older") << QStringLiteral("1.0.0.0");
}

void KarvolaUpdateTest::noNewerVersionIsTold()
{
    QFETCH(QString, version);
    Fixture f(certs_.authority, maker_.publicKey);
    // The published text differs from the installed "eski karvola", so a replaced file would show
    // in the snapshot.
    f.setAddress("Adres", upd::test::publish(*server_, maker_, QStringLiteral("karvola"), version,
                                             {{QStringLiteral("karvola"), "eski sürüm"}}, QStringLiteral("/ayni")));
    // Opening the main window asks the server nothing: only the button does.
    const qsizetype asked = server_->requests().size();
    f.windows.main().show();
    QCOMPARE(server_->requests().size(), asked);
    // Taken once the window is open, so anything its opening writes does not count as a change.
    const auto before = snapshot(f.folder.path());
    QVERIFY(Driver(f.windows.main()).find<QAbstractButton>(QStringLiteral("btn_guncelle"))->isEnabled());
    f.fake.messages.expect(upToDate, QStringLiteral("Sürüm Uyarısı"), MsgIcon::Information);
    f.click(QStringLiteral("btn_guncelle"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    // The update window must not have opened.
    QVERIFY(f.fake.modal.shown.isEmpty());
    // Had the program file been fetched as well, the difference would be three.
    QCOMPARE(server_->requests().size(), asked + 2); // the manifest and its signature
    QCOMPARE(snapshot(f.folder.path()), before);
}

void KarvolaUpdateTest::failedCheckIsToldNotTakenForUpToDate()
{
    Fixture f(certs_.authority, maker_.publicKey);
    // No address in the installation settings.
    f.fake.messages.expect(checkFailed(upd::Problem::NoAddress), QStringLiteral("Güncelleme Hatası"), MsgIcon::Error);
    f.click(QStringLiteral("btn_guncelle"));
    // A signature that does not verify.
    const QUrl address = upd::test::publish(*server_, maker_, QStringLiteral("karvola"), QStringLiteral("99.0.0.0"),
                                            {{QStringLiteral("karvola"), "yeni"}}, QStringLiteral("/imzasiz"));
    // Set after publish(), which would otherwise put the right signature back. The bytes are
    // another key's public half: readable Base64, but no signature of this manifest.
    server_->set(QStringLiteral("/imzasiz/karvola.json.sig"), upd::signing::generate().publicKey.toBase64());
    // The windows exist already and the first click found no address, so the second one has to
    // read the settings anew.
    f.setAddress("Adres", address);
    f.fake.messages.expect(checkFailed(upd::Problem::BadSignature), QStringLiteral("Güncelleme Hatası"),
                           MsgIcon::Error);
    f.click(QStringLiteral("btn_guncelle"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    QCOMPARE(readFile(f.folder.file(QStringLiteral("karvola"))), QByteArray("eski karvola"));
}

void KarvolaUpdateTest::wizardShowsNewsDownloadsInstallsAndRestarts_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("restarts");
    // Both answers come after the installation; they differ in whether the new program is started
    // and this one ends.
    QTest::newRow("restart now") << "btn_yenidenbaslat" << true;
    QTest::newRow("later") << "btn_sonra" << false;
}

void KarvolaUpdateTest::wizardShowsNewsDownloadsInstallsAndRestarts()
{
    QFETCH(QString, answer);
    QFETCH(bool, restarts);
    Fixture f(certs_.authority, maker_.publicKey);
    // 13 bytes repeated 20000 times make 260000, so the download has some length to report
    // progress on.
    const QByteArray program = QByteArray("yeni karvola ").repeated(20000);
    f.setAddress("Adres", upd::test::publish(*server_, maker_, QStringLiteral("karvola"), QStringLiteral("99.0.0.0"),
                                             {{QStringLiteral("karvola"), program}}, QStringLiteral("/yeni")));
    // Read after setAddress(), which changes the file itself, so the comparison at the end shows
    // only what the update did.
    const QByteArray settings = readFile(f.folder.file(QStringLiteral("karvola.ini")));
    int lastProgress = -1;
    // Takes the user's part while the update window is up. It captures locals by reference, which
    // holds because the click below runs it before this test returns.
    f.fake.modal.on(QStringLiteral("Tfrmguncelle"), [&](QDialog& dialog) {
        Driver d(dialog);
        // What is new comes first; nothing is fetched before the user asks.
        [&] {
            // The checks leave with a plain return, which does not fit a handler that returns a
            // value, so they sit in an inner function without one. A failed check ends only that
            // inner function.
            QVERIFY(d.find<QLabel>(QStringLiteral("lbl_surum"))->text().contains(QStringLiteral("99.0.0.0")));
            QVERIFY(d.find<QPlainTextEdit>(QStringLiteral("mm_yenilikler"))
                            ->toPlainText()
                            .contains(QStringLiteral("Çek defterinde arama hızlandı")));
            QCOMPARE(readFile(f.folder.file(QStringLiteral("karvola"))), QByteArray("eski karvola"));
        }();
        // Comes back when the download and the installation are over, so the finished bar and page
        // can be read right after it.
        d.click(QStringLiteral("btn_indir"));
        lastProgress = d.find<QProgressBar>(QStringLiteral("prg_indirme"))->value();
        // Index 2 is the page with the two answers; index 1 is the page of a running download.
        [&] { QCOMPARE(d.find<QStackedWidget>(QStringLiteral("pages"))->currentIndex(), 2); }();
        d.click(answer);
        return dialog.result();
    });
    f.click(QStringLiteral("btn_guncelle"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    // The list names windows with their namespace, while the handler above is registered without
    // it.
    QCOMPARE(f.fake.modal.shown, QStringList {QStringLiteral("kv::Tfrmguncelle")});
    // The bar counts in thousandths: 1000 is the whole download.
    QCOMPARE(lastProgress, 1000);
    QCOMPARE(readFile(f.folder.file(QStringLiteral("karvola"))), program);
    // The server sends bytes only, so the right to execute has to come from the update itself.
    QVERIFY(QFileInfo(f.folder.file(QStringLiteral("karvola"))).isExecutable());
    // The replaced program stays beside the new one under the added ending.
    QCOMPARE(readFile(f.folder.file(QStringLiteral("karvola.eski"))), QByteArray("eski karvola"));
    QCOMPARE(readFile(f.folder.file(QStringLiteral("karvola.ini"))), settings);
    // A restart opens the program by its usual path, which now holds the new bytes.
    QCOMPARE(f.fake.launcher.opened, restarts ? QStringList {f.folder.file(QStringLiteral("karvola"))} : QStringList());
    // The new run waits for this one's close instead of finding the folder taken.
    if (restarts) QCOMPARE(f.fake.launcher.arguments.first(), QStringList {QStringLiteral("--yeniden-baslat")});
    QCOMPARE(f.ended, restarts ? 1 : 0);
}

void KarvolaUpdateTest::cancelDuringDownloadLeavesNothing()
{
    Fixture f(certs_.authority, maker_.publicKey);
    // 13 bytes repeated 200000 times make 2600000, ten times the size in the wizard test, so the
    // download is still running when the first progress shows.
    const QByteArray program = QByteArray("yeni karvola ").repeated(200000);
    f.setAddress("Adres", upd::test::publish(*server_, maker_, QStringLiteral("karvola"), QStringLiteral("99.0.0.0"),
                                             {{QStringLiteral("karvola"), program}}, QStringLiteral("/iptal")));
    const auto before = snapshot(f.folder.path());
    int cancelledAt = -1;
    f.fake.modal.on(QStringLiteral("Tfrmguncelle"), [&](QDialog& dialog) {
        Driver d(dialog);
        auto* bar = d.find<QProgressBar>(QStringLiteral("prg_indirme"));
        // "İptal" pressed as soon as the first bytes show.
        QObject::connect(bar, &QProgressBar::valueChanged, &dialog, [&, bar](int value) {
            // cancelledAt is set before the click, so later changes of the bar, even ones the
            // click causes, do not press the button again. A value of 0 is not yet progress.
            if (cancelledAt < 0 && value > 0) {
                cancelledAt = value;
                d.click(QStringLiteral("btn_iptal"));
            }
            Q_UNUSED(bar);
        });
        // The cancel happens inside this call: the bar's signal arrives while the click is still
        // busy with the download.
        d.click(QStringLiteral("btn_indir"));
        return dialog.result();
    });
    f.click(QStringLiteral("btn_guncelle"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    // Without this, a download that never began would pass the comparison below too.
    QVERIFY(cancelledAt > 0);
    QCOMPARE(snapshot(f.folder.path()), before);
    QCOMPARE(f.ended, 0);
}

void KarvolaUpdateTest::tamperedFileIsRefusedInTheWizard()
{
    Fixture f(certs_.authority, maker_.publicKey);
    f.setAddress("Adres", upd::test::publish(*server_, maker_, QStringLiteral("karvola"), QStringLiteral("99.0.0.0"),
                                             {{QStringLiteral("karvola"), "yeni karvola"}}, QStringLiteral("/bozuk")));
    // Both texts are 12 bytes long, so the size in the manifest still fits and only the hash can
    // tell them apart. Set after publish(), so that the manifest keeps the hash of the right file.
    server_->set(QStringLiteral("/bozuk/karvola"), QByteArray("bozuk karvol"));
    const auto before = snapshot(f.folder.path());
    f.fake.modal.on(QStringLiteral("Tfrmguncelle"), [&](QDialog& dialog) {
        Driver(dialog).click(QStringLiteral("btn_indir"));
        return dialog.result();
    });
    // The message has to name the file whose hash did not match.
    f.fake.messages.expect(upd::Outcome {upd::Problem::HashMismatch, QStringLiteral("karvola")}.text(),
                           QStringLiteral("Güncelleme Hatası"), MsgIcon::Error);
    f.click(QStringLiteral("btn_guncelle"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    QCOMPARE(snapshot(f.folder.path()), before);
    QVERIFY(f.fake.launcher.opened.isEmpty());
}

void KarvolaUpdateTest::missingSaklavanIsOfferedForDownload_data()
{
    QTest::addColumn<QString>("server"); // "good", "unsigned", "http", "not saklavan"
    QTest::addColumn<bool>("yes");
    QTest::newRow("fetched, verified, started") << "good" << true;
    // The release served in this row is a good one; the word only makes the test press the cancel
    // button during the download.
    QTest::newRow("download cancelled") << "cancel" << true;
    // The release is good here too, so if saklavan were started, the answer must have been
    // ignored.
    QTest::newRow("declined") << "good" << false;
    QTest::newRow("signature does not verify") << "unsigned" << true;
    QTest::newRow("plain http address") << "http" << true;
    QTest::newRow("information without saklavan") << "not saklavan" << true;
}

void KarvolaUpdateTest::missingSaklavanIsOfferedForDownload()
{
    QFETCH(QString, server);
    QFETCH(bool, yes);
    Fixture f(certs_.authority, maker_.publicKey);
    // Long enough for the cancel row to find the download still running.
    const QByteArray program = QByteArray("saklavan programı ").repeated(200000);
    // Named by the code of the row's first letter: 102 for "fetched". The two rows beginning with
    // d share /saklavan-100, which works because each row publishes anew before it asks.
    const QString folder = QStringLiteral("/saklavan-") + QString::number(QTest::currentDataTag()[0]);
    // In the "not saklavan" row the manifest is made for saklavan but lists only baska, so no
    // entry is marked as the program. It is signed correctly all the same and must be refused for
    // what it says.
    QUrl address = upd::test::publish(
            *server_, maker_, QStringLiteral("saklavan"), QStringLiteral("2.0.0.1"),
            {{server == QLatin1String("not saklavan") ? QStringLiteral("baska") : QStringLiteral("saklavan"), program}},
            folder);
    // Replaces the signature alone; the manifest and the file stay good.
    if (server == QLatin1String("unsigned"))
        server_->set(folder + QStringLiteral("/saklavan.json.sig"), QByteArray("imza yok"));
    // Server, port and path still lead to the running server, so the refusal has to come from the
    // scheme alone.
    if (server == QLatin1String("http")) address.setScheme(QStringLiteral("http"));
    f.setAddress("SaklavanAdres", address);
    f.windows.main().show();
    const auto before = snapshot(f.folder.path());

    // The folder holds no saklavan, so the backup button leads to this question, answered as the
    // row says.
    f.fake.messages.expect(QStringLiteral("Uygulama bulunamadı. Sunucudan İndirilsin mi?"),
                           QStringLiteral("İndirme Uyarısı"), MsgIcon::Question, yes ? MsgAnswer::Yes : MsgAnswer::No);
    // True for the first row only: the declined one has a good server too, but may not fetch
    // anything.
    const bool good = yes && server == QLatin1String("good");
    // After declining or cancelling there is nothing more to tell; the other three rows each get
    // one error message.
    if (yes && !good && server != QLatin1String("cancel")) {
        const upd::Problem problem = server == QLatin1String("unsigned") ? upd::Problem::BadSignature
                                     : server == QLatin1String("http")   ? upd::Problem::NotHttps
                                                                         : upd::Problem::BadManifest;
        // Only the refusal of plain http carries the address as its detail.
        const QString detail = problem == upd::Problem::NotHttps ? address.toDisplayString() : QString();
        f.fake.messages.expect(downloadError + address.toDisplayString() + QLatin1Char('\n') +
                                       upd::Outcome {problem, detail}.text(),
                               QStringLiteral("İndirme Uyarısı"), MsgIcon::Error);
    }
    int progress = -1;
    // The download shows its progress by itself once its window is up; "İptal" stops it.
    f.fake.modal.on(QStringLiteral("Tfrmguncelle"), [&](QDialog& dialog) {
        auto* bar = Driver(dialog).find<QProgressBar>(QStringLiteral("prg_indirme"));
        // The user has already agreed in the question, so the window is on the download page from
        // the start and nothing has to be pressed.
        [&] { QCOMPARE(Driver(dialog).find<QStackedWidget>(QStringLiteral("pages"))->currentIndex(), 1); }();
        if (server == QLatin1String("cancel"))
            QObject::connect(bar, &QProgressBar::valueChanged, &dialog, [&dialog](int value) {
                if (value > 0) Driver(dialog).click(QStringLiteral("btn_iptal"));
            });
        // The download begins with the window, so the handler shows it itself and then lets events
        // run until it closes.
        dialog.show();
        const bool closed = QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000);
        // -2 means the window was still open after ten seconds; -1 means that no window came at
        // all.
        progress = closed ? bar->value() : -2;
        return dialog.result();
    });
    f.click(QStringLiteral("btn_yedekle"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    if (good) QCOMPARE(progress, 1000);
    // A value between the two ends shows that the download had begun and was stopped before its
    // end.
    if (server == QLatin1String("cancel")) QVERIFY(progress > 0 && progress < 1000);
    // In every case the program ends, so that saklavan works on a closed data file.
    QCOMPARE(f.ended, 1);
    const QString saklavan = f.folder.file(QStringLiteral("saklavan"));
    if (good) {
        QCOMPARE(readFile(saklavan), program);
        QVERIFY(QFileInfo(saklavan).isExecutable());
        QCOMPARE(f.fake.launcher.opened, QStringList {saklavan});
    } else {
        QVERIFY(f.fake.launcher.opened.isEmpty());
        auto after = snapshot(f.folder.path());
        // The close-time backup is the only new file.
        for (auto it = after.begin(); it != after.end();)
            it = it.key().startsWith(QLatin1String("Oto Yedek/")) ? after.erase(it) : std::next(it);
        // The data file is left out on both sides, so a change in it at the close does not count.
        after.remove(QStringLiteral("Veri.mdb"));
        auto expected = before;
        expected.remove(QStringLiteral("Veri.mdb"));
        // What remains must match the earlier state, with no half-fetched saklavan or temporary
        // file in it.
        QCOMPARE(after, expected);
    }
}

void KarvolaUpdateTest::silentServerShowsItsWaitAndCancelEndsIt()
{
    Fixture f(certs_.authority, maker_.publicKey);
    // Left alone, the idle time would end the wait: short here, so that a fault shows soon.
    f.windows.updates().setConnection(upd::test::trusting(certs_.authority, 3000));
    // No release is published here: the manifest's path takes the request and leaves it
    // unanswered.
    server_->set(QStringLiteral("/sessiz/karvola.json"),
                 upd::test::Route {200, {}, upd::test::Route::Mode::Silent, 0, {}});
    f.setAddress("Adres", server_->url(QStringLiteral("/sessiz/karvola.json")));
    f.windows.main().show();
    // Set only once the wait window was found, so it proves that the timer's function ran and got
    // as far as the button.
    bool left = false;
    // Runs while the server is being asked.
    QTimer::singleShot(0, &f.windows.main(), [&] {
        // A quick answer needs no window: first only the wait cursor.
        [&] {
            QVERIFY(!serverWait());
            QVERIFY(QApplication::overrideCursor());
        }();
        // The delay passes on the fixture's clock, so the window is due without any real waiting.
        f.fake.clock.advance(ServerWait::appearAfterMs);
        QDialog* wait = serverWait();
        [&] {
            QVERIFY(wait);
            Driver d(*wait);
            // A maximum of 0 makes the bar show mere activity, as there is no length to measure
            // the wait by.
            QCOMPARE(d.find<QProgressBar>(QStringLiteral("prg_bekleme"))->maximum(), 0);
            QCOMPARE(d.find<QPushButton>(QStringLiteral("btn_iptal"))->text(), QStringLiteral("İptal"));
            // An arrow over the button that is there to be pressed.
            QVERIFY(!QApplication::overrideCursor());
        }();
        // A failed check above leaves only the inner function, so a missing window has to be
        // caught here before it is used.
        if (!wait) return;
        left = true;
        QTest::mouseClick(Driver(*wait).find<QPushButton>(QStringLiteral("btn_iptal")), Qt::LeftButton);
    });
    f.click(QStringLiteral("btn_guncelle"));
    QVERIFY(left);
    // Left by the user: nothing to tell, nothing changed.
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    QVERIFY(f.fake.messages.shown().empty());
    QVERIFY(!serverWait());
    // The wait cursor must be gone for good, or it would stay over the program after the cancelled
    // check.
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(f.fake.modal.shown.isEmpty());
}

void KarvolaUpdateTest::cancelEndsADownloadTheServerLeftSilent()
{
    Fixture f(certs_.authority, maker_.publicKey);
    // Short, so that a cancel without effect soon ends in an error message, which this test does
    // not expect.
    f.windows.updates().setConnection(upd::test::trusting(certs_.authority, 3000));
    f.setAddress("Adres", upd::test::publish(*server_, maker_, QStringLiteral("karvola"), QStringLiteral("99.0.0.0"),
                                             {{QStringLiteral("karvola"), "yeni karvola"}}, QStringLiteral("/durgun")));
    // Only the program file is silent. The manifest and its signature still answer, so the update
    // window opens and the download starts before the silence sets in.
    server_->set(QStringLiteral("/durgun/karvola"), upd::test::Route {200, {}, upd::test::Route::Mode::Silent, 0, {}});
    const auto before = snapshot(f.folder.path());
    bool cancelled = false;
    f.fake.modal.on(QStringLiteral("Tfrmguncelle"), [&](QDialog& dialog) {
        // Pressed while the server sends nothing at all.
        QTimer::singleShot(0, &dialog, [&] {
            cancelled = true;
            Driver(dialog).click(QStringLiteral("btn_iptal"));
        });
        // The timer has to be set before this click, which does not return until the download has
        // ended.
        Driver(dialog).click(QStringLiteral("btn_indir"));
        return dialog.result();
    });
    f.click(QStringLiteral("btn_guncelle"));
    // Makes sure that the window came up and the timer fired; otherwise the unchanged folder would
    // prove nothing.
    QVERIFY(cancelled);
    // Stopped at the user's word, not by the idle time: nothing to tell, nothing left.
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    QCOMPARE(snapshot(f.folder.path()), before);
}

void KarvolaUpdateTest::updateAddressIsSetAndTriedInTheSettings()
{
    Fixture f(certs_.authority, maker_.publicKey);
    const QString ini = f.folder.file(QStringLiteral("karvola.ini"));
    // Taken before anything is typed, and compared both after the address is tried and after it is
    // saved.
    const QByteArray before = readFile(ini);
    // A fresh installation: the message says where the address is set, not which file to edit.
    const QString noAddress = upd::Outcome {upd::Problem::NoAddress, QString()}.text();
    QVERIFY(noAddress.contains(QStringLiteral("\"Ayarlar\" penceresinin \"Güncelleme\" sayfasına")));
    QVERIFY(!noAddress.contains(QStringLiteral("karvola.ini")));
    f.fake.messages.expect(checkFailed(upd::Problem::NoAddress), QStringLiteral("Güncelleme Hatası"), MsgIcon::Error);
    f.click(QStringLiteral("btn_guncelle"));

    // The folder's name holds a semicolon and a comma, which an ini file can take for the start of
    // a comment and for a list. The version is the running one, so the later check has to answer
    // that the program is up to date.
    const QUrl karvola =
            upd::test::publish(*server_, maker_, QStringLiteral("karvola"), upd::Version::current().toString(),
                               {{QStringLiteral("karvola"), "ayni"}}, QStringLiteral("/ayar;a,b"));
    const QUrl saklavan =
            upd::test::publish(*server_, maker_, QStringLiteral("saklavan"), QStringLiteral("2.0.0.1"),
                               {{QStringLiteral("saklavan"), "saklavan"}}, QStringLiteral("/ayar-saklavan"));
    Driver d = updatePage(f.windows);
    QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_guncellemeadresi"))->text(), QString());
    // Typed as it is: an address is not turned into capitals. A comma and a semicolon stay
    // whole through the file.
    const QString typed = karvola.toString();
    d.type(QStringLiteral("edt_guncellemeadresi"), typed);
    d.type(QStringLiteral("edt_saklavanadresi"), saklavan.toString());
    QCOMPARE(d.find<QLineEdit>(QStringLiteral("edt_guncellemeadresi"))->text(), typed);

    // "Adresi Dene" asks the server as "Güncelle" does, signature and all, and writes nothing.
    const qsizetype asked = server_->requests().size();
    // One pattern covers both addresses. The running version is escaped, since its dots would
    // otherwise match any character.
    f.fake.messages.expectMatching(QStringLiteral("Karvola: Adres doğru: .*sürüm %1\\)\\.\n\nSaklavan: Adres doğru: .*"
                                                  "sürüm 2\\.0\\.0\\.1\\)\\.")
                                           .arg(QRegularExpression::escape(upd::Version::current().toString())),
                                   QStringLiteral("Adres Denemesi"), MsgIcon::Information);
    d.click(QStringLiteral("btn_adresidene"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    // Two addresses, each with a manifest and its signature, make four requests; the programs
    // themselves are not fetched.
    QCOMPARE(server_->requests().size(), asked + 4);
    QCOMPARE(readFile(ini), before);

    // "Tamam" keeps both in the installation settings; the key's lines stay as they were.
    d.click(QStringLiteral("btn_guncellemetamam"));
    // Loaded from the folder, so the comparison is with what reached the disk and not with the
    // window's fields.
    const upd::Addresses stored = upd::Addresses::load(f.folder.path());
    // Strict mode does not repair the text, so a character changed on the way would show.
    QCOMPARE(stored.karvola, QUrl(typed, QUrl::StrictMode));
    QCOMPARE(stored.saklavan, saklavan);
    const QByteArray after = readFile(ini);
    // Each earlier line must still be there whole, wherever it now stands. Blank lines are
    // skipped, as they say nothing about what was kept.
    for (const QByteArray& line : before.split('\n'))
        if (!line.isEmpty()) QVERIFY2(after.contains(line + '\n'), line.constData());
    QCOMPARE(InstallSettings::load(f.folder.path()).databasePassword(), kv::test::TestFolder::password());
    // The mask keeps the read and write rights of group and others, and none may be left: the
    // database password can be read from this file.
    QCOMPARE(QFileInfo(ini).permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFileDevice::Permissions());
    // Shown again as stored.
    Driver again = updatePage(f.windows);
    QCOMPARE(again.find<QLineEdit>(QStringLiteral("edt_guncellemeadresi"))->text(), typed);

    // "Güncelle" now asks that address.
    f.fake.messages.expect(upToDate, QStringLiteral("Sürüm Uyarısı"), MsgIcon::Information);
    // The message about being up to date proves that the stored address was reached and its
    // signature accepted.
    f.click(QStringLiteral("btn_guncelle"));
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));

    // Emptied, the addresses leave the file; the key stays.
    again.find<QLineEdit>(QStringLiteral("edt_guncellemeadresi"))->clear();
    again.find<QLineEdit>(QStringLiteral("edt_saklavanadresi"))->clear();
    // Empty fields must be accepted, unlike a wrong address: they mean that no address is set.
    again.click(QStringLiteral("btn_guncellemetamam"));
    QVERIFY(upd::Addresses::load(f.folder.path()).karvola.isEmpty());
    // The keys have to go, not just their values. "SaklavanAdres" ends in "Adres" too, so one
    // search covers both.
    QVERIFY(!readFile(ini).contains("Adres"));
    QCOMPARE(InstallSettings::load(f.folder.path()).databasePassword(), kv::test::TestFolder::password());
}

void KarvolaUpdateTest::wrongAddressIsRefusedAndTheFileStaysAsItWas_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("button");
    // The same address goes through both buttons, since saving and trying each have to refuse it,
    // under different message titles.
    QTest::newRow("plain http, saved") << "http://127.0.0.1/karvola.json"
                                       << "btn_guncellemetamam";
    QTest::newRow("plain http, tried") << "http://127.0.0.1/karvola.json"
                                       << "btn_adresidene";
    // The scheme is right here, but nothing stands between the second and the third slash where
    // the server belongs.
    QTest::newRow("no server name") << "https:///karvola.json"
                                    << "btn_guncellemetamam";
    QTest::newRow("not an address") << "güncelleme sunucusu"
                                    << "btn_guncellemetamam";
}

void KarvolaUpdateTest::wrongAddressIsRefusedAndTheFileStaysAsItWas()
{
    QFETCH(QString, address);
    QFETCH(QString, button);
    Fixture f(certs_.authority, maker_.publicKey);
    const QString ini = f.folder.file(QStringLiteral("karvola.ini"));
    const QByteArray before = readFile(ini);
    Driver d = updatePage(f.windows);
    d.type(QStringLiteral("edt_guncellemeadresi"), address);
    // The cursor elsewhere: the message takes it back to the wrong address.
    d.type(QStringLiteral("edt_saklavanadresi"), QString());
    const qsizetype asked = server_->requests().size();
    // A pattern, because the message quotes the address of the row; the button decides only the
    // title.
    f.fake.messages.expectMatching(
            QStringLiteral("\".*\" bir güncelleme adresi olamaz: adres https:// ile başlamalı .*"),
            button == QLatin1String("btn_adresidene") ? QStringLiteral("Adres Denemesi") : QStringLiteral("Uyarı"),
            MsgIcon::Warning);
    d.click(button);
    QVERIFY2(f.fake.problems().isEmpty(), qPrintable(f.problems()));
    QCOMPARE(readFile(ini), before);
    // The address is refused before the server is asked anything.
    QCOMPARE(server_->requests().size(), asked);
    QCOMPARE(d.focusedName(), QStringLiteral("edt_guncellemeadresi"));
}

// Creates the application object that the windows need and runs the slots above. The include after
// it is needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(KarvolaUpdateTest)
#include "tst_karvola.moc"
