// The "Sunucu" page of the settings window: the server's details kept owner-only on the side
// the installation works on, the password never shown nor written anywhere but karvola.ini,
// wrong details refused in Turkish, and against the test server "Bağlantıyı Dene" and the
// moves of the books both ways from the running program.
#include "SettingsFixture.h"
#include "base/db/Database.h"
#include "base/install/BooksMove.h"
#include "base/install/InstallSettings.h"
#include "base/log/ProgramLog.h"
#include "core/windows/Tfrmayarlar.h"
#include "support/Driver.h"
#include "support/TestServer.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace kv;
using kv::test::Driver;
using kv::test::SettingsFixture;

namespace {

// Drives the server page of the settings window through its widgets and judges it by the messages
// shown, the settings file and the restarts asked for. A Page opens the window on a
// SettingsFixture; a test fills the boxes, tells the fake platform which message to expect,
// clicks, and then reads problems() and loads InstallSettings anew from the folder. The
// expectation has to come before the click, because the message is answered while the click is
// handled. The last two tests also move real books between the data file and the test server.
const QString title = QStringLiteral("Veri Sunucusu");
const QString trialTitle = QStringLiteral("Bağlantı Denemesi");
const QString restartText = QStringLiteral("\n\nKarvola şimdi kapanıp yeniden açılacak.");
// An unusual text, so that finding it in a file or a message can only mean that the password got
// there.
const QString secret = QStringLiteral("Gizli-Parola-7q");

// A file that cannot be opened gives an empty digest, while an existing empty file gives a full
// SHA-256. Comparing before and after therefore also notices a settings file that was created in
// between.
QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The settings window of a program folder turned to its server page.
struct Page {
    // The order of the members matters: they are initialised as declared, so app must stand before
    // w, which is built on it, and w before d. The fixture and the context are only referred to
    // and must outlive the page.
    SettingsFixture& f;
    AppContext& app;
    int restarts = 0;
    Tfrmayarlar w {app};
    Driver d {w};

    explicit Page(SettingsFixture& fixture) : Page(fixture, fixture.app) { }
    // Takes a context other than the fixture's own, for a program that runs on the server instead
    // of on the fixture's file.
    Page(SettingsFixture& fixture, AppContext& context) : f(fixture), app(context)
    {
        // Counts the restart instead of ending the test process. The lambda holds this, so a Page
        // must stay where it was built.
        w.setRestart([this] { ++restarts; });
        reopen();
    }
    // Shown as the main window shows it, then turned to the server page.
    void reopen()
    {
        // show() does nothing on a window that is already visible, so it is hidden first; the page
        // then gets a real show and fills its boxes from the stored settings again.
        w.hide();
        w.show();
        d.find<QTabWidget>(QStringLiteral("pgc_ayarlar"))->setCurrentWidget(d.find(QStringLiteral("tab_sunucu")));
    }
    QLineEdit* box(const char* name) const { return d.find<QLineEdit>(QLatin1String(name)); }
    // Clears first so that the new text does not join the old one. An empty text thus leaves the
    // box empty, which the tests use to take a value away.
    void set(const char* name, const QString& text) const
    {
        box(name)->clear();
        d.type(QLatin1String(name), text);
    }
    // Fills five boxes and leaves the TLS list and the certificate as the page shows them.
    void enter(const db::ServerAddress& a) const
    {
        set("edt_sunucuadres", a.host);
        set("edt_sunucuport", QString::number(a.port));
        set("edt_sunucuveritabani", a.database);
        set("edt_sunucukullanici", a.user);
        set("edt_sunucuparola", a.password);
    }
    // Asks whether the button would be seen if the window were, so the answer does not depend on
    // the window being open. A page of another tab counts as hidden, which is why reopen() turns
    // to the server page.
    bool shows(const char* button) const { return d.find<QPushButton>(QLatin1String(button))->isVisibleTo(&w); }
    QString side() const { return d.find<QLabel>(QStringLiteral("lbl_sunucudurum"))->text(); }
    QString settingsFile() const { return f.folder.file(QString::fromLatin1(InstallSettings::FileName)); }
    // Empty when all went as expected; otherwise the text goes into the failure message of
    // QVERIFY2.
    QString problems() const { return f.fake.problems().join(QLatin1Char('\n')); }
};

// The port differs from the 5432 the page offers by itself, so finding 6543 in the file proves
// that the typed one was kept. TLS and certificate stay at the defaults of the type, and the tests
// compare them too, as they compare whole addresses.
db::ServerAddress workshopServer()
{
    db::ServerAddress a;
    a.host = QStringLiteral("192.168.1.10");
    a.port = 6543;
    a.database = QStringLiteral("karvola");
    a.user = QStringLiteral("karvola");
    a.password = secret;
    return a;
}

// Every file of the folder but the settings, as text: where a password must never land.
QString everythingButTheSettings(const QString& folder)
{
    QString all;
    // Hidden files and subfolders are searched as well, since a password could land in either.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).fileName() == QLatin1String(InstallSettings::FileName)) continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
    }
    return all;
}

