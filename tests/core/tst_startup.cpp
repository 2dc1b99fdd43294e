/*
 * Runs the program's start sequence against a data file in a test folder, with the message box and
 * clock faked. A test arranges the file on disk first, because connect() is what finds and opens
 * it. Only after connect() returns true do the tests use database() or call prepare(), which
 * upgrades the file, makes the kept sums and sets the currency, and then handOver(), which picks
 * the first window from tbluser. RunFormats holds the currency symbol for the whole process, so
 * that is the one piece of state shared between tests.
 */
#include "SchemaFixtures.h"
#include "base/db/KeptSums.h"
#include "base/format/RunFormats.h"
#include "base/schema/Schema.h"
#include "base/schema/Upgrade.h"
#include "core/startup/Startup.h"
#include "core/startup/Tfrmsplash.h"
#include "support/FakePlatform.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QSettings>
#include <QTest>

using namespace kv;
using kv::test::FakePlatform;
using kv::test::TestFolder;

namespace {

// Records the hand-over, and what the data file said when each window came up.
class RecordingHandover : public StartupHandover {
public:
    QStringList calls;
    // Optional hook that lets a test change the data file while the main window is being shown.
    // Left empty, showMain() only records its call.
    std::function<void()> onMain;
    void showLogin() override { calls << QStringLiteral("login"); }
    void showMain() override
    {
        // Recorded before the hook runs, so the order in calls is the order in which the windows
        // were asked for.
        calls << QStringLiteral("main");
        if (onMain) onMain();
    }
    void showFirstUse() override { calls << QStringLiteral("first-use"); }
};

// Writes one column of tbluser before the program starts. The column name is put into the SQL text
// because a name can't be bound as a parameter, while the value is bound, so an invalid QVariant
// stores NULL. There is no WHERE, so it applies to whatever rows the table has.
void setUser(const TestFolder& folder, const QString& column, const QVariant& value)
{
    auto d = folder.open();
    d->exec(QStringLiteral("Update tbluser Set %1 = :v").arg(column), {{QStringLiteral("v"), value}});
}

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data supplies the rows
// for the slot of the same name, which then runs once per row.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test function and again before each data row. Without this
    // reset, the "$" set by one currency row would still be in force for the next test.
    void init() { RunFormats::setCurrencySymbol(RunFormats::regionalCurrencySymbol()); }
    void missingDataFileEndsTheProgram();
    void unreadableDataFileEndsTheProgramUntouched();
    void interruptedRestoreOffersItsSafetyCopy_data();
    void interruptedRestoreOffersItsSafetyCopy();
    void passwordComesFromInstallationSettings();
    void upgradesAnOldFile();
    void keptSumsAreMadeOnceAtTheStartWithTheDisplayKeptAlive();
    void failedUpgradeIsShownAndStartupGoesOn();
    void currencyOfTheRun_data();
    void currencyOfTheRun();
    void handOver_data();
    void handOver();
    void firstUseIsReadAfterTheMainWindow();
    void splashFadesThenPausesThenHandsOver();
};

void StartupTest::missingDataFileEndsTheProgram()
{
    TestFolder folder(false);
    FakePlatform fake;
    fake.messages.expect(QStringLiteral("Program çalışması için gerekli olan \"Veri.mdb\" adındaki veritabanı "
                                        "bulunamadı\nProgram kapanacaktır."),
                         QStringLiteral("Önemli uyarı"), MsgIcon::Information);
    // The folder was made without a data file, and the expected message is registered before
    // connect() can show it.
    Startup startup(folder.path(), fake.platform());
    QVERIFY(!startup.connect());
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    QVERIFY(!QFile::exists(folder.dataFile())); // never creates one
}

// The two columns vary independently of the file's content: pending decides the wording after
// "Hayır", and answer decides whether connect() succeeds. The short wording is covered by the
// first row, the long one by the other two.
void StartupTest::interruptedRestoreOffersItsSafetyCopy_data()
{
    QTest::addColumn<bool>("pending"); // the restore's own copy was ready too
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("safety copy taken") << false << MsgAnswer::Yes;
    QTest::newRow("safety copy taken, restore waiting") << true << MsgAnswer::Yes;
    QTest::newRow("refused: the program ends") << true << MsgAnswer::No;
}

