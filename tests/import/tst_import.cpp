#include "BookExport.h"
#include "OldBooksFixture.h"
#include "SchemaFixtures.h"
#include "base/schema/Schema.h"
#include "base/settings/PasswordHash.h"
#include "import/BookConversion.h"
#include "import/BookLayout.h"
#include "import/CommandLine.h"
#include "import/ImportError.h"
#include "import/JetBooks.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QTest>

using namespace kv;
using kv::test::TestFolder;

namespace {

const QDateTime now(QDate(2026, 12, 16), QTime(10, 0));

// An old file of the given version written from a filled data file; the source's path too.
struct OldFile {
    QString source;
    QString jet;
};

OldFile writeOld(const TestFolder& folder, int version, const std::function<void(db::Database&)>& spoil = {})
{
    OldFile f {folder.file(QStringLiteral("kaynak.db")), folder.file(QStringLiteral("ESKI.mdb"))};
    auto db = test::makeFileAtVersion(f.source, version);
    test::fillBooks(*db);
    if (spoil) spoil(*db);
    jet::writeBooks(*db, f.jet, QStringLiteral("3917260"));
    return f;
}

import::ConversionReport convert(const TestFolder& folder, const QString& jetFile){
        return import::convertBooks(jetFile, QStringLiteral("3917260"), folder.path(), TestFolder::password(), now);
} // namespace

const import::ConversionReport::Entry* find(const std::vector<import::ConversionReport::Entry>& list,
                                            const QString& table, const QString& fragment)
{
    for (const auto& e : list)
        if (e.table == table && e.reason.contains(fragment)) return &e;
    return nullptr;
}

} // namespace

