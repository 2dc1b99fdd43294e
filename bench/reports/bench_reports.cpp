// The reports on the generated data file, each beside the raw SQL time of the same statements
// read through the C API: the six start-up reminder counts one after another with every setting
// looking back over all years (first use on a newly opened file, and warm) and as installed, the
// statement of the customer with 10,000 rows
// to its first preview page and as a whole PDF, the debtor list over every customer to its
// first preview page and to its last page laid out, the general report to its preview and a
// year of the sales query.
//
//   karvola_bench_reports <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "base/db/Database.h"
#include "base/install/InstallSettings.h"
#include "base/report/DataFeed.h"
#include "core/platform/RealPlatform.h"
#include "core/report/Export.h"
#include "core/report/Layout.h"
#include "core/report/PageView.h"
#include "core/report/PreviewWindow.h"
#include "customers/accountbook/AccountStore.h"
#include "customers/finder/CustomerIndex.h"
#include "customers/records/CustomerRecord.h"
#include "customers/report/DebtorList.h"
#include "customers/report/StatementReport.h"
#include "customers/statement/AccountReportRows.h"
#include "reports/balances/BalanceRows.h"
#include "reports/report/BalanceReports.h"
#include "reports/report/ReminderRows.h"
#include "stock/lists/SalesQuery.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <sqlite3.h>

using namespace kv;

namespace {

const QDate today(2026, 12, 16);

// Every row of a statement read, every column touched; the number of rows.
struct Raw : bench::RawSql {
    int rows(const char* sql, std::initializer_list<const char*> texts = {}) const
    {
        sqlite3_stmt* st = prepare(sql);
        int i = 1;
        for (const char* t : texts) sqlite3_bind_text(st, i++, t, -1, SQLITE_STATIC);
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_text(st, c);
            ++n;
        }
        sqlite3_finalize(st);
        return n;
    }
};

struct Bench {
    Bench(db::Database& d, Platform& p) : db(d), raw {d.handle()}, platform(p), company(readCompany(d)) { }

    db::Database& db;
    Raw raw;
    Platform& platform;
    report::CompanyInfo company;
    QTemporaryDir dir;

    // A report shown as the program shows it: laid out up to its first page and painted.
    void firstPage(report::PreviewWindow& preview, const report::Report& r,
                   std::shared_ptr<const report::ReportData> rows)
    {
        preview.preview(r, std::move(rows));
        preview.findChild<report::PageView*>()->grab();
    }

    // First use (the first reads of a newly opened file, as at start: every page touched read
    // and decrypted once, the file itself in the system's cache) and warm, program beside raw.
    void firstAndWarm(const QString& name, const std::function<void(db::Database&)>& program,
                      const std::function<void(db::Database&)>& rawSide, int runs = 5)
    {
        const QString password = InstallSettings::load(QFileInfo(db.path()).absolutePath()).databasePassword();
        std::unique_ptr<db::Database> fresh;
        const auto reopen = [&] {
            fresh.reset();
            fresh = db::Database::open(db.path(), password);
        };
        bench::report(name + QStringLiteral(", first use"),
                      bench::measureWithSetup(runs, reopen, [&] { program(*fresh); }),
                      bench::measureWithSetup(runs, reopen, [&] { rawSide(*fresh); }));
        bench::report(name + QStringLiteral(", warm"), bench::measure(runs, [&] { program(db); }),
                      bench::measure(runs, [&] { rawSide(db); }));
    }

    void reminders();
    void statement();
    void debtors();
    void general();
    void sales();
};