void StartupTest::interruptedRestoreOffersItsSafetyCopy()
{
    // A restore of an earlier version killed between its two renames: the data file is gone,
    // its safety copy and the complete restore are beside it.
    QFETCH(bool, pending);
    QFETCH(MsgAnswer, answer);
    TestFolder folder;
    // A marker value written before the rename. Finding it again after connect() shows that the
    // opened database holds the old content and is not a new, empty one.
    setUser(folder, QStringLiteral("User"), QStringLiteral("GÜVENLİK"));
    const QString safety = folder.file(QStringLiteral("16.12.2026_veri.mdb"));
    QVERIFY(QFile::rename(folder.dataFile(), safety));
    // SQLite ties a rollback journal to its database by file name, so one left here would be
    // matched with whatever file next takes the data file's name. The result is not checked
    // because there may be no journal.
    QFile::remove(folder.dataFile() + QStringLiteral("-journal"));
    if (pending) QVERIFY(QFile::copy(safety, folder.file(QStringLiteral(".Veri.mdb.geriyukleme"))));
    QFile safetyFile(safety);
    QVERIFY(safetyFile.open(QIODevice::ReadOnly));
    // Taken before Startup runs, as the reference for the byte comparison at the end. The file is
    // closed afterwards because an open QFile can't be opened again.
    const QByteArray safetyBytes = safetyFile.readAll();
    safetyFile.close();

    const QString no = pending ? QStringLiteral("Hayır: Program kapanır. Yarıda kalan geri yüklemeyi tamamlamak için "
                                                "\"Yedekle & Geri Yükle\" programını (saklavan) açın.")
                               : QStringLiteral("Hayır: Program kapanır.");
    FakePlatform fake;
    fake.messages.expect(QStringLiteral("Program çalışması için gerekli olan \"Veri.mdb\" adındaki veritabanı "
                                        "bulunamadı.\nBir geri yükleme yarıda kalmış olabilir: geri yüklemeden önceki "
                                        "veritabanı \"16.12.2026_veri.mdb\" adıyla program klasöründe duruyor.\n\n"
                                        "Bu güvenlik kopyası \"Veri.mdb\" olarak geri konulsun mu?\n"
                                        "Evet: Güvenlik kopyasıyla devam edilir; kopyanın kendisi de saklanır.\n") +
                                 no,
                         QStringLiteral("Önemli uyarı"), MsgIcon::Warning, answer);
    Startup startup(folder.path(), fake.platform());
    // "Yes" puts a data file back and connects; "No" makes connect() return false and leaves the
    // data file absent.
    QCOMPARE(startup.connect(), answer == MsgAnswer::Yes);
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    QCOMPARE(QFile::exists(folder.dataFile()), answer == MsgAnswer::Yes);
    if (answer == MsgAnswer::Yes) {
        QCOMPARE(startup.database().scalar(QStringLiteral("Select User From tbluser")).toString(),
                 QStringLiteral("GÜVENLİK"));
        // The safety copy stays as it was, whatever the run writes.
        startup.database().exec(QStringLiteral("Update tbluser Set User = 'SONRA'"));
    }
    // Opening fails if the safety copy was renamed into place instead of copied. The comparison
    // fails if the update above reached it.
    QVERIFY(safetyFile.open(QIODevice::ReadOnly));
    QCOMPARE(safetyFile.readAll(), safetyBytes);
    // The waiting restore is neither used up nor deleted, whichever answer was given. Its content
    // equals the safety copy here, so its continued presence is what shows that it wasn't the file
    // moved into place.
    QCOMPARE(QFile::exists(folder.file(QStringLiteral(".Veri.mdb.geriyukleme"))), pending);
}

void StartupTest::unreadableDataFileEndsTheProgramUntouched()
{
    TestFolder folder(false);
    QFile junk(folder.dataFile());
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // 8192 equal bytes, which can't be read as a database. The same array is compared with the
    // file afterwards, so a failed open that rewrote or truncated the file would be noticed.
    const QByteArray content(8192, '\x5a');
    junk.write(content);
    junk.close();
    FakePlatform fake;
    fake.messages.expect(QStringLiteral("\"Veri.mdb\" veritabanı açılamadı. Veritabanı parolası yanlış ya da "
                                        "dosya bozuk olabilir.\nDosyaya dokunulmadı. Program kapanacaktır."),
                         QStringLiteral("Önemli uyarı"), MsgIcon::Error);
    Startup startup(folder.path(), fake.platform());
    QVERIFY(!startup.connect());
    QVERIFY2(fake.problems().isEmpty(), qPrintable(fake.problems().join('\n')));
    QVERIFY(junk.open(QIODevice::ReadOnly));
    QCOMPARE(junk.readAll(), content);
}

