/*
 * Checks the layout, the version-by-version upgrade and the kept totals of the data file against
 * real databases. Layout tests compare a file's columns, first rows and stored queries with values
 * written out here. Upgrade tests make a file at an older version, sometimes alter it by hand, run
 * SchemaUpgrade, and then read back both the result it reports and the version in the file. The
 * kept-sums and kept-counts tests write rows, and after each kind of write render the same figures
 * twice as text, once from what the file keeps and once from plain SQL over the rows. The two
 * texts must be equal, so a trigger that misses one sort of write shows up as a difference.
 */
#include "SchemaFixtures.h"
#include "base/db/KeptSums.h"
#include "base/db/Query.h"
#include "base/schema/Schema.h"
#include "base/schema/Upgrade.h"
#include "support/TestFolder.h"

#include <QTest>

using namespace kv;
using kv::schema::SchemaUpgrade;
using kv::test::TestFolder;

namespace {

// Every table of the current layout with its columns.
const QMap<QString, QStringList>& layout()
{
    // Built once, on the first call, and shared by the tests of a new file and of a full upgrade,
    // so both ways of reaching the current layout are held to one list. A column added to the
    // schema has to be added here too, or both tests fail.
    static const QMap<QString, QStringList> tables = {
            {QStringLiteral("tblmusteri"),
             {QStringLiteral("Sirano"), QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("Firma"),
              QStringLiteral("Lakabi"), QStringLiteral("Telefon"), QStringLiteral("Cep"), QStringLiteral("Fax"),
              QStringLiteral("TcNo"), QStringLiteral("Email"), QStringLiteral("SasiNo"), QStringLiteral("Grubu"),
              QStringLiteral("VergiNo"), QStringLiteral("VergiDairesi"), QStringLiteral("Adres"),
              QStringLiteral("Aciklama"), QStringLiteral("YuruyenBakiyeHesapla"), QStringLiteral("BakimTarihi")}},
            {QStringLiteral("tblislem"),
             {QStringLiteral("Sirano"), QStringLiteral("Islemid"), QStringLiteral("Tarih"), QStringLiteral("Saat"),
              QStringLiteral("Yapilan"), QStringLiteral("Fiyat"), QStringLiteral("Adet"), QStringLiteral("Borc"),
              QStringLiteral("Tahsilat"), QStringLiteral("YuruyenBakiye"), QStringLiteral("OdemeSozuTarihi"),
              QStringLiteral("Aciklama"), QStringLiteral("Km"), QStringLiteral("Sikayet")}},
            {QStringLiteral("tblislemdetay"),
             {QStringLiteral("Kimlik"), QStringLiteral("IslemKimlik"), QStringLiteral("Barkodu"), QStringLiteral("Adi"),
              QStringLiteral("Fiyat"), QStringLiteral("Miktar"), QStringLiteral("Tutar"), QStringLiteral("Aciklama")}},
            {QStringLiteral("tblstok"),
             {QStringLiteral("Kimlik"), QStringLiteral("Barkodu"), QStringLiteral("OemNo"), QStringLiteral("Adi"),
              QStringLiteral("Birim"), QStringLiteral("Adet"), QStringLiteral("AlisFiyati"),
              QStringLiteral("SatisFiyati"), QStringLiteral("AlisTarihi"), QStringLiteral("SonKullanmaTarihi"),
              QStringLiteral("AlinanYer"), QStringLiteral("Adres")}},
            {QStringLiteral("tblkasa"),
             {QStringLiteral("Kimlik"), QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Tur"),
              QStringLiteral("Aciklama"), QStringLiteral("Giren"), QStringLiteral("Cikan"), QStringLiteral("Tip")}},
            {QStringLiteral("tbltedarikci"),
             {QStringLiteral("Kimlik"), QStringLiteral("Adi"), QStringLiteral("Sektoru"), QStringLiteral("KisiAdi"),
              QStringLiteral("KisiSoyadi"), QStringLiteral("Telefon"), QStringLiteral("Cep"), QStringLiteral("Fax"),
              QStringLiteral("Email"), QStringLiteral("Adres"), QStringLiteral("VergiDairesi"),
              QStringLiteral("VergiNumarasi"), QStringLiteral("Aciklama"), QStringLiteral("YuruyenBakiyeHesapla")}},
            {QStringLiteral("tbltedarikciislem"),
             {QStringLiteral("Kimlik"), QStringLiteral("TedarikciKimlik"), QStringLiteral("Aciklama"),
              QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Borc"), QStringLiteral("Odeme"),
              QStringLiteral("YuruyenBakiye"), QStringLiteral("OdemeSozuTarihi"), QStringLiteral("FaturaNo")}},
            {QStringLiteral("tblisemirleri"),
             {QStringLiteral("Kimlik"), QStringLiteral("Musid"), QStringLiteral("EmirNo"), QStringLiteral("Km"),
              QStringLiteral("Sikayet"), QStringLiteral("Tarih"), QStringLiteral("teslimtarihi"),
              QStringLiteral("Pasif"), QStringLiteral("ilgiliPersonel")}},
            {QStringLiteral("tblisemirleridetay"),
             {QStringLiteral("Kimlik"), QStringLiteral("Emirid"), QStringLiteral("UrunKodu"), QStringLiteral("UrunAdi"),
              QStringLiteral("Fiyat"), QStringLiteral("Miktar"), QStringLiteral("Tutar"), QStringLiteral("Aciklama")}},
            {QStringLiteral("tblcek"),
             {QStringLiteral("Kimlik"), QStringLiteral("CekTuru"), QStringLiteral("KesideTarihi"),
              QStringLiteral("Tutar"), QStringLiteral("CekNo"), QStringLiteral("Alacakli"),
              QStringLiteral("HesapSahibi"), QStringLiteral("BankaAdi"), QStringLiteral("BankaSubesi"),
              QStringLiteral("HesapNo"), QStringLiteral("IbanNo"), QStringLiteral("Durumu"),
              QStringLiteral("Aciklama")}},
            {QStringLiteral("tblsenet"),
             {QStringLiteral("Kimlik"), QStringLiteral("SenetTuru"), QStringLiteral("DuzenlemeTarihi"),
              QStringLiteral("OdemeTarihi"), QStringLiteral("Tutar"), QStringLiteral("SenetNo"),
              QStringLiteral("Alacakli"), QStringLiteral("Mahkeme"), QStringLiteral("BorcluAdi"),
              QStringLiteral("BorcluAdresi"), QStringLiteral("BorcluTc"), QStringLiteral("BorcluVergiD"),
              QStringLiteral("BorcluVergiN"), QStringLiteral("KefilAdi"), QStringLiteral("Cep"),
              QStringLiteral("Durumu"), QStringLiteral("KefilTc")}},
            {QStringLiteral("tbluser"),
             {QStringLiteral("Sirano"), QStringLiteral("User"), QStringLiteral("Password"), QStringLiteral("Hatirla"),
              QStringLiteral("Kullanim"), QStringLiteral("Versiyon")}},
            {QStringLiteral("tblayar"), {QStringLiteral("Sirano"),         QStringLiteral("Arkaplan"),
                                         QStringLiteral("OtomatikGelir"),  QStringLiteral("OtomatikGider"),
                                         QStringLiteral("YedeklemeSor"),   QStringLiteral("FiyatKurusHane"),
                                         QStringLiteral("BorcKurusHane"),  QStringLiteral("Godeme"),
                                         QStringLiteral("Tgodeme"),        QStringLiteral("Gsenet"),
                                         QStringLiteral("Gcek"),           QStringLiteral("EkstreUstBosluk"),
                                         QStringLiteral("DetayUstBosluk"), QStringLiteral("EkstreAltBosluk"),
                                         QStringLiteral("DetayAltBosluk"), QStringLiteral("Gstok"),
                                         QStringLiteral("Gmiktar"),        QStringLiteral("OtoYedekYolu"),
                                         QStringLiteral("OtoYedek"),       QStringLiteral("isEmriAltBaslik"),
                                         QStringLiteral("GBakim"),         QStringLiteral("UrunSiralama")}},
            {QStringLiteral("tblfirma"),
             {QStringLiteral("Kimlik"), QStringLiteral("Adi"), QStringLiteral("Yetkili"), QStringLiteral("Adres"),
              QStringLiteral("Telefon"), QStringLiteral("Email"), QStringLiteral("Web"), QStringLiteral("VergiDairesi"),
              QStringLiteral("VergiNo"), QStringLiteral("LogoYolu"), QStringLiteral("iban")}},
    };
    return tables;
}

// Column order does not matter; columns are found by name.
QStringList sorted(QStringList names)
{
    // Only the order ignores case. The lists are still compared exactly, so a column whose name
    // differs in case from the one expected fails the test.
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList columnsOf(db::Database& d, const QString& table)
{
    db::Statement st(d, QStringLiteral("PRAGMA table_info(%1)").arg(table));
    QStringList out;
    while (st.step()) out << st.value(1).toString();
    return sorted(out);
}

// Reads the version from the file itself. The upgrade tests compare it beside the toVersion that
// run() reports, so a result that was reported but not stored is noticed.
int version(db::Database& d)
{
    return SchemaUpgrade::readVersion(d);
}

} // namespace

// Qt Test runs each private slot as a test of its own, except the one ending in _data, which
// supplies rows to its namesake. Every test makes its own TestFolder, so none depends on what an
// earlier one wrote.
class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    void emptyFileHasTheCurrentLayout();
    void storedQueriesMeanWhatTheySay();
    void upgradeFromBaseRunsEveryStep();
    void upgradeSkipsWhenCurrentOrNewer_data();
    void upgradeSkipsWhenCurrentOrNewer();
    void upgradeFrom1910RunsTheRest();
    void step1915PassesWhenColumnsExist();
    void step1917AddsNothingWhenBackupColumnsExist();
    void initialValuesOnlyWhenColumnsAreAdded();
    void failingAdditionStopsAtLastCompletedStep();
    void failingStepLeavesNothingHalfAdded();
    void expiryColumnGuard();
    void customerTotalsEqualTheRowsAfterEveryWrite();
    void keptCountsEqualTheRowsAfterEveryWrite();
    void supplierTotalsEqualTheRows();
};