// The statements the reminders run at start, in the program's order, as raw SQL: the kept
// counts of every promise less those due after today, then the notes, cheques, maintenance and
// stock counts from their indexes. Every one looks back, with the stock count on.
const char* const reminderStatements[] = {
        // The program first makes sure the file keeps the counts (triggers, tables, indexes).
        "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('trg_tblmusteritoplam_ekle', "
        "'trg_tblmusteritoplam_sil', 'trg_tblmusteritoplam_degis', 'trg_tblmusterisozu_ekle', "
        "'trg_tblmusterisozu_sil', 'trg_tblmusterisozu_degis', 'trg_tblmusterisozusayi_bakiye', "
        "'trg_tblmusterisozusayi_bakiyeekle', 'trg_tblmusterisozusayi_ekle', 'trg_tblmusterisozusayi_sil', "
        "'trg_tblmusterisozusayi_anahtar', 'trg_tblmusterisozusayi_grup', 'trg_tblmusterisozusayi_grupekle')",
        "SELECT coalesce(sum(Adet), 0) FROM tblmusterisozusayi WHERE Sinif = 1",
        "SELECT count(*) FROM (SELECT m.Adi, m.Soyadi, m.Cep, k.Bakiye, g.Borc, g.Tarih, g.OdemeSozuTarihi FROM "
        "(SELECT OdemeSozuTarihi, Islemid, Tarih, Sum(Borc) AS Borc FROM tblislem WHERE OdemeSozuTarihi > ?1 "
        "GROUP BY OdemeSozuTarihi, Islemid, Tarih) AS g INNER JOIN (SELECT Islemid, ToplamBorc-ToplamTahsilat AS Bakiye "
        "FROM " KV_KEPT_CUSTOMER_TOTALS " AS t) AS k ON k.Islemid = g.Islemid INNER JOIN tblmusteri m ON m.Sirano = "
        "g.Islemid WHERE k.Bakiye > 0) AS t",
        "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('trg_tbltedarikcitoplam_ekle', "
        "'trg_tbltedarikcitoplam_sil', 'trg_tbltedarikcitoplam_degis', 'trg_tbltedarikcisozu_ekle', "
        "'trg_tbltedarikcisozu_sil', 'trg_tbltedarikcisozu_degis', 'trg_tbltedarikcisozusayi_bakiye', "
        "'trg_tbltedarikcisozusayi_bakiyeekle', 'trg_tbltedarikcisozusayi_ekle', 'trg_tbltedarikcisozusayi_sil', "
        "'trg_tbltedarikcisozusayi_anahtar', 'trg_tbltedarikcisozusayi_grup', 'trg_tbltedarikcisozusayi_grupekle')",
        "SELECT coalesce(sum(Adet), 0) FROM tbltedarikcisozusayi WHERE Sinif = 1",
        "SELECT count(*) FROM (SELECT t.Adi, t.Sektoru, t.Telefon, k.Bakiye, g.ToplamBorc, g.OdemeSozuTarihi, g.Tarih "
        "FROM (SELECT OdemeSozuTarihi, TedarikciKimlik, Tarih, Sum(Borc) AS ToplamBorc FROM tbltedarikciislem WHERE "
        "OdemeSozuTarihi > ?1 GROUP BY OdemeSozuTarihi, TedarikciKimlik, Tarih) AS g INNER JOIN (SELECT "
        "TedarikciKimlik, ToplamBorc-ToplamOdeme AS Bakiye FROM " KV_KEPT_SUPPLIER_TOTALS " AS s) AS k ON "
        "k.TedarikciKimlik = g.TedarikciKimlik INNER JOIN tbltedarikci t ON t.Kimlik = g.TedarikciKimlik WHERE "
        "k.Bakiye > 0) AS t",
        "SELECT count(*) FROM (SELECT Kimlik FROM tblsenet WHERE OdemeTarihi <= ?1 AND Durumu = 'Ödenmedi') AS t",
        "SELECT count(*) FROM (SELECT Kimlik FROM tblcek WHERE KesideTarihi <= ?1 AND (Durumu = 'Tahsil Edilmedi' OR "
        "Durumu = 'Ödenmedi')) AS t",
        "SELECT count(*) FROM (SELECT Sirano FROM tblmusteri WHERE BakimTarihi <= ?2) AS t",
        "SELECT count(*) FROM (SELECT Kimlik FROM tblstok WHERE Adet < 5) AS t",
};

void Bench::reminders()
{
    ReminderSettings s;
    s.godeme = s.tgodeme = s.gsenet = s.gcek = s.gbakim = s.gstok = true;
    s.gmiktar = 5;
    const ReminderCounts c = countReminders(db, s, today);
    std::printf("  counts %d %d %d %d %d %d\n", c.hesapDefteri, c.tedarikciDefteri, c.senetDefteri, c.cekDefteri,
                c.bakim, c.stokAzalan);
    // The six one after another, as the program runs them.
    firstAndWarm(
            QStringLiteral("six reminder counts, every one looking back"),
            [&](db::Database& d) { countReminders(d, s, today); },
            [&](db::Database& d) {
                Raw r;
                r.h = d.handle();
                for (const char* sql : reminderStatements) r.rows(sql, {"2026-12-16", "2026-12-30"});
            },
            10);
    bench::report(QStringLiteral("six reminder counts, today only (as installed), warm"),
                  bench::measure(10, [&] { countReminders(db, ReminderSettings(), today); }));
}

