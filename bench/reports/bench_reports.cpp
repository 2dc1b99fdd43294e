// The reports on the generated data file, each beside the raw SQL time of the same statements
// read through the C API: the six start-up reminder counts together (as installed, and with
// every setting looking back over all years), the statement of the customer with 10,000 rows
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

QByteArray countOf(const QString& statement)
{
    return (QStringLiteral("SELECT count(*) FROM (") + statement + QStringLiteral(") AS t")).toUtf8();
}

bench::Timing sumOf(const std::vector<bench::Timing>& parts)
{
    bench::Timing all;
    for (const bench::Timing& t : parts) {
        all.medianMs += t.medianMs;
        all.minMs += t.minMs;
        all.maxMs += t.maxMs;
        all.runs = t.runs;
    }
    return all;
}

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

    void reminders();
    void statement();
    void debtors();
    void general();
    void sales();
};

void Bench::reminders()
{
    bench::report(QStringLiteral("six reminder counts, today only (as installed)"),
                  bench::measure(10, [&] { countReminders(db, ReminderSettings(), today); }));
    // Every reminder looking back, with the stock count: the raw side runs the same statements.
    ReminderSettings s;
    s.godeme = s.tgodeme = s.gsenet = s.gcek = s.gbakim = s.gstok = true;
    s.gmiktar = 5;
    const auto program = bench::measure(10, [&] { countReminders(db, s, today); });
    const std::vector<std::tuple<const char*, QByteArray, const char*>> counts {
            {"customer promises", countOf(customerPromises(db, false)), "2026-12-16"},
            {"supplier promises", countOf(supplierPromises(db, true)), "2026-12-16"},
            {"notes", "SELECT count(*) FROM tblsenet WHERE OdemeTarihi <= ?1 AND Durumu = 'Ödenmedi'", "2026-12-16"},
            {"cheques",
             "SELECT count(*) FROM tblcek WHERE KesideTarihi <= ?1 AND (Durumu = 'Tahsil Edilmedi' OR Durumu = 'Ödenmedi')",
             "2026-12-16"},
            {"maintenance", "SELECT count(*) FROM tblmusteri WHERE BakimTarihi <= ?1", "2026-12-30"},
            {"stock", "SELECT count(*) FROM tblstok WHERE Adet < 5", nullptr}};
    std::vector<bench::Timing> parts;
    for (const auto& [name, sql, day] : counts) {
        parts.push_back(bench::measure(10, [&, &sql = sql, day = day] {
            if (day)
                raw.rows(sql.constData(), {day});
            else
                raw.rows(sql.constData());
        }));
        bench::report(QStringLiteral("  raw count: ") + QLatin1String(name), parts.back());
    }
    bench::report(QStringLiteral("six reminder counts, every one looking back"), program, sumOf(parts));
    // At start the counts are the first reads of a newly opened file: every page they touch is
    // read and decrypted once (the file itself stays in the system's cache).
    const QString password = InstallSettings::load(QFileInfo(db.path()).absolutePath()).databasePassword();
    std::unique_ptr<db::Database> fresh;
    bench::report(QStringLiteral("  the same, first reads after opening the file"),
                  bench::measureWithSetup(
                          5,
                          [&] {
                              fresh.reset();
                              fresh = db::Database::open(db.path(), password);
                          },
                          [&] { countReminders(*fresh, s, today); }));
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
    const auto program =
            bench::measure(5, [&] { firstPage(preview, generalReport(readCompany(db), generalFigures(db)), nullptr); });
    const auto rawTime = bench::measure(5, [&] {
        raw.rows("SELECT Count(*) FROM tblmusteri");
        raw.keptSumsCheck();
        raw.rows(
                "SELECT Sum(CASE WHEN p.Sirano IS NOT NULL AND k.Bakiye > 0 THEN 1 ELSE 0 END), "
                "Sum(CASE WHEN p.Sirano IS NOT NULL AND k.Bakiye < 0 THEN 1 ELSE 0 END), Sum(k.Borc), Sum(k.Odenen) "
                "FROM (SELECT Anahtar, Borc, Odenen, coalesce(Borc, 0) - coalesce(Odenen, 0) AS Bakiye FROM "
                "(SELECT Islemid AS Anahtar, ToplamBorc AS Borc, ToplamTahsilat AS Odenen FROM " KV_KEPT_CUSTOMER_TOTALS
                " AS t)) AS k LEFT JOIN tblmusteri p ON p.Sirano = k.Anahtar");
        raw.rows("SELECT Count(*) FROM tbltedarikci");
        raw.keptSumsCheck("tbltedarikcitoplam");
        raw.rows(
                "SELECT Sum(CASE WHEN p.Kimlik IS NOT NULL AND k.Bakiye > 0 THEN 1 ELSE 0 END), "
                "Sum(CASE WHEN p.Kimlik IS NOT NULL AND k.Bakiye < 0 THEN 1 ELSE 0 END), Sum(k.Borc), Sum(k.Odenen) "
                "FROM (SELECT Anahtar, Borc, Odenen, coalesce(Borc, 0) - coalesce(Odenen, 0) AS Bakiye FROM "
                "(SELECT TedarikciKimlik AS Anahtar, ToplamBorc AS Borc, ToplamOdeme AS Odenen FROM " KV_KEPT_SUPPLIER_TOTALS
                " AS t)) AS k LEFT JOIN tbltedarikci p ON p.Kimlik = k.Anahtar");
        raw.rows("SELECT Count(*) FROM tblstok");
        raw.rows("SELECT Count(*) FROM tblstok WHERE Adet > 0");
        raw.rows("SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('trg_tblkasatoplam_ekle', "
                 "'trg_tblkasatoplam_sil', 'trg_tblkasatoplam_degis')");
        raw.rows("SELECT Sum(Giren), Sum(Cikan), Sum(Giren)-Sum(Cikan) FROM tblkasatoplam");
    });
    bench::report(QStringLiteral("general report to its preview"), program, rawTime);
}

void Bench::sales()
{
    const SalesCriteria year {QDate(2025, 12, 17), today, QString(), false};
    const auto program = bench::measure(5, [&] { salesRows(db, year); });
    const auto rawTime = bench::measure(5, [&] {
        raw.rows(
                "SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, tblislem.Yapilan, tblislem.Tarih, "
                "tblislemdetay.Adi AS UrunAdi, tblislemdetay.Fiyat, tblislemdetay.Miktar, tblislemdetay.Tutar "
                "FROM (tblmusteri INNER JOIN tblislem ON tblmusteri.Sirano = tblislem.Islemid) LEFT JOIN tblislemdetay "
                "ON tblislem.Sirano = tblislemdetay.IslemKimlik WHERE tblislem.Tarih BETWEEN ?1 AND ?2 AND "
                "tblislem.Borc > 0",
                {"2025-12-17", "2026-12-16"});
    });
    bench::report(QStringLiteral("sales query, one year"), program, rawTime);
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