bool serverMissing()
{
    return !kv::test::testServer();
}

// The name is bound as :a and not put into the SQL. The same statement serves the data file and
// the server.
void addCustomer(db::Database& db, const QString& name)
{
    db.exec(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES (:a)"), {{QStringLiteral("a"), name}});
}

} // namespace

// A test that needs the test server skips without one, unless the run asks for it.
#define NEED_TEST_SERVER()                                                                                             \
    do {                                                                                                               \
        if (serverMissing()) {                                                                                         \
            if (!qEnvironmentVariableIsEmpty("KARVOLA_REQUIRE_PG")) QFAIL("the test command started no server");       \
            QSKIP("no test server (KARVOLA_TEST_PGHOST is not set)");                                                  \
        }                                                                                                              \
    } while (false)

class ServerPageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test, also after one that a failed check ended early, so the program log
    // does not stay pointed at the folder of a finished test.
    void cleanup() { programlog::setFolder(QString()); }
    void detailsAreKeptOwnerOnlyAndThePasswordNeverShown();
    void wrongDetailsAreRefusedAndTheFileStays_data();
    void wrongDetailsAreRefusedAndTheFileStays();
    void aSaveOnTheServerSideKeepsTheServer();
    void theMoveIsAskedWithNoAsDefault();
    void tlsHasNoPartForASocketFolder();
    void theKeysWalkThePageInOrder();
    void tryAndMoveToTheTestServer();
    void moveBackFromTheRunningProgram();
};

void ServerPageTest::detailsAreKeptOwnerOnlyAndThePasswordNeverShown()
{
    SettingsFixture f;
    // Puts the log into the folder that everythingButTheSettings() reads, so that a password
    // written to the log would be found.
    programlog::setFolder(f.folder.path());
    Page p(f);
    QVERIFY(p.shows("btn_sunucuyatasi"));
    QVERIFY(!p.shows("btn_dosyayaal"));
    QVERIFY2(p.side().contains(QStringLiteral("veri dosyasıyla")), qPrintable(p.side()));
    // With no server stored, the page still offers a port and the strictest TLS mode.
    QCOMPARE(p.box("edt_sunucuport")->text(), QStringLiteral("5432"));
    QCOMPARE(p.d.find<QComboBox>(QStringLiteral("cmbox_sunucutls"))->currentText(), QStringLiteral("verify-full"));

    p.enter(workshopServer());
    QLineEdit* password = p.box("edt_sunucuparola");
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QVERIFY(!password->displayText().contains(secret));
    // Nobody answers there: the trial says so without the password.
    p.set("edt_sunucuadres", QStringLiteral("127.0.0.1"));
    p.set("edt_sunucuport", QStringLiteral("1"));
    // Only the first line is fixed; the pattern asks for at least one more character after it, as
    // the reason comes from the connection attempt and its wording can vary.
    f.fake.messages.expectMatching(QStringLiteral("Bağlantı kurulamadı\\.\n.+"), trialTitle, MsgIcon::Error);
    p.d.click(QStringLiteral("btn_baglantiyidene"));
    // The address of the trial is taken back before saving, because the whole stored address is
    // compared with workshopServer() below.
    p.set("edt_sunucuadres", QStringLiteral("192.168.1.10"));
    p.set("edt_sunucuport", QStringLiteral("6543"));
    p.d.click(QStringLiteral("btn_sunucutamam"));
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
    QVERIFY(!p.w.isVisible());

    // Kept for the file side: the installation still works on its file.
    const InstallSettings kept = InstallSettings::load(f.folder.path());
    QVERIFY(!kept.onServer());
    QCOMPARE(kept.serverNotInUse(), workshopServer());
    // Qt reports the rights of the current user next to those of the owner. For a file of mode
    // 0600 opened by its owner that is four flags; with the two user flags masked out, exactly the
    // owner's read and write must be left, and any right for the group or others fails the check.
    QCOMPARE(QFile::permissions(p.settingsFile()) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    for (const auto& m : f.fake.messages.shown()) QVERIFY(!m.text.contains(secret));
    QVERIFY(!everythingButTheSettings(f.folder.path()).contains(secret));

    // Shown again, the password box is empty, and left empty keeps the stored password.
    p.reopen();
    QVERIFY(password->text().isEmpty());
    QCOMPARE(p.box("edt_sunucuadres")->text(), QStringLiteral("192.168.1.10"));
    // Only the user is typed anew. The expected address still carries the password, which must
    // have come from the file.
    p.set("edt_sunucukullanici", QStringLiteral("usta"));
    p.d.click(QStringLiteral("btn_sunucutamam"));
    db::ServerAddress expected = workshopServer();
    expected.user = QStringLiteral("usta");
    QCOMPARE(InstallSettings::load(f.folder.path()).serverNotInUse(), expected);

    // On the file side an empty address forgets the server, its password with it.
    p.reopen();
    p.set("edt_sunucuadres", QString());
    p.d.click(QStringLiteral("btn_sunucutamam"));
    QVERIFY(!InstallSettings::load(f.folder.path()).serverNotInUse().isSet());
    // Read as raw text, because loading the settings would not show a password left behind in a
    // line that is no longer used.
    QFile ini(p.settingsFile());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!QString::fromUtf8(ini.readAll()).contains(secret));
    QCOMPARE(p.restarts, 0);
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
}