// A file that never went through an older version must come out the same as an upgraded one, with
// its one row of user, settings and firm data already in place.
void SchemaTest::emptyFileHasTheCurrentLayout()
{
    TestFolder folder;
    auto d = folder.open();
    // Each listed table must have exactly the listed columns, no fewer and no more. A table that
    // exists in the file but not in layout() is not noticed here.
    for (auto it = layout().begin(); it != layout().end(); ++it) QCOMPARE(columnsOf(*d, it.key()), sorted(it.value()));

    db::Query q(*d);
    q.setText(QStringLiteral("Select * From tbluser"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    // A new file starts at the version where a full upgrade ends, so a later run has no steps to
    // do on it.
    QCOMPARE(q.field(QStringLiteral("Versiyon")).asInteger(), 1925);
    QCOMPARE(q.field(QStringLiteral("Kullanim")).asString(), QStringLiteral("false"));
    QCOMPARE(q.field(QStringLiteral("User")).asString(), QStringLiteral("GüvenlikKapalı"));
    q.close();
    q.setText(QStringLiteral("Select * From tblayar"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    // The four spacings start at 10, the same initial value the upgrade gives to such a column
    // when it adds it.
    for (const char* c : {"EkstreUstBosluk", "DetayUstBosluk", "EkstreAltBosluk", "DetayAltBosluk"})
        QCOMPARE(q.field(QString::fromLatin1(c)).asFloat(), 10.0);
    QCOMPARE(q.field(QStringLiteral("Gmiktar")).asInteger(), 5);
    QCOMPARE(q.field(QStringLiteral("UrunSiralama")).asString(), QStringLiteral("Adi"));
    QVERIFY(!q.field(QStringLiteral("OtoYedek")).asBool());
    QCOMPARE(d->scalar(QStringLiteral("Select count(*) From tblfirma")).toInt(), 1);

    // The account book's customer lookup is served by an index.
    db::Statement plan(*d, QStringLiteral("EXPLAIN QUERY PLAN Select * From tblislem Where Islemid = 7 "
                                          "Order By Tarih, Sirano"));
    // The fourth field of an EXPLAIN QUERY PLAN row is its readable description. The rows are
    // joined into one text so that the checks below cover the whole plan, whichever row names the
    // index.
    QString detail;
    while (plan.step()) detail += plan.value(3).toString();
    QVERIFY2(detail.contains(QStringLiteral("ix_islem_musteri")), qPrintable(detail));
    // SQLite reports a temporary B-tree when it has to sort the rows itself. Its absence shows
    // that the index also delivers them in Tarih, Sirano order, so changing the index's columns or
    // their order can fail here even if the lookup still uses it.
    QVERIFY(!detail.contains(QStringLiteral("TEMP B-TREE")));
}

// Runs the stored queries for debtors and payment promises, for customers and for suppliers, over
// a few rows whose answers can be worked out by hand.
void SchemaTest::storedQueriesMeanWhatTheySay()
{
    TestFolder folder;
    auto d = folder.open();
    // Money is stored as whole numbers with 10000 to the unit. ALİ has 1000000 of debt less 400000
    // paid, which is 600000 or 60 units, while AYŞE's 50000 is paid in full. The supplier has
    // 300000 less 100000, which leaves 20 units.
    d->exec(QStringLiteral(
            "INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep) VALUES (1,'ALİ','KAYA','(532)111-2233'), (2,'AYŞE','DEMİR',NULL);"
            "INSERT INTO tblislem (Islemid, Tarih, Borc, Tahsilat, OdemeSozuTarihi) VALUES "
            "(1,'2026-12-01',1000000,0,'2026-12-20'), (1,'2026-12-02',0,400000,NULL), (2,'2026-12-01',50000,0,NULL), (2,'2026-12-03',0,50000,NULL);"
            "INSERT INTO tbltedarikci (Kimlik, Adi, Sektoru, Telefon) VALUES (1,'YAĞCI','YAĞ','123');"
            "INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Borc, Odeme, OdemeSozuTarihi) VALUES "
            "(1,'2026-12-01',300000,0,'2026-12-24'), (1,'2026-12-05',0,100000,NULL);"));
    db::Query q(*d);
    q.setText(QStringLiteral("Select Adi, Soyadi, Cep, Bakiye From borclulistesi"));
    q.open();
    QCOMPARE(q.recordCount(), 1); // AYŞE is even, not a debtor
    QCOMPARE(q.field(QStringLiteral("Bakiye")).asMoney(), Money::fromUnits(60));
    q.close();
    q.setText(QStringLiteral("Select Adi, Soyadi, Borc, Tarih, OdemeSozuTarihi From OdemeSozuListesi"));
    q.open();
    // Of ALİ's two rows only the debt carries a promise date, and AYŞE has none, so one line is
    // expected.
    QCOMPARE(q.recordCount(), 1);
    QCOMPARE(q.field(QStringLiteral("OdemeSozuTarihi")).asDate(), QDate(2026, 12, 20));
    q.close();
    q.setText(QStringLiteral("Select Adi, Sektoru, Telefon, Bakiye From borclutdlistesi"));
    q.open();
    QCOMPARE(q.field(QStringLiteral("Bakiye")).asMoney(), Money::fromUnits(20));
    q.close();
    q.setText(QStringLiteral("Select Adi, Sektoru, Borc, Tarih, OdemeSozuTarihi From OdemeSozutdListesi"));
    q.open();
    QCOMPARE(q.recordCount(), 1);
    // The promise list shows the debt of the promised row itself, 300000 or 30 units, and not the
    // balance of 20 that the supplier list above gives after the payment.
    QCOMPARE(q.field(QStringLiteral("Borc")).asMoney(), Money::fromUnits(30));
}

// Takes a file from the base version through all the steps. The table checked as missing at the
// start is in layout(), so the final comparison also proves that the steps create whole tables and
// not just columns.
void SchemaTest::upgradeFromBaseRunsEveryStep()
{
    // With false the test makes the data file itself, at the version it needs. The tests that use
    // the plain constructor call folder.open() to get a file with the current layout.
    TestFolder folder(false);
    auto d = test::makeFileAtVersion(folder.dataFile(), schema::BaseVersion);
    QVERIFY(!d->tableExists(QStringLiteral("tblcek")));
    const auto r = SchemaUpgrade(*d).run();
    QVERIFY2(!r.failed, qPrintable(r.error));
    QCOMPARE(r.fromVersion, 1900);
    QCOMPARE(r.toVersion, 1925);
    // One probe runs for each step from 1901 to 1925, plus the second one of 1923. Adding a step
    // or a probe changes this number and the one in upgradeFrom1910RunsTheRest.
    QCOMPARE(r.probesRun.size(), 26); // 25 steps, two probes in 1923
    QCOMPARE(version(*d), 1925);
    for (auto it = layout().begin(); it != layout().end(); ++it) QCOMPARE(columnsOf(*d, it.key()), sorted(it.value()));
}

// Feeds the test below, which runs once per row with a fresh file. The column name "start" must
// match the name given to QFETCH there.
void SchemaTest::upgradeSkipsWhenCurrentOrNewer_data()
{
    QTest::addColumn<int>("start");
    QTest::newRow("1925") << 1925;
    QTest::newRow("newer") << 1930;
}

// No probe may run on a file that is already current, and a file from a newer program must keep
// its higher version: 1930 stays 1930 and is not set back to 1925. The indexes are a separate
// matter, put right whatever the version says.
void SchemaTest::upgradeSkipsWhenCurrentOrNewer()
{
    QFETCH(int, start);
    TestFolder folder;
    auto d = folder.open();
    d->exec(QStringLiteral("Update tbluser SET Versiyon=%1").arg(start));
    // A file made before an index was added, or while a narrower one served, is brought up
    // to date all the same.
    d->exec(QStringLiteral(
            "DROP INDEX ix_islem_odemesozu_musteri; CREATE INDEX ix_islem_odemesozu ON tblislem (OdemeSozuTarihi)"));
    const auto r = SchemaUpgrade(*d).run();
    QVERIFY(r.probesRun.isEmpty());
    QVERIFY(!r.failed);
    QCOMPARE(version(*d), start);
    // True when exactly one index of that name is listed in sqlite_master, where SQLite records
    // the objects of the file.
    const auto indexed = [&](const char* name) {
        return d->scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = :n"),
                         {{QStringLiteral("n"), QLatin1String(name)}})
                       .toInt() == 1;
    };
    // Both halves matter: the wanted index is made again, and the narrower one that it replaces is
    // dropped, so that writes do not have to keep up two.
    QVERIFY(indexed("ix_islem_odemesozu_musteri"));
    QVERIFY(!indexed("ix_islem_odemesozu"));
}

// An upgrade that begins part-way must start with the step right after the file's version and not
// repeat the earlier ones. The first probe recorded is therefore the one for FaturaNo, which this
// file still lacks.
void SchemaTest::upgradeFrom1910RunsTheRest()
{
    TestFolder folder(false);
    auto d = test::makeFileAtVersion(folder.dataFile(), 1910);
    QVERIFY(!d->columnExists(QStringLiteral("tbltedarikciislem"), QStringLiteral("FaturaNo")));
    const auto r = SchemaUpgrade(*d).run();
    QVERIFY(!r.failed);
    QCOMPARE(r.probesRun.first(), QStringLiteral("Select FaturaNo From tbltedarikciislem"));
    // The steps 1911 to 1925 are 15, and the second probe of 1923 makes 16.
    QCOMPARE(r.probesRun.size(), 16); // 1911..1925
    QCOMPARE(version(*d), 1925);
    QVERIFY(d->columnExists(QStringLiteral("tbltedarikciislem"), QStringLiteral("FaturaNo")));
}

// The probed columns are already in a file at 1914, so step 1915 has nothing to add and only moves
// the version on. Passing 1915 to run() stops the upgrade there, which leaves a single probe to
// compare.
void SchemaTest::step1915PassesWhenColumnsExist()
{
    TestFolder folder(false);
    auto d = test::makeFileAtVersion(folder.dataFile(), 1914);
    QVERIFY(d->columnExists(QStringLiteral("tblayar"), QStringLiteral("Gcek")));
    const auto r = SchemaUpgrade(*d).run(1915);
    QVERIFY2(!r.failed, qPrintable(r.error));
    QCOMPARE(r.probesRun, QStringList {QStringLiteral("Select Godeme, Tgodeme, Gsenet, Gcek From tblayar")});
    QCOMPARE(version(*d), 1915);
}

// A step decides by its probe alone whether to make its additions. Here the two backup columns the
// probe looks for are put in by hand, so the whole step counts as done, and the upgrade still goes
// on to 1925.
void SchemaTest::step1917AddsNothingWhenBackupColumnsExist()
{
    TestFolder folder(false);
    auto d = test::makeFileAtVersion(folder.dataFile(), 1916);
    d->exec(QStringLiteral("ALTER TABLE tblayar ADD COLUMN OtoYedekYolu TEXT; "
                           "ALTER TABLE tblayar ADD COLUMN OtoYedek INTEGER NOT NULL DEFAULT 0"));
    const auto r = SchemaUpgrade(*d).run();
    QVERIFY2(!r.failed, qPrintable(r.error));
    QCOMPARE(version(*d), 1925);
    // A probe that succeeds is never run again: the later columns of the step stay missing.
    QVERIFY(!d->columnExists(QStringLiteral("tblfirma"), QStringLiteral("LogoYolu")));
    QVERIFY(!d->columnExists(QStringLiteral("tblayar"), QStringLiteral("isEmriAltBaslik")));
}

// An initial value belongs to the act of adding a column. A column that is already there keeps
// what the user stored in it, even if other columns of the same kind are added and filled during
// the same run.
void SchemaTest::initialValuesOnlyWhenColumnsAreAdded()
{
    TestFolder folder(false);
    auto d = test::makeFileAtVersion(folder.dataFile(), 1907);
    // Two of the four spacing columns are put in beforehand with values other than the initial 10,
    // so an overwrite by the upgrade would be seen.
    d->exec(QStringLiteral("ALTER TABLE tblayar ADD COLUMN EkstreUstBosluk REAL; "
                           "ALTER TABLE tblayar ADD COLUMN DetayUstBosluk REAL; "
                           "UPDATE tblayar SET EkstreUstBosluk = 25, DetayUstBosluk = 30"));
    // The run stops at 1923, before the step that adds UrunSiralama. That leaves room to add the
    // column by hand with a value of its own and then let the second run meet it.
    auto r = SchemaUpgrade(*d).run(1923);
    QVERIFY(!r.failed);
    d->exec(QStringLiteral(
            "ALTER TABLE tblayar ADD COLUMN UrunSiralama TEXT; UPDATE tblayar SET UrunSiralama = 'Barkodu'"));
    r = SchemaUpgrade(*d).run();
    QVERIFY(!r.failed);
    db::Query q(*d);
    q.setText(QStringLiteral("Select * From tblayar"));
    q.open();
    QCOMPARE(q.field(QStringLiteral("EkstreUstBosluk")).asFloat(), 25.0);
    QCOMPARE(q.field(QStringLiteral("DetayUstBosluk")).asFloat(), 30.0);
    QCOMPARE(q.field(QStringLiteral("EkstreAltBosluk")).asFloat(), 10.0); // added here: initial value
    QCOMPARE(q.field(QStringLiteral("Gmiktar")).asInteger(), 5);
    QCOMPARE(q.field(QStringLiteral("UrunSiralama")).asString(), QStringLiteral("Barkodu"));
}

// With its table renamed away, the step after 1920 can neither find nor add its column. The run
// must report the failure, leave the version at the last step that was completed, and leave no
// transaction open on the connection.
void SchemaTest::failingAdditionStopsAtLastCompletedStep()
{
    TestFolder folder(false);
    auto d = test::makeFileAtVersion(folder.dataFile(), 1920);
    d->exec(QStringLiteral("ALTER TABLE tblisemirleri RENAME TO eski_isemirleri"));
    const auto r = SchemaUpgrade(*d).run();
    QVERIFY(r.failed);
    QVERIFY(!r.error.isEmpty());
    QCOMPARE(r.toVersion, 1920);
    QCOMPARE(version(*d), 1920);
    QVERIFY(!d->inTransaction());
    // The next start retries from the first unfinished step.
    d->exec(QStringLiteral("ALTER TABLE eski_isemirleri RENAME TO tblisemirleri"));
    // With the table back under its name, a new run begins with the very step that failed, as its
    // first probe shows, and carries on to the end.
    const auto again = SchemaUpgrade(*d).run();
    QVERIFY2(!again.failed, qPrintable(again.error));
    QCOMPARE(again.probesRun.first(), QStringLiteral("Select teslimtarihi From tblisemirleri"));
    QCOMPARE(version(*d), 1925);
}

// The two backup columns are added before LogoYolu within one step. When the third addition fails,
// those two must be gone again and the version unchanged. If they stayed, the next run's probe
// would succeed on them and the rest of the step would be skipped for good, as
// step1917AddsNothingWhenBackupColumnsExist shows.
void SchemaTest::failingStepLeavesNothingHalfAdded()
{
    TestFolder folder(false);
    auto d = test::makeFileAtVersion(folder.dataFile(), 1916);
    // The step's third addition (LogoYolu) fails because the column is already there.
    d->exec(QStringLiteral("ALTER TABLE tblfirma ADD COLUMN LogoYolu TEXT"));
    const auto r = SchemaUpgrade(*d).run();
    QVERIFY(r.failed);
    QCOMPARE(version(*d), 1916);
    QVERIFY(!d->columnExists(QStringLiteral("tblayar"), QStringLiteral("OtoYedekYolu")));
    QVERIFY(!d->columnExists(QStringLiteral("tblayar"), QStringLiteral("OtoYedek")));
}

// Uses a bare stock table, with no version and none of the other tables, so the guard has to work
// without the upgrade. It answers true when it added the column and false when the column was
// already there.
void SchemaTest::expiryColumnGuard()
{
    TestFolder folder(false);
    auto d = db::Database::create(folder.dataFile(), TestFolder::password());
    d->exec(QStringLiteral("CREATE TABLE tblstok (Kimlik INTEGER PRIMARY KEY AUTOINCREMENT, Adi TEXT)"));
    QVERIFY(schema::ensureExpiryColumn(*d));
    QVERIFY(d->columnExists(QStringLiteral("tblstok"), QStringLiteral("SonKullanmaTarihi")));
    QVERIFY(!schema::ensureExpiryColumn(*d));
}

namespace {

// A table's totals by group as the file keeps them and as sum() gives them over the rows.
QString keptLines(db::Database& d, const db::KeptSums& sums)
{
    // Builds one text per group, such as "1/100000/30000", and joins them with spaces. A null
    // total is written as the word null for two reasons: it stays distinct from 0, and joining a
    // real null with || would make the whole group null, which group_concat leaves out. The inner
    // query sorts by group so that both renderings list the groups in the same order.
    QStringList parts {sums.group};
    for (const QString& c : sums.columns) parts << QStringLiteral("coalesce(Toplam%1, 'null')").arg(c);
    return d.scalar(QStringLiteral("SELECT group_concat(%1, ' ') FROM (SELECT * FROM %2 AS t ORDER BY %3)")
                            .arg(parts.join(QStringLiteral(" || '/' || ")), db::keptTotals(d, sums), sums.group))
            .toString();
}

// The same text worked out from the rows, without the kept table. Rows whose group is null belong
// to nobody and are left out. With no rows at all both functions give an empty text, so they still
// agree.
QString summedLines(db::Database& d, const db::KeptSums& sums)
{
    QStringList parts {sums.group}, columns;
    for (const QString& c : sums.columns) {
        parts << QStringLiteral("coalesce(s%1, 'null')").arg(c);
        // arg() replaces every %1 in the text, so Borc becomes "sum(Borc) sBorc", the name the
        // outer select reads.
        columns << QStringLiteral("sum(%1) s%1").arg(c);
    }
    return d.scalar(QStringLiteral("SELECT group_concat(%1, ' ') FROM (SELECT %2, %3 FROM %4 WHERE %2 IS NOT NULL "
                                   "GROUP BY %2 ORDER BY %2)")
                            .arg(parts.join(QStringLiteral(" || '/' || ")), sums.group,
                                 columns.join(QStringLiteral(", ")), sums.table))
            .toString();
}

// This form and the one below are for the customer sums, which most checks in the next test
// compare.
QString keptLines(db::Database& d)
{
    return keptLines(d, schema::customerSums());
}

QString summedLines(db::Database& d)
{
    return summedLines(d, schema::customerSums());
}

} // namespace

// Goes through the ways a row can change and compares the kept totals with the rows after each,
// then breaks the kept sums in two ways and has them built again.
void SchemaTest::customerTotalsEqualTheRowsAfterEveryWrite()
{
    TestFolder folder;
    auto d = folder.open();
    QVERIFY(db::keptSumsPresent(*d, schema::customerSums()));
    // Adds one transaction row and returns its key, so that later steps can correct or move that
    // very row. An invalid QVariant is stored as null.
    const auto row = [&d](qint64 customer, const QVariant& borc, const QVariant& tahsilat) {
        d->exec(QStringLiteral(
                        "INSERT INTO tblislem (Islemid, Tarih, Borc, Tahsilat) VALUES (:c, '2026-12-01', :b, :t)"),
                {{QStringLiteral("c"), customer}, {QStringLiteral("b"), borc}, {QStringLiteral("t"), tahsilat}});
        return d->lastInsertId();
    };
    // On a difference the message names the last write and prints both texts, so the group and the
    // column that went wrong can be read from it.
    const auto check = [&d](const char* after) {
        QVERIFY2(keptLines(*d) == summedLines(*d),
                 qPrintable(QStringLiteral("%1: kept %2, rows %3")
                                    .arg(QString::fromLatin1(after), keptLines(*d), summedLines(*d))));
    };
    // After these four rows the lines are 1/100000/30000, 2/null/null and 3/50000/null. Customer 2
    // has a row but no amounts, which must not turn into zeros.
    const qint64 a = row(1, 100000, 0);
    row(1, 0, 30000);
    const qint64 onlyNulls = row(2, QVariant(), QVariant()); // sum() of nothing is null
    row(3, 50000, QVariant());
    check("additions");
    QVERIFY(keptLines(*d).split(QLatin1Char(' ')).contains(QStringLiteral("2/null/null")));
    // Customer 1 drops to 70000. The row of nulls then moves from customer 2 to 3 and gets a
    // payment in the same statement, so the old group has to lose its line while the new one
    // becomes 3/50000/5000.
    d->exec(QStringLiteral("UPDATE tblislem SET Borc = 70000 WHERE Sirano = :s"), {{QStringLiteral("s"), a}});
    d->exec(QStringLiteral("UPDATE tblislem SET Islemid = 3, Tahsilat = 5000 WHERE Sirano = :s"),
            {{QStringLiteral("s"), onlyNulls}});
    // Writes a column that is neither debt nor payment, which must leave the totals as they are.
    d->exec(QStringLiteral("UPDATE tblislem SET YuruyenBakiye = 123 WHERE Islemid = 1"));
    check("corrections and a row moved to another customer");
    {
        // The triggers live in the file and not in the connection, so a row written through a
        // second connection must reach the sums that the first one reads.
        auto other = folder.open();
        other->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Borc, Tahsilat) VALUES (4, 10000, 0)"));
    }
    check("another connection's row");
    {
        // Without a commit the transaction is undone when tx goes out of scope. The change the
        // triggers made to the sums has to go with the row, so no line for customer 5 may remain.
        db::Transaction tx(*d);
        row(5, 999, 0);
    }
    check("a rolled back row");
    d->exec(QStringLiteral("DELETE FROM tblislem WHERE Islemid = 1"));
    check("deleting a customer's rows");
    // The group must vanish with its last row and not stay behind as a line of zeros. Groups are
    // sorted, so customer 1 would come first.
    QVERIFY(!keptLines(*d).startsWith(QStringLiteral("1/")));

    // A table made again comes without the triggers: the sums are built again from the rows,
    // and until then the totals are summed from the rows.
    d->exec(QStringLiteral("CREATE TABLE yeni AS SELECT * FROM tblislem; DROP TABLE tblislem; "
                           "ALTER TABLE yeni RENAME TO tblislem"));
    row(6, 40000, 0);
    QVERIFY(!db::keptSumsPresent(*d, schema::customerSums()));
    check("without the kept sums");
    // The call returns true when it had to build the sums and false when they were already whole,
    // so the second call proves that the first finished the work.
    QVERIFY(schema::ensureCustomerSums(*d));
    QVERIFY(!schema::ensureCustomerSums(*d));
    check("sums built again");
    // A write after the rebuild shows that the triggers are back as well, not just the figures:
    // customer 6 goes from 40000 to 40001 of debt and gets 2 of payment.
    row(6, 1, 2);
    check("after the rebuild");

    // Without the index on the key every trigger would read the whole sums table: a missing
    // index counts as missing sums, which are built again.
    d->exec(QStringLiteral("DROP INDEX ix_tblmusteritoplam"));
    QVERIFY(!db::keptSumsPresent(*d, schema::customerSums()));
    check("without the index");
    QVERIFY(schema::ensureCustomerSums(*d));
    QVERIFY(db::keptSumsPresent(*d, schema::customerSums()));
    check("index made again");
}

// The same rule for the supplier tables, with fewer writes, since the sums are described by the
// same KeptSums type and only the names differ.
void SchemaTest::supplierTotalsEqualTheRows()
{
    TestFolder folder;
    auto d = folder.open();
    const db::KeptSums& sums = schema::supplierSums();
    QVERIFY(db::keptSumsPresent(*d, sums));
    const auto entry = [&d](qint64 supplier, const QVariant& borc, const QVariant& odeme) {
        d->exec(QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Tarih, Borc, Odeme) "
                               "VALUES (:k, '2026-12-01', :b, :o)"),
                {{QStringLiteral("k"), supplier}, {QStringLiteral("b"), borc}, {QStringLiteral("o"), odeme}});
        return d->lastInsertId();
    };
    const qint64 a = entry(1, 200000, 0);
    entry(1, 0, 50000);
    entry(2, QVariant(), QVariant());
    const qint64 c = entry(3, 10000, QVariant());
    // Moves supplier 3's only row to supplier 2 and fills in its payment, so group 3 disappears
    // and 2 goes from null/null to 10000/7000.
    d->exec(QStringLiteral("UPDATE tbltedarikciislem SET Odeme = 7000, TedarikciKimlik = 2 WHERE Kimlik = :k"),
            {{QStringLiteral("k"), c}});
    d->exec(QStringLiteral("DELETE FROM tbltedarikciislem WHERE Kimlik = :k"), {{QStringLiteral("k"), a}});
    QCOMPARE(keptLines(*d, sums), summedLines(*d, sums));
    // A written-out result as well, because two renderings could agree and still both be wrong.
    // Supplier 1 has lost the 200000 row and keeps 0/50000.
    QCOMPARE(keptLines(*d, sums), QStringLiteral("1/0/50000 2/10000/7000"));
}

