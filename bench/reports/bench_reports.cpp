// The reports on the generated data file: the six start-up reminder counts together, the
// statement of the customer with 10,000 rows to its laid-out first page, the debtor list over
// every customer to its laid-out first page, the general report's figures and a year of the
// sales query; each beside the raw SQL time of the same statements read through the C API.
//
//   karvola_bench_reports <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "balances/BalanceRows.h"
#include "db/Database.h"
#include "lists/SalesQuery.h"
#include "reminders/ReminderRows.h"
#include "report/Layout.h"
#include "statement/AccountReportRows.h"
#include "statement/DebtorList.h"
#include "statement/StatementReport.h"

#include <QApplication>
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

void reminders(db::Database& db, const Raw& raw)
{
    // As installed: every reminder of today only, no stock count.
    const ReminderSettings installed;
    bench::report(QStringLiteral("six reminder counts, today only"),
                  bench::measure(10, [&] { countReminders(db, installed, today); }));
    // Every reminder looking back, with the stock count: the raw side reads the same.
    ReminderSettings s;
    s.godeme = s.tgodeme = s.gsenet = s.gcek = s.gbakim = s.gstok = true;
    const auto program = bench::measure(10, [&] { countReminders(db, s, today); });
    const QByteArray customers =
        (QStringLiteral("SELECT count(*) FROM (") + customerPromises(false) + QStringLiteral(") AS t")).toUtf8();
    const std::vector<std::pair<const char*, QByteArray>> counts{
        {"customer promises", customers},
        {"supplier promises",
         "SELECT count(*) FROM (SELECT t.Adi FROM tbltedarikciislem p INNER JOIN tbltedarikci t "
         "ON t.Kimlik = p.TedarikciKimlik WHERE p.OdemeSozuTarihi <= ?1 "
         "GROUP BY p.TedarikciKimlik, t.Adi, t.Sektoru, t.Telefon, p.OdemeSozuTarihi, p.Tarih "
         "HAVING (SELECT Sum(b.Borc)-Sum(b.Odeme) FROM tbltedarikciislem b "
         "WHERE b.TedarikciKimlik = p.TedarikciKimlik) > 0) AS t"},
        {"notes", "SELECT count(*) FROM tblsenet WHERE OdemeTarihi <= ?1 AND Durumu = 'Ödenmedi'"},
        {"cheques", "SELECT count(*) FROM tblcek WHERE KesideTarihi <= ?1 AND (Durumu = 'Tahsil Edilmedi' OR "
                    "Durumu = 'Ödenmedi')"},
        {"maintenance", "SELECT count(*) FROM tblmusteri WHERE BakimTarihi <= ?1"},
        {"stock", "SELECT count(*) FROM tblstok WHERE Adet < 5"}};
    bench::Timing all;
    for (const auto& [name, sql] : counts) {
        const char* day = QByteArray(name) == "maintenance" ? "2026-12-30" : "2026-12-16";
        const auto t = bench::measure(10, [&] { raw.rows(sql.constData(), {day}); });
        bench::report(QStringLiteral("  raw count: ") + QLatin1String(name), t);
        all.medianMs += t.medianMs;
        all.minMs += t.minMs;
        all.maxMs += t.maxMs;
        all.runs = t.runs;
    }
    const bench::Timing rawTime = all;
    bench::report(QStringLiteral("six reminder counts"), program, rawTime);
}

void statement(db::Database& db, const Raw& raw)
{
    StatementPrintout p;
    p.customer.sirano = 1;
    const auto program = bench::measure(5, [&] {
        const auto rows = customerAccountRows(db, 1, std::nullopt, Movements::All);
        report::layoutReport(statementReport(p, {}), rows, QDateTime(today, QTime(10, 0)));
    });
    const auto rawTime = bench::measure(5, [&] {
        raw.rows("SELECT * FROM tblislem WHERE Islemid = 1 ORDER BY Tarih ASC, Saat ASC, Sirano ASC");
    });
    bench::report(QStringLiteral("statement of 10,000 rows, laid out"), program, rawTime);
}

void debtors(db::Database& db, const Raw& raw)
{
    const auto program = bench::measure(5, [&] {
        const auto rows = debtorRows(db, {});
        report::layoutReport(debtorListReport({}, debtorCriterion(std::nullopt), debtorTotals(*rows)), rows,
                             QDateTime(today, QTime(10, 0)));
    });
    const auto rawTime = bench::measure(5, [&] {
        raw.rows("SELECT tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, tblmusteri.TcNo, "
                 "Sum(tblislem.Tahsilat) AS ToplamTahsilat, Sum(tblislem.Borc) AS ToplamBorc, "
                 "Sum(tblislem.Borc)-Sum(tblislem.Tahsilat) AS Bakiye FROM tblmusteri INNER JOIN tblislem ON "
                 "tblmusteri.Sirano = tblislem.Islemid GROUP BY tblmusteri.Sirano, tblmusteri.Adi, tblmusteri.Soyadi, "
                 "tblmusteri.Cep, tblmusteri.TcNo HAVING Sum(tblislem.Borc)-Sum(tblislem.Tahsilat) > 0");
    });
    bench::report(QStringLiteral("debtor list, laid out"), program, rawTime);
}

void general(db::Database& db)
{
    bench::report(QStringLiteral("general report figures"), bench::measure(5, [&] { generalFigures(db); }));
}

void sales(db::Database& db, const Raw& raw)
{
    const SalesCriteria year{QDate(2025, 12, 17), today, QString(), false};
    const auto program = bench::measure(5, [&] { salesRows(db, year); });
    const auto rawTime = bench::measure(5, [&] {
        raw.rows("SELECT tblmusteri.Adi, tblmusteri.Soyadi, tblmusteri.Cep, tblislem.Yapilan, tblislem.Tarih, "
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::unique_ptr<db::Database> db = bench::openBenchFolder(argc, argv);
    if (!db) return 1;
    const Raw raw{db->handle()};
    reminders(*db, raw);
    statement(*db, raw);
    debtors(*db, raw);
    general(*db);
    sales(*db, raw);
    std::printf("peak memory: %.0f MiB\n", bench::peakMemoryMiB());
    return 0;
}