// The first column is the object name of the box, which serves both to fill it and to check where
// the focus went. An empty address has no row: on the file side saving it is allowed and forgets
// the server.
void ServerPageTest::wrongDetailsAreRefusedAndTheFileStays_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    const QString portText = QStringLiteral("Port 1 ile 65535 arasında bir sayı olmalıdır.");
    QTest::newRow("port 0") << "edt_sunucuport"
                            << "0" << portText;
    QTest::newRow("port past the last") << "edt_sunucuport"
                                        << "70000" << portText;
    QTest::newRow("port in letters") << "edt_sunucuport"
                                     << "abc" << portText;
    QTest::newRow("no port") << "edt_sunucuport"
                             << "" << portText;
    QTest::newRow("no database") << "edt_sunucuveritabani"
                                 << ""
                                 << "Sunucudaki veritabanının adını yazınız.";
    QTest::newRow("no user") << "edt_sunucukullanici"
                             << ""
                             << "Sunucudaki kullanıcının adını yazınız.";
    QTest::newRow("missing certificate") << "edt_sunucusertifika"
                                         << "/yok/ca.crt"
                                         << "Sertifika dosyası \"/yok/ca.crt\" bulunamadı.";
}

void ServerPageTest::wrongDetailsAreRefusedAndTheFileStays()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, text);
    SettingsFixture f;
    Page p(f);
    const QByteArray before = digest(p.settingsFile());
    p.enter(workshopServer());
    p.set(qPrintable(box), value);
    // All three buttons must refuse the same details. A refusal leaves the window open with its
    // texts, so the next button can be clicked without filling the boxes again.
    for (const char* button : {"btn_sunucutamam", "btn_baglantiyidene", "btn_sunucuyatasi"}) {
        // The trial has a title of its own. The QByteArray makes this a comparison of text; two
        // char pointers would be compared by address.
        f.fake.messages.expect(text, button == QByteArray("btn_baglantiyidene") ? trialTitle : title, MsgIcon::Warning);
        p.d.click(QLatin1String(button));
        QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
        // After the message the focus must be in the box at fault.
        QCOMPARE(p.w.focusWidget()->objectName(), box);
    }
    QVERIFY(p.w.isVisible());
    QCOMPARE(digest(p.settingsFile()), before);
}