void Bench::statement()
{
    StatementPrintout p;
    p.customer = CustomerStore(db).read(1).value_or(CustomerRecord());
    p.totals = AccountStore(db).totals(1);
    const auto read = [&] { return customerAccountRows(db, 1, std::nullopt, Movements::All); };
    const auto rawTime = bench::measure(
            5, [&] { raw.rows("SELECT * FROM tblislem WHERE Islemid = 1 ORDER BY Tarih ASC, Saat ASC, Sirano ASC"); });
    report::PreviewWindow preview(platform);
    preview.resize(1200, 900);
    bench::report(QStringLiteral("statement of 10,000 rows to the first preview page"),
                  bench::measure(5, [&] { firstPage(preview, statementReport(p, company), read()); }), rawTime);
    std::printf("  %d pages\n", preview.pageCount());
    const QString file = dir.filePath(QStringLiteral("ekstre.pdf"));
    bench::report(QStringLiteral("statement of 10,000 rows as a whole PDF"),
                  bench::measure(3,
                                 [&] {
                                     report::writePdf(report::layoutReport(statementReport(p, company), read(),
                                                                           platform.clock.now()),
                                                      file);
                                 }),
                  rawTime);
}

void Bench::debtors()
{
    // The names come from the finder's index, which the program reads behind the main window
    // at the start; here too, before the list is asked for.
    const QString password = InstallSettings::load(QFileInfo(db.path()).absolutePath()).databasePassword();
    QElapsedTimer filling;
    filling.start();
    const auto index = CustomerIndex::of(db);
    index->fillBehind([&] { return db::Database::open(db.path(), password); });
    while (!index->fillEnded()) QThread::msleep(1);
    std::printf("customer index read behind the main window: %.0f ms\n",
                static_cast<double>(filling.nsecsElapsed()) / 1e6);
    const auto rawDebtors = [&] {
        raw.keptSumsCheck();
        raw.rows("SELECT m.Sirano, m.Adi, m.Soyadi, m.Cep, m.TcNo, k.ToplamTahsilat, k.ToplamBorc, k.Bakiye "
                 "FROM (SELECT Islemid, ToplamTahsilat, ToplamBorc, ToplamBorc-ToplamTahsilat AS Bakiye "
                 "FROM " KV_KEPT_CUSTOMER_TOTALS " AS t WHERE ToplamBorc-ToplamTahsilat > 0) AS k "
                 "INNER JOIN tblmusteri m ON m.Sirano = k.Islemid ORDER BY m.Adi COLLATE TURKCE, m.Sirano");
    };
    const auto rawFirst = bench::once(rawDebtors);
    const auto rawTime = bench::measure(5, rawDebtors);
    // As "Raporla" does it: the rows, their totals, the layout with the company's details.
    const auto show = [&](report::PreviewWindow& preview) {
        const auto rows = debtorRows(db, {});
        firstPage(preview, debtorListReport(readCompany(db), debtorCriterion(std::nullopt), debtorTotals(*rows)), rows);
    };
    report::PreviewWindow preview(platform);
    preview.resize(1200, 900);
    const auto first = bench::once([&] { show(preview); });
    bench::reportFirstAndWarm(QStringLiteral("debtor list to the first preview page"), first,
                              bench::measure(5, [&] { show(preview); }), rawFirst, rawTime);
    bench::report(QStringLiteral("debtor list to its last page laid out"),
                  bench::measure(3,
                                 [&] {
                                     show(preview);
                                     preview.pageCount();
                                 }),
                  rawTime);
    std::printf("  %d customers, %d pages\n", static_cast<int>(debtorRows(db, {})->rowCount()), preview.pageCount());
}