namespace {

// One party kind's counts and sums as the file keeps them and as plain SQL gives them over
// the rows: promise days of the parties who owe (a null sum owes nothing), parties owing and
// owed (an empty value counts as zero), sums by month, and (customers) how many there are.
struct PartyTables {
    // The names are pasted into SQL as they stand. rows is the transaction table with its own key
    // rowKey, key is its column that points to the party, and paid its payment column; parties and
    // partyKey are the table of the parties and its key. The last three members are references, so
    // this struct only points to the descriptions and does not hold them.
    const char* rows;
    const char* rowKey;
    const char* key;
    const char* paid;
    const char* parties;
    const char* partyKey;
    const db::KeptCount& promises;
    const db::KeptCount& balances;
    const db::KeptSums& months;
};

// In the balance count, 1 picks the parties who owe and -1 those who are owed. The months come as
// "2026-11=debt/paid", sorted by month. The wording has to match summedFigures to the letter,
// because the two texts are compared whole.
QString keptFigures(db::Database& d, const PartyTables& t)
{
    return QStringLiteral("promises %1, owing %2, owed %3, months %4")
            .arg(db::keptCountOf(d, t.promises, 1))
            .arg(db::keptCountOf(d, t.balances, 1))
            .arg(db::keptCountOf(d, t.balances, -1))
            .arg(d.scalar(QStringLiteral("SELECT group_concat(Ay || '=' || coalesce(ToplamBorc, 'null') || '/' || "
                                         "coalesce(Toplam%1, 'null'), ' ') FROM (SELECT * FROM %2 AS t ORDER BY Ay)")
                                  .arg(QLatin1String(t.paid), db::keptTotals(d, t.months)))
                         .toString());
}

// Works out the same line from the rows alone. A change to what the triggers count has to be made
// here too, in plain SQL.
QString summedFigures(db::Database& d, const PartyTables& t)
{
    // One line per party, with k for its key, b for its debts and o for its payments. Either sum
    // is null when the party has no value in that column.
    const QString sums = QStringLiteral("(SELECT %1 AS k, sum(Borc) AS b, sum(%2) AS o FROM %3 GROUP BY %1)")
                                 .arg(QLatin1String(t.key), QLatin1String(t.paid), QLatin1String(t.rows));
    // Limits the counts to parties that still have a record. The month sums below do not use it,
    // so rows left behind by a deleted party still count in their month.
    const QString existing =
            QStringLiteral("(SELECT %1 FROM %2)").arg(QLatin1String(t.partyKey), QLatin1String(t.parties));
    const auto number = [&d](const QString& sql) { return d.scalar(sql).toLongLong(); };
    // The first count compares with s.b - s.o, which is null as soon as one sum is null, so such a
    // party has no promise days. The owing and owed counts turn null into 0 first. Party 3 in the
    // test below therefore counts as owing while its promise does not count. A promise day is a
    // distinct set of party, promise date and transaction date.
    return QStringLiteral("promises %1, owing %2, owed %3, months %4")
            .arg(number(
                    QStringLiteral("SELECT count(*) FROM (SELECT DISTINCT r.%1, r.OdemeSozuTarihi, r.Tarih FROM %2 r "
                                   "JOIN %3 s ON s.k = r.%1 WHERE r.OdemeSozuTarihi IS NOT NULL AND s.b - s.o > 0 "
                                   "AND r.%1 IN %4) AS g")
                            .arg(QLatin1String(t.key), QLatin1String(t.rows), sums, existing)))
            .arg(number(QStringLiteral("SELECT count(*) FROM %1 AS s WHERE coalesce(b, 0) > coalesce(o, 0) AND k IN %2")
                                .arg(sums, existing)))
            .arg(number(QStringLiteral("SELECT count(*) FROM %1 AS s WHERE coalesce(b, 0) < coalesce(o, 0) AND k IN %2")
                                .arg(sums, existing)))
            .arg(d.scalar(QStringLiteral("SELECT group_concat(m || '=' || coalesce(b, 'null') || '/' || coalesce(o, "
                                         "'null'), ' ') FROM (SELECT substr(Tarih, 1, 7) AS m, sum(Borc) AS b, "
                                         "sum(%1) AS o FROM %2 WHERE Tarih IS NOT NULL GROUP BY 1 ORDER BY 1)")
                                  .arg(QLatin1String(t.paid), QLatin1String(t.rows)))
                         .toString());
}

} // namespace