void ServerPageTest::aSaveOnTheServerSideKeepsTheServer()
{
    SettingsFixture f;
    // Stored as the server in use, by the last argument, before the page is built, as the page
    // shows the side it finds when it opens.
    QVERIFY(InstallSettings::storeServer(f.folder.file(QStringLiteral("karvola.ini")), workshopServer(), true));
    Page p(f);
    QVERIFY(p.shows("btn_dosyayaal"));
    QVERIFY(!p.shows("btn_sunucuyatasi"));
    QVERIFY2(p.side().contains(QStringLiteral("\"192.168.1.10\" sunucusundaki \"karvola\"")), qPrintable(p.side()));
    QVERIFY(p.box("edt_sunucuparola")->text().isEmpty());

    // The server side needs an address: only a move goes back to the file.
    p.set("edt_sunucuadres", QString());
    f.fake.messages.expect(QStringLiteral("Sunucunun adresini yazınız."), title, MsgIcon::Warning);
    p.d.click(QStringLiteral("btn_sunucutamam"));
    QVERIFY(InstallSettings::load(f.folder.path()).onServer());

    // The password box is left alone here, so the secret checked at the end must have been carried
    // over from the stored server.
    p.set("edt_sunucuadres", QStringLiteral("sunucu.atolye"));
    p.set("edt_sunucuport", QStringLiteral("5433"));
    p.d.click(QStringLiteral("btn_sunucutamam"));
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
    const InstallSettings kept = InstallSettings::load(f.folder.path());
    QVERIFY(kept.onServer());
    QCOMPARE(kept.server().host, QStringLiteral("sunucu.atolye"));
    QCOMPARE(kept.server().port, 5433);
    QCOMPARE(kept.server().password, secret);
}

void ServerPageTest::theMoveIsAskedWithNoAsDefault()
{
    SettingsFixture f;
    Page p(f);
    p.enter(workshopServer());
    const QByteArray before = digest(p.settingsFile());
    const QString question = QStringLiteral("Bu bilgisayardaki veriler \"192.168.1.10\" sunucusundaki \"karvola\" "
                                            "veritabanına taşınacak. Program bundan sonra sunucudaki verilerle "
                                            "çalışacak ve taşıma bitince kapanıp yeniden açılacak. Veri dosyası "
                                            "olduğu gibi kalır.\n\nOnaylıyor musunuz?");
    // The last argument is the answer the fake gives. After a No nothing may have happened: the
    // file is the same and no restart was asked for.
    f.fake.messages.expect(question, title, MsgIcon::Warning, MsgAnswer::No);
    p.d.click(QStringLiteral("btn_sunucuyatasi"));
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
    // A list with one entry proves two things: No was the default, and the question was asked
    // once.
    QCOMPARE(f.fake.messages.defaultsOf(question), QList<MsgAnswer> {MsgAnswer::No});
    QCOMPARE(digest(p.settingsFile()), before);
    QCOMPARE(p.restarts, 0);
}

void ServerPageTest::tlsHasNoPartForASocketFolder()
{
    SettingsFixture f;
    Page p(f);
    auto* tls = p.d.find<QComboBox>(QStringLiteral("cmbox_sunucutls"));
    // The list follows the address as it is typed, in both directions and without a save.
    p.set("edt_sunucuadres", QStringLiteral("/var/run/postgresql"));
    QVERIFY(!tls->isEnabled());
    p.set("edt_sunucuadres", QStringLiteral("192.168.1.10"));
    QVERIFY(tls->isEnabled());
}

void ServerPageTest::theKeysWalkThePageInOrder()
{
    SettingsFixture f;
    Page p(f);
    // Key presses go by the focus, and a widget has the keyboard focus only in the active window.
    QApplication::setActiveWindow(&p.w);
    // Typing nothing puts the focus into the first box, where the walk starts.
    p.d.type(QStringLiteral("edt_sunucuadres"), QString());
    // Enter moves on through the boxes, as in every entry window; Tab goes on to the buttons.
    QStringList walked {p.d.focusedName()};
    // Six Enters lead from the address to the certificate and five Tabs through the buttons; with
    // the starting box that makes the twelve names below.
    for (int i = 0; i < 6; ++i) {
        p.d.press(Qt::Key_Return);
        walked << p.d.focusedName();
    }
    for (int i = 0; i < 5; ++i) {
        p.d.press(Qt::Key_Tab);
        walked << p.d.focusedName();
    }
    QCOMPARE(walked, (QStringList {"edt_sunucuadres", "edt_sunucuport", "edt_sunucuveritabani", "edt_sunucukullanici",
                                   "edt_sunucuparola", "cmbox_sunucutls", "edt_sunucusertifika", "btn_sertifikasec",
                                   "btn_baglantiyidene", "btn_sunucuyatasi", "btn_sunucutamam", "btn_sunucuiptal"}));
    // Space on the focused "İptal" closes the window without a word.
    p.d.press(Qt::Key_Space);
    QVERIFY(!p.w.isVisible());
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
}

