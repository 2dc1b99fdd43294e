/*
 * Drives the backup program's update of itself from end to end, against a local HTTPS server and a
 * throwaway program folder. One server, certificate set and key pair are made in initTestCase and
 * shared, so the tests publish under paths of their own. A test builds a Folder pointing at its
 * release, hands over the test authority and public key with trust(), and then shows the window or
 * calls run(). The result is read from the note label, the update's state and the folder's files.
 */
#include "support/Doubles.h"
#include "support/Fixtures.h"
#include "support/HttpsServer.h"
#include "support/Release.h"

#include "backup/SelfUpdate.h"
#include "backup/Tfrmyedek.h"
#include "update/Updater.h"

#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QTcpServer>
#include <QTest>

using upd::test::HttpsServer;
using upd::test::readFile;
using upd::test::snapshot;
using upd::test::writeFile;

namespace {

// saklavan's folder with the program itself in it and its update address set.
struct Folder {
    sk::test::TestProgramFolder folder;
    explicit Folder(const QUrl& address)
    {
        QVERIFY(writeFile(folder.file(QStringLiteral("saklavan")), "eski saklavan"));
        // The settings are written out at the latest when this object is destroyed at the end of
        // the constructor, so the ini file is complete before a snapshot is taken or the window
        // opens.
        QSettings ini(folder.file(QStringLiteral("karvola.ini")), QSettings::IniFormat);
        // With an empty address the key is left out altogether rather than written empty; the "no
        // address set" row runs that way.
        if (!address.isEmpty()) ini.setValue(QStringLiteral("Guncelleme/SaklavanAdres"), address.toString());
    }
    QString file(const QString& name) const { return folder.file(name); }
};

} // namespace

class SaklavanUpdateTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void updatesItselfWithoutAskingAfterShowing();
    void failuresAreAShortNoteNeverABox_data();
    void failuresAreAShortNoteNeverABox();
    void neverSwapsWhileACopyRuns();

private:
    // Has to come before show() or run(), because the server's certificate comes from the test
    // authority and the releases are signed with the test key.
    void trust(sk::SelfUpdate& update) const
    {
        update.setConnection(upd::test::trusting(certs_.authority, 10000));
        update.setPublicKey(maker_.publicKey);
    }

    upd::test::TestCertificates certs_;
    std::unique_ptr<HttpsServer> server_;
    upd::signing::KeyPair maker_;
    // 14 bytes repeated 3000 times give 42000 bytes. The content differs from the folder's old
    // program, so a comparison tells which of the two is in place.
    const QByteArray program_ = QByteArray("yeni saklavan ").repeated(3000);
};

void SaklavanUpdateTest::initTestCase()
{
    QString error;
    certs_ = upd::test::TestCertificates::make(&error);
    QVERIFY2(!certs_.server.isNull(), qPrintable(error));
    server_ = std::make_unique<HttpsServer>(certs_.server, certs_.serverKey);
    maker_ = upd::signing::generate();
}

void SaklavanUpdateTest::cleanupTestCase()
{
    server_.reset();
}

void SaklavanUpdateTest::updatesItselfWithoutAskingAfterShowing()
{
    const QUrl address = upd::test::publish(*server_, maker_, QStringLiteral("saklavan"), QStringLiteral("99.0.0.0"),
                                            {{QStringLiteral("saklavan"), program_}}, QStringLiteral("/s-iyi"));
    Folder f(address);
    const QByteArray data = readFile(f.folder.dataFile());
    sk::test::TestServices services;
    sk::Tfrmyedek window(f.folder.folder(), services.services());
    trust(window.selfUpdate());
    // Counted after publishing and before show(), so that a request made inside show() itself
    // would upset the comparison below.
    const int asked = static_cast<int>(server_->requests().size());
    window.show();
    // The window is up before the server is asked.
    QCOMPARE(server_->requests().size(), asked);
    auto* note = window.findChild<QLabel*>(QStringLiteral("lbl_guncelleme"));
    // The wait runs the event loop, which the update needs to get going once show() has returned.
    QTRY_VERIFY_WITH_TIMEOUT(note->isVisible(), 10000);
    QCOMPARE(note->text(), QStringLiteral("Yeni sürüm (99.0.0.0) yüklendi; programın bir sonraki açılışında çalışır."));
    QCOMPARE(readFile(f.file(QStringLiteral("saklavan"))), program_);
    QVERIFY(QFileInfo(f.file(QStringLiteral("saklavan"))).isExecutable());
    QCOMPARE(readFile(f.file(QStringLiteral("saklavan.eski"))), QByteArray("eski saklavan"));
    QCOMPARE(readFile(f.folder.dataFile()), data);
    QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(QLatin1Char('\n'))));
}