void StartupTest::passwordComesFromInstallationSettings()
{
    TestFolder folder;
    {
        // The inner block matters: QSettings writes its pending changes when it is destroyed, so
        // the ini file is complete before Startup reads it.
        QSettings ini(folder.file(QStringLiteral("karvola.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Veritabani/Parola"), QStringLiteral("baska-parola"));
    }
    FakePlatform fake;
    fake.messages.expect(QStringLiteral("\"Veri.mdb\" veritabanı açılamadı. Veritabanı parolası yanlış ya da "
                                        "dosya bozuk olabilir.\nDosyaya dokunulmadı. Program kapanacaktır."),
                         QStringLiteral("Önemli uyarı"), MsgIcon::Error);
    // The Startup is a temporary and is destroyed at the end of this statement, before the second
    // attempt on the same folder.
    QVERIFY(!Startup(folder.path(), fake.platform()).connect());
    // Without the settings file the installation's default password applies.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("karvola.ini"))));
    // A second platform with no expected message, so the successful start is judged apart from the
    // failed one.
    FakePlatform quiet;
    QVERIFY(Startup(folder.path(), quiet.platform()).connect());
    QVERIFY(quiet.problems().isEmpty());
}

void StartupTest::upgradesAnOldFile()
{
    TestFolder folder(false);
    test::makeFileAtVersion(folder.dataFile(), 1910);
    FakePlatform fake;
    Startup startup(folder.path(), fake.platform());
    QVERIFY(startup.connect());
    startup.prepare();
    // The result keeps the version the file had before the upgrade, while readVersion() asks the
    // file itself and now gives 1925.
    QCOMPARE(startup.upgradeResult().fromVersion, 1910);
    QCOMPARE(schema::SchemaUpgrade::readVersion(startup.database()), 1925);
    QVERIFY(fake.problems().isEmpty());
}

void StartupTest::keptSumsAreMadeOnceAtTheStartWithTheDisplayKeptAlive()
{
    TestFolder folder;
    {
        // A file from before the kept sums and counts: many cash rows, no sums tables, no triggers.
        auto d = folder.open();
        // The names are gathered first and the query ends with its loop, so nothing is still
        // reading sqlite_master when the drops change it.
        QStringList triggers;
        for (db::Statement st(*d, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'")); st.step();)
            triggers << st.value(0).toString();
        for (const QString& t : triggers) d->exec(QStringLiteral("DROP TRIGGER ") + t);
        // The triggers have to be gone before this. One that stayed on a table such as tblislem
        // and wrote to a dropped table would make the inserts below fail.
        for (const char* t : {"tblkasatoplam", "tblmusteritoplam", "tbltedarikcitoplam", "tblmusterisozu",
                              "tblmusterisozusayi", "tblmusterisinif", "tblislemay", "tblmusterisayi",
                              "tbltedarikcisozu", "tbltedarikcisozusayi", "tbltedarikcisinif", "tbltedarikciislemay"})
            d->exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
        d->exec(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi) VALUES (1, 'ALİ')"));
        // This is the only one of the three rows with a date and a promise date. Together they
        // give Borc 100000 + 500000 = 600000, Tahsilat 20000 and a count of 3, while November 2026
        // gets 100000 alone.
        d->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Borc, Tahsilat, OdemeSozuTarihi) VALUES "
                               "(1, '2026-11-02', 100000, 0, '2026-12-01')"));
        d->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Borc, Tahsilat) VALUES (1, 500000, 0), (1, 0, 20000)"));
        // One transaction around the loop; otherwise SQLite would commit each of the 20000 inserts
        // separately.
        db::Transaction tx(*d);
        // i % 3 == 0 holds for 6667 values of i, so 6667 rows are "Kart" and 13333 are "Nakit".
        for (int i = 0; i < 20000; ++i)
            d->exec(QStringLiteral("INSERT INTO tblkasa (Tarih, Giren, Cikan, Tip) VALUES ('2026-12-01', :g, :c, :t)"),
                    {{QStringLiteral("g"), i * 10000},
                     {QStringLiteral("c"), 5000},
                     {QStringLiteral("t"), i % 3 == 0 ? QStringLiteral("Kart") : QStringLiteral("Nakit")}});
        tx.commit();
    }
    FakePlatform fake;
    Startup startup(folder.path(), fake.platform());
    QVERIFY(startup.connect());
    int busyCalls = 0;
    startup.prepare([&busyCalls] { ++busyCalls; });
    // Only that the callback ran is checked; how often it runs is left open.
    QVERIFY(busyCalls > 0);
    QVERIFY(fake.problems().isEmpty());
    db::Database& d = startup.database();
    QCOMPARE(d.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                                     "'trg_tblkasatoplam_%'"))
                     .toInt(),
             3);
    // Both sides are turned into text, one Tip=Giren/Cikan/Adet group per Tip, and compared as
    // strings. The "Kart" rows inserted above add up to 666633330000/33335000/6667, and that Giren
    // sum would not fit in a 32-bit integer.
    QCOMPARE(
            d.scalar(QStringLiteral("SELECT group_concat(Tip || '=' || Giren || '/' || Cikan || '/' || Adet, ' ') FROM "
                                    "(SELECT * FROM tblkasatoplam ORDER BY Tip)"))
                    .toString(),
            d.scalar(QStringLiteral(
                             "SELECT group_concat(Tip || '=' || g || '/' || c || '/' || n, ' ') FROM (SELECT Tip, "
                             "sum(Giren) g, sum(Cikan) c, count(*) n FROM tblkasa GROUP BY Tip ORDER BY Tip)"))
                    .toString());
    QVERIFY(db::keptSumsPresent(d, schema::customerSums()));
    QCOMPARE(d.scalar(QStringLiteral("SELECT Borc || '/' || Tahsilat || '/' || Adet FROM tblmusteritoplam "
                                     "WHERE Islemid = 1"))
                     .toString(),
             QStringLiteral("600000/20000/3"));
    // The counts the reminders and the general report read are made too, from the rows.
    QVERIFY(schema::keptCountsPresent(d));
    QCOMPARE(db::keptCountOf(d, schema::customerPromiseCount(), 1), 1);
    QCOMPARE(db::keptCountOf(d, schema::customerBalanceCount(), 1), 1);
    QCOMPARE(d.scalar(QStringLiteral("SELECT Borc FROM tblislemay WHERE Ay = '2026-11'")).toInt(), 100000);
    // Once: the next start finds them and reads no row for them.
    busyCalls = 0;
    // Calling prepare() again on the same object stands for the next start. The counter was reset,
    // so zero means the callback wasn't needed.
    startup.prepare([&busyCalls] { ++busyCalls; });
    QCOMPARE(busyCalls, 0);
}