// Runs one series of writes for customers and then for suppliers, with the names taken from
// PartyTables. Each step changes one thing that the counts depend on: an amount, a date, a
// promise, the party of a row, or the party's own record.
void SchemaTest::keptCountsEqualTheRowsAfterEveryWrite()
{
    TestFolder folder;
    auto d = folder.open();
    QVERIFY(schema::keptCountsPresent(*d));
    const PartyTables tables[] = {
            {"tblislem", "Sirano", "Islemid", "Tahsilat", "tblmusteri", "Sirano", schema::customerPromiseCount(),
             schema::customerBalanceCount(), schema::customerMonthSums()},
            {"tbltedarikciislem", "Kimlik", "TedarikciKimlik", "Odeme", "tbltedarikci", "Kimlik",
             schema::supplierPromiseCount(), schema::supplierBalanceCount(), schema::supplierMonthSums()}};
    // The kept number of customers and the real one, as "kept/real". With no customers left the
    // sum is 0 or null, and toInt() gives 0 for both.
    const auto customers = [&d] {
        return QStringLiteral("%1/%2")
                .arg(d->scalar(QStringLiteral("SELECT sum(Adet) FROM tblmusterisayi")).toInt())
                .arg(d->scalar(QStringLiteral("SELECT count(*) FROM tblmusteri")).toInt());
    };
    for (const PartyTables& t : tables) {
        const QString rows = QLatin1String(t.rows), key = QLatin1String(t.key), paid = QLatin1String(t.paid);
        const QString parties = QLatin1String(t.parties), partyKey = QLatin1String(t.partyKey);
        // Compares the party figures and the two halves of customers(). The customer number is
        // checked in the supplier round too, where writes to supplier tables must leave it alone.
        const auto check = [&](const char* after) {
            const QString kept = keptFigures(*d, t), summed = summedFigures(*d, t);
            QVERIFY2(kept == summed,
                     qPrintable(
                             QStringLiteral("%1 %2: kept %3, rows %4").arg(rows, QLatin1String(after), kept, summed)));
            QVERIFY2(customers().section(QLatin1Char('/'), 0, 0) == customers().section(QLatin1Char('/'), 1, 1),
                     qPrintable(QStringLiteral("%1: customers %2").arg(QLatin1String(after), customers())));
        };
        const auto row = [&](qint64 party, const QVariant& day, const QVariant& borc, const QVariant& odeme,
                             const QVariant& promise) {
            d->exec(QStringLiteral("INSERT INTO %1 (%2, Tarih, Borc, %3, OdemeSozuTarihi) VALUES (:p, :d, :b, :o, :s)")
                            .arg(rows, key, paid),
                    {{QStringLiteral("p"), party},
                     {QStringLiteral("d"), day},
                     {QStringLiteral("b"), borc},
                     {QStringLiteral("o"), odeme},
                     {QStringLiteral("s"), promise}});
            return d->lastInsertId();
        };
        // Runs a statement written once for both kinds of party by putting the real names in place
        // of the $ words. No $ word is the beginning of another, so the order of the replacements
        // does not matter.
        const auto exec = [&](const QString& sql, const QVariantMap& params = {}) {
            d->exec(QString(sql)
                            .replace(QStringLiteral("$rows"), rows)
                            .replace(QStringLiteral("$key"), key)
                            .replace(QStringLiteral("$paid"), paid)
                            .replace(QStringLiteral("$parties"), parties)
                            .replace(QStringLiteral("$pk"), partyKey)
                            .replace(QStringLiteral("$id"), QLatin1String(t.rowKey)),
                    params);
        };
        // Parties 1 to 4 get a record. Party 9, which gets a row below, has none until later.
        for (int p = 1; p <= 4; ++p) exec(QStringLiteral("INSERT INTO $parties ($pk, Adi) VALUES (%1, 'A')").arg(p));
        const QString promise = QStringLiteral("2026-12-20");
        // Two debts promised for one day on one transaction day are one promise day.
        const auto day = [](const char* text) { return QVariant(QString::fromLatin1(text)); };
        const qint64 a = row(1, day("2026-11-01"), 100000, 0, promise);
        row(1, day("2026-11-01"), 50000, 0, promise);
        row(1, day("2026-12-02"), 30000, 0, QStringLiteral("2027-01-05"));
        row(2, day("2026-11-03"), 20000, 0, promise);
        const qint64 c = row(2, day("2026-11-04"), 0, 20000, QVariant()); // pays it off: owes nothing
        row(3, day("2026-12-05"), 10000, QVariant(), promise); // a null payment: owing unknown
        row(4, day("2026-10-01"), 0, 70000, QVariant()); // owed
        row(9, day("2026-10-01"), 5000, 0, promise); // a party that is no more
        row(4, QVariant(), 1, 0, QVariant()); // no date
        check("additions");
        // Party 1 owes, with two promise days from three rows. Party 2 is even, so its promise
        // falls away. Party 3 owes, but its null payment keeps its promise out. Party 4 is owed
        // 70000 less the 1 from the undated row, and party 9 has no record. That makes promises 2,
        // owing 2 and owed 1.
        QCOMPARE(keptFigures(*d, t).section(QLatin1Char(','), 0, 2), QStringLiteral("promises 2, owing 2, owed 1"));

        // Changing null to 0 leaves party 3 owing as before, but its balance is now known, so its
        // promise day starts to count.
        exec(QStringLiteral("UPDATE $rows SET $paid = 0 WHERE $key = 3"));
        check("a payment's value filled in");
        // Party 2 is 15000 short again, so the promise on its other row, which this statement does
        // not touch, must come back into the count.
        exec(QStringLiteral("UPDATE $rows SET $paid = 5000 WHERE $id = :s"), {{QStringLiteral("s"), c}});
        check("a payment lowered: owing again");
        // The second row of party 1 has the same promise and the same day, so that promise day
        // must survive when this one gives it up. The row's debt moves from November to September
        // in the month sums.
        exec(QStringLiteral("UPDATE $rows SET Tarih = '2026-09-30', OdemeSozuTarihi = NULL WHERE $id = :s"),
             {{QStringLiteral("s"), a}});
        check("a date moved and a promise taken back");
        // Party 2 is left without rows and must drop out of the owing count, together with its
        // promise day. Party 4 now has 20001 of debt against 75000 paid and is still owed.
        exec(QStringLiteral("UPDATE $rows SET $key = 4 WHERE $key = 2"));
        check("rows moved to another party");
        // The counts lose party 1 although none of its rows changed, while the month sums stay as
        // they were.
        exec(QStringLiteral("DELETE FROM $parties WHERE $pk = 1"));
        check("a party deleted, its rows kept");
        // The reverse case: the rows were there first, so the new record alone must bring in party
        // 9's debt and its promise day.
        exec(QStringLiteral("INSERT INTO $parties ($pk, Adi) VALUES (9, 'B')"));
        check("a party made for rows already there");
        // The rows keep pointing to 3, which has no record any more, so their debt and promise
        // leave the counts. Party 12 starts with no rows.
        exec(QStringLiteral("UPDATE $parties SET $pk = 12 WHERE $pk = 3"));
        check("a party's key changed");
        {
            db::Transaction tx(*d);
            row(4, day("2026-12-01"), 999999, 0, promise);
        }
        check("a rolled back row");
        exec(QStringLiteral("DELETE FROM $rows WHERE $key = 9"));
        check("a party's rows deleted");
        exec(QStringLiteral("DELETE FROM $rows"));
        check("every row deleted");
        // Checks the numbers themselves, so that a count left above zero, or one that went below
        // it, cannot hide behind two equal texts.
        QCOMPARE(keptFigures(*d, t).section(QLatin1Char(','), 0, 2), QStringLiteral("promises 0, owing 0, owed 0"));
        exec(QStringLiteral("DELETE FROM $parties"));
        check("every party deleted");
    }

    // Sums built again from the rows drop the counts' triggers with them: the counts are built
    // again too, from the same rows.
    for (int p = 1; p <= 3; ++p)
        d->exec(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi) VALUES (%1, 'A')").arg(p));
    d->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Borc, Tahsilat, OdemeSozuTarihi) VALUES "
                           "(1, '2026-11-01', 100, 0, '2026-12-01'), (2, '2026-11-01', 0, 100, NULL)"));
    // SQLite drops a table's triggers together with the table, so the counts can no longer follow
    // the rows even though their own tables are still there.
    d->exec(QStringLiteral("DROP TABLE tblmusteritoplam"));
    QVERIFY(!schema::keptCountsPresent(*d));
    // The sums come first and the counts after them, because building the sums again takes the
    // counts' triggers away.
    QVERIFY(schema::ensureCustomerSums(*d));
    QVERIFY(schema::ensureKeptCounts(*d));
    QVERIFY(!schema::ensureKeptCounts(*d));
    QVERIFY(schema::keptCountsPresent(*d));
    QCOMPARE(keptFigures(*d, tables[0]), summedFigures(*d, tables[0]));
    // Customer 1 owes 100 with one promise, customer 2 has paid 100 too much, and customer 3 has
    // no rows and counts nowhere.
    QCOMPARE(keptFigures(*d, tables[0]).section(QLatin1Char(','), 0, 2), QStringLiteral("promises 1, owing 1, owed 1"));
    // A write after the rebuild shows that the triggers work again: the owed count loses customer
    // 2, and the number of customers goes from 3 to 2.
    d->exec(QStringLiteral("DELETE FROM tblmusteri WHERE Sirano = 2"));
    QCOMPARE(keptFigures(*d, tables[0]), summedFigures(*d, tables[0]));
    QCOMPARE(customers(), QStringLiteral("2/2"));
}

// Starts the tests with a QCoreApplication only, so they need no display. The .moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(SchemaTest)
#include "tst_schema.moc"