void ServerPageTest::tryAndMoveToTheTestServer()
{
    // A macro, because QSKIP and QFAIL return from the function they stand in. It comes first so
    // that nothing is set up for a test that is skipped.
    NEED_TEST_SERVER();
    SettingsFixture f;
    programlog::setFolder(f.folder.path());
    // Letters outside ASCII, so that a move that damaged the encoding would show when the name is
    // read back from the server.
    addCustomer(*f.db, QStringLiteral("ŞÜKRÜ ÇAĞLAR"));
    const db::ServerAddress server = kv::test::emptyServerDatabase();
    Page p(f);
    p.enter(server);
    f.fake.messages.expect(
            QStringLiteral("Bağlantı kuruldu. \"%1\" veritabanı boş: veriler oraya taşınabilir.").arg(server.database),
            trialTitle, MsgIcon::Information);
    p.d.click(QStringLiteral("btn_baglantiyidene"));
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));

    // A wrong password is told, and is written nowhere.
    const QString wrong = QStringLiteral("yanlis-parola-91");
    p.set("edt_sunucuparola", wrong);
    f.fake.messages.expectMatching(QStringLiteral("Bağlantı kurulamadı\\.\n.+"), trialTitle, MsgIcon::Error);
    p.d.click(QStringLiteral("btn_baglantiyidene"));
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
    // The message of the trial just made is the last one shown.
    QVERIFY(!f.fake.messages.shown().back().text.contains(wrong));
    QVERIFY(!everythingButTheSettings(f.folder.path()).contains(wrong));
    QVERIFY(!everythingButTheSettings(f.folder.path()).contains(server.password));

    p.set("edt_sunucuparola", server.password);
    // Two messages are prepared for one click, in the order they appear: the question, answered
    // with Yes, and then the result.
    f.fake.messages.expect(QStringLiteral("Bu bilgisayardaki veriler \"%1\" sunucusundaki \"%2\" veritabanına "
                                          "taşınacak. Program bundan sonra sunucudaki verilerle çalışacak ve taşıma "
                                          "bitince kapanıp yeniden açılacak. Veri dosyası olduğu gibi kalır.\n\n"
                                          "Onaylıyor musunuz?")
                                   .arg(server.host, server.database),
                           title, MsgIcon::Warning, MsgAnswer::Yes);
    f.fake.messages.expect(QStringLiteral("Veriler sunucuya taşındı. Program bundan sonra \"%1\" sunucusundaki "
                                          "verilerle çalışacak; veri dosyası olduğu gibi duruyor.")
                                           .arg(server.host) +
                                   restartText,
                           title, MsgIcon::Information);
    p.d.click(QStringLiteral("btn_sunucuyatasi"));
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
    QCOMPARE(p.restarts, 1);
    QVERIFY(!p.w.isVisible());
    const InstallSettings kept = InstallSettings::load(f.folder.path());
    QVERIFY(kept.onServer());
    db::ServerAddress expected = server;
    expected.tls = QStringLiteral("verify-full"); // not used on a socket; kept as chosen
    QCOMPARE(kept.server(), expected);
    {
        // Connects with the address as loaded from the file, which proves that the stored details,
        // the password among them, are enough to reach the books. The block ends this connection
        // before the page is used again.
        auto onServer = db::Database::connect(kept.server());
        QCOMPARE(onServer->scalar(QStringLiteral("SELECT Adi FROM tblmusteri")).toString(),
                 QStringLiteral("ŞÜKRÜ ÇAĞLAR"));
    }

    // The page now tells the server side, and the trial finds the books there.
    p.reopen();
    QVERIFY(p.shows("btn_dosyayaal"));
    // The one customer is the one added to the file before the move.
    f.fake.messages.expect(QStringLiteral("Bağlantı kuruldu. \"%1\" veritabanında Karvola verileri var (1 müşteri).")
                                   .arg(server.database),
                           trialTitle, MsgIcon::Information);
    p.d.click(QStringLiteral("btn_baglantiyidene"));
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
}