void StartupTest::failedUpgradeIsShownAndStartupGoesOn()
{
    TestFolder folder(false);
    {
        auto d = test::makeFileAtVersion(folder.dataFile(), 1920);
        // Renaming the table makes the upgrade from 1920 fail. Hatirla is set to "$" so that the
        // currency check below can show whether the file's choice was applied.
        d->exec(QStringLiteral("ALTER TABLE tblisemirleri RENAME TO eski; Update tbluser Set Hatirla = '$'"));
    }
    FakePlatform fake;
    Startup startup(folder.path(), fake.platform());
    QVERIFY(startup.connect());
    startup.prepare();
    QCOMPARE(fake.messages.shown().size(), size_t(1));
    QCOMPARE(fake.messages.shown()[0].icon, MsgIcon::Error);
    // Turkish for the user; the engine's words are for the log.
    QCOMPARE(fake.messages.shown()[0].text, db::DbError::textOf(db::DbError::Reason::Failed));
    // The failed upgrade leaves the version number at 1920, so the file is not marked as newer
    // than it is.
    QCOMPARE(schema::SchemaUpgrade::readVersion(startup.database()), 1920);
    // The currency choice is not read after a failure.
    QCOMPARE(RunFormats::currencySymbol(), RunFormats::regionalCurrencySymbol());
    fake.messages.clear();
    RecordingHandover next;
    startup.handOver(next);
    // A failed upgrade does not block the hand-over: the windows are the same as for a file
    // without a password at first use.
    QCOMPARE(next.calls, (QStringList {QStringLiteral("main"), QStringLiteral("first-use")}));
}

// Of these values only "$" selects another currency; "T", an empty value and NULL lead to the lira
// sign.
void StartupTest::currencyOfTheRun_data()
{
    QTest::addColumn<QVariant>("hatirla");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("dollar") << QVariant(QStringLiteral("$")) << QStringLiteral("$");
    QTest::newRow("lira") << QVariant(QStringLiteral("T")) << QStringLiteral("₺");
    QTest::newRow("empty") << QVariant(QString()) << QStringLiteral("₺");
    QTest::newRow("null") << QVariant() << QStringLiteral("₺");
}