void Bench::general()
{
    report::PreviewWindow preview(platform);
    preview.resize(1200, 900);
    // The same figures as raw SQL: the presence checks of the kept figures, then a few rows each.
    const auto rawSide = [](db::Database& d) {
        Raw r;
        r.h = d.handle();
        r.rows("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('trg_tblmusterisayi_ekle', "
               "'trg_tblmusterisayi_sil', 'trg_tblmusterisayi_degis')");
        r.rows("SELECT coalesce(sum(Adet), 0) FROM tblmusterisayi");
        for (const char* party : {"tblmusteri", "tbltedarikci"}) {
            const std::string p = party;
            r.rows(("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('trg_" + p +
                    "sinif_bakiye', 'trg_" + p + "sinif_bakiyeekle', 'trg_" + p + "sinif_ekle', 'trg_" + p +
                    "sinif_sil', 'trg_" + p + "sinif_anahtar')")
                           .c_str());
            r.rows(("SELECT coalesce(sum(Adet), 0) FROM " + p + "sinif WHERE Sinif = 1").c_str());
            r.rows(("SELECT coalesce(sum(Adet), 0) FROM " + p + "sinif WHERE Sinif = -1").c_str());
        }
        r.rows("SELECT Sum(ToplamBorc), Sum(ToplamTahsilat) FROM (SELECT Ay, CASE WHEN BorcDolu > 0 THEN Borc END AS "
               "ToplamBorc, CASE WHEN TahsilatDolu > 0 THEN Tahsilat END AS ToplamTahsilat FROM tblislemay WHERE "
               "Adet > 0) AS t");
        r.rows("SELECT Count(*) FROM tbltedarikci");
        r.rows("SELECT Sum(ToplamBorc), Sum(ToplamOdeme) FROM (SELECT Ay, CASE WHEN BorcDolu > 0 THEN Borc END AS "
               "ToplamBorc, CASE WHEN OdemeDolu > 0 THEN Odeme END AS ToplamOdeme FROM tbltedarikciislemay WHERE "
               "Adet > 0) AS t");
        r.rows("SELECT Count(*) FROM tblstok");
        r.rows("SELECT Count(*) FROM tblstok WHERE Adet > 0");
        r.rows("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('trg_tblkasatoplam_ekle', "
               "'trg_tblkasatoplam_sil', 'trg_tblkasatoplam_degis')");
        r.rows("SELECT Sum(Giren), Sum(Cikan), Sum(Giren)-Sum(Cikan) FROM tblkasatoplam");
        r.rows("SELECT * FROM tblfirma");
    };
    firstAndWarm(
            QStringLiteral("general report to its preview"),
            [&](db::Database& d) { firstPage(preview, generalReport(readCompany(d), generalFigures(d)), nullptr); },
            rawSide);
}

void Bench::sales()
{
    const SalesCriteria year {QDate(2025, 12, 17), today, QString(), false};
    std::printf("  %d rows in the year\n", salesRows(db, year)->rowCount());
    firstAndWarm(
            QStringLiteral("sales query, one year"), [&](db::Database& d) { salesRows(d, year); },
            [](db::Database& d) {
                Raw r;
                r.h = d.handle();
                r.rows("SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, tblislem.Yapilan, tblislem.Tarih, "
                       "tblislemdetay.Adi AS UrunAdi, tblislemdetay.Fiyat, tblislemdetay.Miktar, tblislemdetay.Tutar "
                       "FROM (tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid) LEFT JOIN "
                       "tblislemdetay ON tblislem.Sirano = tblislemdetay.IslemKimlik WHERE tblislem.Tarih BETWEEN ?1 "
                       "AND ?2 AND tblislem.Borc > 0",
                       {"2025-12-17", "2026-12-16"});
            },
            3);
}

} // namespace

int main(int argc, char* argv[])
{
    // Laying out measures text with the fonts; it needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<db::Database> db = bench::openBenchFolder(argc, argv);
    if (!db) return 1;
    bench::FailOnMessage messages;
    RealPlatform real;
    Platform& rp = real.platform();
    Platform platform {messages, rp.dialogs, rp.printers, rp.clock, rp.launcher, rp.sound, rp.clipboard, rp.modal};
    try {
        Bench b(*db, platform);
        b.reminders();
        b.statement();
        b.debtors();
        b.general();
        b.sales();
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    std::printf("peak memory: %.0f MiB\n", bench::peakMemoryMiB());
    return 0;
}