void ServerPageTest::moveBackFromTheRunningProgram()
{
    NEED_TEST_SERVER();
    SettingsFixture f;
    addCustomer(*f.db, QStringLiteral("İLK MÜŞTERİ"));
    const db::ServerAddress server = kv::test::emptyServerDatabase();
    // The books are brought to the server directly, without the page, as only the way back is
    // tested here.
    const BooksMove::Outcome there = BooksMove(f.folder.path()).toServer(server);
    QVERIFY2(there.done, qPrintable(there.message));
    // Lets go of the data file, which the move back will set aside and replace.
    f.db.reset();

    // The program runs on the server and writes there before the books go back.
    auto running = db::Database::connect(server);
    // Exists only on the server, so finding it in the new file proves that the books came from
    // there and not from the old file.
    addCustomer(*running, QStringLiteral("SUNUCUDA EKLENEN"));
    // A context on the server connection, since the fixture's own database has been given up. It
    // refers to the connection, so it is declared after it.
    AppContext app(f.folder.path(), *running, f.fake.platform());
    Page p(f, app);
    QVERIFY(p.shows("btn_dosyayaal"));
    const QString question = QStringLiteral("Sunucudaki veriler bu bilgisayarda yeni bir veri dosyasına (Veri.mdb) "
                                            "alınacak; şimdiki veri dosyası \"Veri.mdb.onceki\" adıyla saklanır. "
                                            "Program bundan sonra veri dosyasıyla çalışacak ve kapanıp yeniden "
                                            "açılacak. Sunucudaki veriler olduğu gibi kalır.\n\nOnaylıyor musunuz?");

    // Another seat on the same books stops the move, and is named.
    {
        // Stays connected until the end of the block, so it is there while the button is clicked.
        auto otherSeat = db::Database::connect(server);
        f.fake.messages.expect(question, title, MsgIcon::Warning, MsgAnswer::Yes);
        f.fake.messages.expectMatching(QStringLiteral("Veri sunucusuna bağlı başka Karvola bilgisayarları var: .+"),
                                       title, MsgIcon::Error);
        p.d.click(QStringLiteral("btn_dosyayaal"));
        QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
        QVERIFY(InstallSettings::load(f.folder.path()).onServer());
        QCOMPARE(p.restarts, 0);
    }
    // The server may list a closed connection for a moment longer. Without waiting until it is
    // gone, the second try could be stopped by the seat of the first.
    QTRY_VERIFY_WITH_TIMEOUT(running->otherSeats().isEmpty(), 10000);

    // The running program's own connection is no other seat.
    f.fake.messages.expect(question, title, MsgIcon::Warning, MsgAnswer::Yes);
    f.fake.messages.expect(QStringLiteral("Veriler sunucudan \"Veri.mdb\" dosyasına alındı. Program bundan sonra "
                                          "veri dosyasıyla çalışacak; sunucudaki veriler olduğu gibi duruyor.") +
                                   restartText,
                           title, MsgIcon::Information);
    p.d.click(QStringLiteral("btn_dosyayaal"));
    QVERIFY2(p.problems().isEmpty(), qPrintable(p.problems()));
    QCOMPARE(p.restarts, 1);
    QVERIFY(!InstallSettings::load(f.folder.path()).onServer());
    // The data file from before the move must be kept under its other name.
    QVERIFY(QFile::exists(f.folder.file(QString::fromLatin1(BooksMove::EarlierFileName))));
    auto file = f.folder.open();
    // Two customers: the one moved to the server and the one added there. Only the second begins
    // with SUNUCU, so the next query finds a single name.
    QCOMPARE(file->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt(), 2);
    QCOMPARE(file->scalar(QStringLiteral("SELECT Adi FROM tblmusteri WHERE Adi LIKE 'SUNUCU%'")).toString(),
             QStringLiteral("SUNUCUDA EKLENEN"));
}

QTEST_MAIN(ServerPageTest)
#include "tst_serverpage.moc"