class TestImport : public QObject {
    Q_OBJECT

private slots:
    // The oldest and the newest layouts: every table and column comes over with its keys,
    // columns the old layout lacks get what the start-up upgrade gives them, and money,
    // dates and Turkish letters are exact. The expected file is the source brought up by the
    // program's own upgrade.
    void convertsEveryVersion_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("base 1900") << 1900;
        QTest::newRow("1912") << 1912;
        QTest::newRow("1920") << 1920;
        QTest::newRow("1925") << 1925;
    }
    void convertsEveryVersion()
    {
        QFETCH(int, version);
        TestFolder folder;
        const OldFile old = writeOld(folder, version);
        const QString expected = test::upgradedCopy(old.source, folder.path());

        const import::ConversionReport report = convert(folder, old.jet);
        QCOMPARE(report.oldVersion, version);
        if (!report.skipped.empty()) qWarning().noquote() << report.text();
        QVERIFY(report.skipped.empty());
        QVERIFY2(report.mended.empty(), qPrintable(report.text()));

        auto want = db::Database::open(expected, TestFolder::password());
        auto got = folder.open();
        for (const import::BookTable& t : import::bookTables()) {
            const QString name = QLatin1String(t.name);
            QCOMPARE(test::dump(*got, name), test::dump(*want, name));
        }
        QCOMPARE(got->scalar(QStringLiteral("SELECT Versiyon FROM tbluser")).toInt(), schema::CurrentVersion);
        // Balances from the kept sums are those of the rows.
        QCOMPARE(got->scalar(QStringLiteral("SELECT ToplamBorc - ToplamTahsilat FROM (%1) WHERE Islemid = 10")
                                     .arg(schema::customerTotals(*got)))
                         .toLongLong(),
                 qint64(10000) * 1000 * 1000 * 1000 * 1000 + 1 + 12345678 - 2345678);
        QCOMPARE(report.keptCopy, QStringLiteral("16.12.2026_veri.mdb"));
        QVERIFY(QFile::exists(folder.file(report.keptCopy)));
    }

    // mdbtools' own reader sees what the writer wrote: Turkish letters, exact money, the
    // memo longer than a page.
    void writerIsReadByMdbTools()
    {
        TestFolder folder;
        const OldFile old = writeOld(folder, 1925);
        const QString customers = test::mdbExport(old.jet, QStringLiteral("tblmusteri"));
        if (customers.isEmpty()) QSKIP("mdb-export is not installed");
        QStringList tables;
        for (const auto& t : import::bookTables()) tables << QLatin1String(t.name);
        QCOMPARE(test::mdbTool(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), old.jet})
                         .split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 tables);
        QVERIFY2(customers.contains(QStringLiteral("ŞEVKİ ÇAĞLAR ığüşöç İIĞÜŞÖÇ")), qPrintable(customers));
        const QString rows = test::mdbExport(old.jet, QStringLiteral("tblislem"));
        QVERIFY2(rows.contains(QStringLiteral("1000000000000.0000")), qPrintable(rows));
        QVERIFY2(rows.contains(QStringLiteral("0.0001")), qPrintable(rows));
        const QString settings = test::mdbExport(old.jet, QStringLiteral("tblayar"));
        QVERIFY(settings.contains(QStringLiteral("İş emri alt başlığı satır 599 ğüşıöç.")));
    }

    // Data the Access form allowed: each row mended or listed, none dropped without a word,
    // and the books still add up.
    void awkwardRowsAreMendedOrListed()
    {
        TestFolder folder;
        const OldFile old = writeOld(folder, 1925, [](db::Database& db) {
            test::put(db, QStringLiteral("tblmusteri"),
                      {{QStringLiteral("Sirano"), 5}, {QStringLiteral("Soyadi"), QStringLiteral(" ")}});
            // A row whose customer is gone, a line item whose row is gone.
            test::put(db, QStringLiteral("tblislem"),
                      {{QStringLiteral("Sirano"), 500},
                       {QStringLiteral("Islemid"), 999},
                       {QStringLiteral("Tarih"), QStringLiteral("2026-01-01")},
                       {QStringLiteral("Borc"), 70000}});
            test::put(db, QStringLiteral("tblislemdetay"),
                      {{QStringLiteral("Kimlik"), 50}, {QStringLiteral("IslemKimlik"), 12345}});
            // An amount typed as text makes the whole column text in the old file.
            test::put(db, QStringLiteral("tblislem"),
                      {{QStringLiteral("Sirano"), 501},
                       {QStringLiteral("Islemid"), 20},
                       {QStringLiteral("Tarih"), QStringLiteral("2026-01-03")},
                       {QStringLiteral("Borc"), QStringLiteral("on lira")}});
            // A date Access took and the program does not.
            test::put(db, QStringLiteral("tblislem"),
                      {{QStringLiteral("Sirano"), 502},
                       {QStringLiteral("Islemid"), 20},
                       {QStringLiteral("Tarih"), QStringLiteral("0202-03-04")},
                       {QStringLiteral("Borc"), 5}});
            db.exec(QStringLiteral("UPDATE tblmusteri SET BakimTarihi = '2500-01-01' WHERE Sirano = 30"));
            // An amount beyond what the program's sums hold.
            test::put(db, QStringLiteral("tblcek"),
                      {{QStringLiteral("Kimlik"), 80},
                       {QStringLiteral("KesideTarihi"), QStringLiteral("2027-01-01")},
                       {QStringLiteral("Tutar"), std::numeric_limits<qint64>::max()}});
            // Two notes under one number: a table without its key.
            db.exec(QStringLiteral(
                    "CREATE TABLE s AS SELECT * FROM tblsenet; DROP TABLE tblsenet; ALTER TABLE s RENAME TO tblsenet"));
            test::put(db, QStringLiteral("tblsenet"),
                      {{QStringLiteral("Kimlik"), 11},
                       {QStringLiteral("OdemeTarihi"), QStringLiteral("2027-01-01")},
                       {QStringLiteral("Tutar"), 1}});
            // The old program's password in the clear.
            db.exec(QStringLiteral("UPDATE tbluser SET User = 'GüvenlikAçık', Password = 'gizli'"));
        });

        const import::ConversionReport report = convert(folder, old.jet);
        QVERIFY2(find(report.mended, QStringLiteral("tblmusteri"), QStringLiteral("İSİMSİZ MÜŞTERİ")),
                 qPrintable(report.text()));
        QVERIFY(find(report.mended, QStringLiteral("tblislem"), QStringLiteral("SAHİPSİZ KAYITLAR")));
        QVERIFY(find(report.skipped, QStringLiteral("tblislemdetay"), QStringLiteral("12345")));
        QVERIFY(find(report.skipped, QStringLiteral("tblislem"), QStringLiteral("\"on lira\"")));
        QVERIFY(find(report.mended, QStringLiteral("tblislem"), QStringLiteral("metin olarak")));
        QVERIFY(find(report.skipped, QStringLiteral("tblislem"), QStringLiteral("04.03.0202")));
        QVERIFY(find(report.mended, QStringLiteral("tblmusteri"), QStringLiteral("BakimTarihi")));
        QVERIFY(find(report.skipped, QStringLiteral("tblcek"), QStringLiteral("çok büyük")));
        QVERIFY(find(report.skipped, QStringLiteral("tblsenet"), QStringLiteral("ikinci kayıt")));
        for (const auto& t : report.tables) QCOMPARE(t.inOld, t.brought + t.skipped);

        auto got = folder.open();
        QCOMPARE(got->scalar(QStringLiteral("SELECT Adi FROM tblmusteri WHERE Sirano = 5")).toString(),
                 QStringLiteral("İSİMSİZ MÜŞTERİ"));
        QCOMPARE(got->scalar(QStringLiteral("SELECT Adi FROM tblmusteri WHERE Sirano = 999")).toString(),
                 QStringLiteral("SAHİPSİZ KAYITLAR"));
        QCOMPARE(got->scalar(QStringLiteral("SELECT YuruyenBakiye FROM tblislem WHERE Sirano = 500")).toLongLong(),
                 70000);
        // The text amounts that were numbers came over exactly.
        QCOMPARE(got->scalar(QStringLiteral("SELECT Borc FROM tblislem WHERE Sirano = 102")).toLongLong(), 12345678);
        QVERIFY(got->scalar(QStringLiteral("SELECT BakimTarihi FROM tblmusteri WHERE Sirano = 30")).isNull());
        QCOMPARE(got->scalar(QStringLiteral("SELECT count(*) FROM tblsenet")).toInt(), 1);
        const QString stored = got->scalar(QStringLiteral("SELECT Password FROM tbluser")).toString();
        QVERIFY(password::isHash(stored));
        QVERIFY(password::matches(stored, QStringLiteral("gizli")));
    }

    // A file without a database password opens with the password the user left in the box.
    void fileWithoutPassword()
    {
        TestFolder folder;
        auto db = test::makeFileAtVersion(folder.file(QStringLiteral("kaynak.db")), 1925);
        test::fillBooks(*db);
        const QString jetFile = folder.file(QStringLiteral("sifresiz.mdb"));
        jet::writeBooks(*db, jetFile, QString());
        auto report = convert(folder, jetFile);
        QCOMPARE(report.table(QStringLiteral("tblislem")).brought, 6);
    }

    // A second conversion of the same file gives the same books.
    void secondConversionGivesTheSameBooks()
    {
        TestFolder folder;
        const OldFile old = writeOld(folder, 1925);
        convert(folder, old.jet);
        QStringList first;
        {
            auto db = folder.open();
            for (const auto& t : import::bookTables()) first << test::dump(*db, QLatin1String(t.name));
        }
        const auto report = convert(folder, old.jet);
        QCOMPARE(report.keptCopy, QStringLiteral("16.12.2026_10.00.00_veri.mdb"));
        QStringList second;
        auto db = folder.open();
        for (const auto& t : import::bookTables()) second << test::dump(*db, QLatin1String(t.name));
        QCOMPARE(second, first);
    }

    // "İptal" stops at the next row: the data file as it was, nothing left behind.
    void cancelChangesNothing()
    {
        TestFolder folder;
        const OldFile old = writeOld(folder, 1925);
        QFile data(folder.dataFile());
        QVERIFY(data.open(QIODevice::ReadOnly));
        const QByteArray before = data.readAll();
        data.close();
        std::atomic<bool> stop {false};
        try {
            import::convertBooks(old.jet, QStringLiteral("3917260"), folder.path(), TestFolder::password(), now,
                                 [&](const import::ConversionProgress& p) { if (p.step == QLatin1String("tblislem")) stop = true;
        },
                                 &stop);
        QFAIL("not stopped");
    }
    catch (const import::ImportError& e) { QVERIFY(e.message().contains(QStringLiteral("iptal"))); }
    QVERIFY(data.open(QIODevice::ReadOnly));
    QCOMPARE(data.readAll(), before);
    QCOMPARE(QDir(folder.path()).entryList({QStringLiteral(".karvola-tmp-*")}, QDir::Files | QDir::Hidden).size(), 0);
}

    // The technician's command: the summary and 0 when the books are in place; 1 with the
    // reason, and the data file unchanged, when not; 2 for wrong arguments.
    void commandLine()
{
    TestFolder folder;
    const OldFile old = writeOld(folder, 1918);
    QString outText, errText;
    QTextStream out(&outText), err(&errText);
    QCOMPARE(import::runImport(folder.path(), {QStringLiteral("karvola"), QStringLiteral("--aktar")}, out, err), 2);
    QCOMPARE(import::runImport(
                     folder.path(),
                     {QStringLiteral("karvola"), QStringLiteral("--aktar"), old.jet, QStringLiteral("--parola=yanlis")},
                     out, err),
             1);
    err.flush();
    QVERIFY2(errText.contains(QStringLiteral("şifresi yanlış")), qPrintable(errText));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("16.12.2026_veri.mdb"))));
    QCOMPARE(
            import::runImport(folder.path(), {QStringLiteral("karvola"), QStringLiteral("--aktar"), old.jet}, out, err),
            0);
    out.flush();
    QVERIFY2(outText.contains(QStringLiteral("Eski kayıtlar aktarıldı.")), qPrintable(outText));
    QVERIFY(outText.contains(QStringLiteral("İş emirleri                        1           1               0")));
    auto db = folder.open();
    QCOMPARE(db->scalar(QStringLiteral("SELECT count(*) FROM tblislem")).toInt(), 6);
}
}
;

QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