void StartupTest::currencyOfTheRun()
{
    QFETCH(QVariant, hatirla);
    QFETCH(QString, symbol);
    TestFolder folder;
    setUser(folder, QStringLiteral("Hatirla"), hatirla);
    FakePlatform fake;
    Startup startup(folder.path(), fake.platform());
    QVERIFY(startup.connect());
    startup.prepare();
    QCOMPARE(RunFormats::currencySymbol(), symbol);
    // For a file that needs no upgrade, prepare() runs no probes.
    QVERIFY(startup.upgradeResult().probesRun.isEmpty());
}

// The login is skipped only for the exact text "GüvenlikKapalı"; a near miss or an empty value
// asks for the password. Kullanim matters only once the login is skipped: "True" suppresses the
// first-use guide. In the "password" row it is "false", yet handOver() calls nothing but the
// login.
void StartupTest::handOver_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("kullanim");
    QTest::addColumn<QStringList>("calls");
    const QString off = QStringLiteral("GüvenlikKapalı");
    QTest::newRow("no password, first use") << off << "false" << QStringList {"main", "first-use"};
    QTest::newRow("no password, guide switched off") << off << "True" << QStringList {"main"};
    QTest::newRow("password") << QStringLiteral("GüvenlikAçık") << "false" << QStringList {"login"};
    QTest::newRow("anything else asks") << QStringLiteral("Guvenlik") << "True" << QStringList {"login"};
    QTest::newRow("empty asks") << QString() << "True" << QStringList {"login"};
}

void StartupTest::handOver()
{
    QFETCH(QString, user);
    QFETCH(QString, kullanim);
    QFETCH(QStringList, calls);
    TestFolder folder;
    setUser(folder, QStringLiteral("User"), user);
    setUser(folder, QStringLiteral("Kullanim"), kullanim);
    FakePlatform fake;
    Startup startup(folder.path(), fake.platform());
    QVERIFY(startup.connect());
    startup.prepare();
    RecordingHandover next;
    startup.handOver(next);
    // Compares the whole list, so an extra window or a wrong order fails as well as a missing one.
    QCOMPARE(next.calls, calls);
    QVERIFY(fake.problems().isEmpty());
}

void StartupTest::firstUseIsReadAfterTheMainWindow()
{
    TestFolder folder;
    FakePlatform fake;
    Startup startup(folder.path(), fake.platform());
    QVERIFY(startup.connect());
    startup.prepare();
    RecordingHandover next;
    // Whatever the main window's show handler leaves in the file decides.
    next.onMain = [&] { startup.database().exec(QStringLiteral("Update tbluser Set Kullanim = 'True'")); };
    startup.handOver(next);
    QCOMPARE(next.calls, QStringList {QStringLiteral("main")});
}

void StartupTest::splashFadesThenPausesThenHandsOver()
{
    TestFolder folder;
    FakePlatform fake;
    Startup startup(folder.path(), fake.platform());
    QVERIFY(startup.connect());
    RecordingHandover next;
    Tfrmsplash splash(startup, fake.platform(), next);
    QCOMPARE(splash.size(), QSize(533, 296));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    splash.start();
    QVERIFY(splash.isVisible());
    // The fade starts fully transparent and gains 15 per tick: 16 × 15 = 240, and the 17th tick
    // reaches 255.
    QCOMPARE(splash.alpha(), 0);
    fake.clock.advance(16); // 16 ticks of 1 ms: 240, still fading
    QCOMPARE(splash.alpha(), 240);
    QVERIFY(next.calls.isEmpty());
    // The fake clock counts pauses separately from the time moved by advance(), so 16 ms of fading
    // leave this at 0.
    QCOMPARE(fake.clock.waitedMs(), 0);
    fake.clock.advance(1); // 255: stop, pause 700 ms, hand over
    QCOMPARE(splash.alpha(), 255);
    QVERIFY(!splash.fading());
    // The pause, the hiding and the hand-over all happen within the single advance(1) above, on
    // the tick that reaches 255.
    QCOMPARE(fake.clock.waitedMs(), 700);
    QVERIFY(!splash.isVisible());
    QCOMPARE(next.calls, (QStringList {QStringLiteral("main"), QStringLiteral("first-use")}));
    // More time passes to show that the stopped fade doesn't tick again and open the windows a
    // second time.
    fake.clock.advance(100);
    QCOMPARE(next.calls.size(), 2); // once only
}

// Supplies main() with the Qt application object that the splash widget needs. The moc output is
// included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