// An empty note means the label must stay hidden: having no address or nothing newer is no
// failure. The server column picks the set-up made in the test function.
void SaklavanUpdateTest::failuresAreAShortNoteNeverABox_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("note");
    QTest::newRow("no address set") << "none" << QString();
    QTest::newRow("no newer version") << "same" << QString();
    QTest::newRow("signature does not verify") << "unsigned"
                                               << "Güncelleme yapılamadı: Güncelleme bilgisinin imzası doğrulanamadı; "
                                                  "hiçbir dosya yüklenmedi.";
    QTest::newRow("server gone") << "gone"
                                 << "Güncelleme yapılamadı: Sunucuya bağlanılamadı.";
}

void SaklavanUpdateTest::failuresAreAShortNoteNeverABox()
{
    QFETCH(QString, server);
    QFETCH(QString, note);
    QUrl address;
    if (server == QLatin1String("same") || server == QLatin1String("unsigned")) {
        const QString dir = QStringLiteral("/s-") + server;
        address = upd::test::publish(*server_, maker_, QStringLiteral("saklavan"),
                                     server == QLatin1String("same") ? upd::Version::current().toString()
                                                                     : QStringLiteral("99.0.0.0"),
                                     {{QStringLiteral("saklavan"), program_}}, dir);
        if (server == QLatin1String("unsigned")) server_->set(dir + QStringLiteral("/saklavan.json.sig"), "yok");
    } else if (server == QLatin1String("gone")) {
        // A port nobody listens on.
        QTcpServer closed;
        // The system picks a free port. It is read while the socket still listens, since
        // serverPort() gives 0 afterwards; the socket closes at the end of this block, before the
        // window tries to connect.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        address = QUrl(QStringLiteral("https://127.0.0.1:%1/saklavan.json").arg(closed.serverPort()));
    }
    Folder f(address);
    const auto before = snapshot(f.folder.path());
    sk::test::TestServices services;
    sk::Tfrmyedek window(f.folder.folder(), services.services());
    trust(window.selfUpdate());
    window.show();
    auto* label = window.findChild<QLabel*>(QStringLiteral("lbl_guncelleme"));
    QTRY_VERIFY_WITH_TIMEOUT(window.selfUpdate().state() == sk::SelfUpdate::State::Idle && label->text() == note,
                             10000);
    QCOMPARE(label->isVisible(), !note.isEmpty());
    QCOMPARE(snapshot(f.folder.path()), before);
    QVERIFY2(services.problems().isEmpty(), qPrintable(services.problems().join(QLatin1Char('\n'))));
    // Nothing to log when no address is set.
    if (server == QLatin1String("none")) QVERIFY(!QFile::exists(f.file(QLatin1String(upd::Updater::LogName))));
}

// Works on SelfUpdate without a window, so the test itself decides what the question whether a
// copy is running gets as its answer.
void SaklavanUpdateTest::neverSwapsWhileACopyRuns()
{
    const QUrl address = upd::test::publish(*server_, maker_, QStringLiteral("saklavan"), QStringLiteral("99.0.0.0"),
                                            {{QStringLiteral("saklavan"), program_}}, QStringLiteral("/s-mesgul"));
    Folder f(address);
    const auto before = snapshot(f.folder.path());
    sk::SelfUpdate update(f.folder.folder());
    trust(update);

    // A copy already running: nothing is even asked.
    const int asked = static_cast<int>(server_->requests().size());
    QCOMPARE(update.run([] { return true; }).problem, upd::Problem::Cancelled);
    QCOMPARE(update.state(), sk::SelfUpdate::State::Postponed);
    QCOMPARE(server_->requests().size(), asked);

    // A copy started while the files came down: they are dropped, the old program stays.
    bool copying = false;
    // The first question gets false and lets the update start; the flag is then set, so the second
    // gets true and the update is given up. A fixed answer could not reach this point, because
    // true stops the run before any request.
    QCOMPARE(update.run([&] {
                       const bool was = copying;
                       copying = true; // from the second question on, a copy runs
                       return was;
                   }).problem,
             upd::Problem::Cancelled);
    QCOMPARE(update.state(), sk::SelfUpdate::State::Postponed);
    QCOMPARE(snapshot(f.folder.path()), before);

    // Once the copy has ended, the update goes through.
    QVERIFY(update.run([] { return false; }).ok());
    QCOMPARE(update.state(), sk::SelfUpdate::State::Idle);
    QCOMPARE(readFile(f.file(QStringLiteral("saklavan"))), program_);
}

QTEST_MAIN(SaklavanUpdateTest)
#include "tst_saklavan.moc"
