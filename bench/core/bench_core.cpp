// Opening the data file with the start-up's version check, and one customer's account rows
// and totals, on the generated data file; each beside the raw SQL time of the same work.
//
//   karvola_bench_core <folder made by karvola_bench_data>
#include "BenchTiming.h"
#include "base/db/Query.h"
#include "base/install/InstallSettings.h"
#include "base/schema/Upgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <sqlite3.h>

using namespace kv;

namespace {

const QString rowsSql = QStringLiteral("Select * From tblislem Where Islemid = prm_id Order By Tarih, Sirano");
// sum() over no rows is NULL, so coalesce makes a customer without account rows come out as 0.
const QString totalsSql = QStringLiteral(
        "Select coalesce(sum(Borc),0) As ToplamBorc, coalesce(sum(Tahsilat),0) As ToplamTahsilat From tblislem "
        "Where Islemid = prm_id");

// The same statement straight through the C API: every row stepped, every column read.
int rawRows(sqlite3* h, const QString& sql, qint64 id)
{
    sqlite3_stmt* st = nullptr;
    // SQLite would take the bare prm_id for a column name, so the text first goes through the
    // program's own conversion. The customer key is then bound by position, as parameter 1.
    const QByteArray text = db::Query::bindable(sql).toUtf8();
    sqlite3_prepare_v2(h, text.constData(), -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, id);
    int n = 0;
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        // The values are fetched only for the cost of reading them. Everything but text is read as
        // an integer, so a NULL gives 0 and a REAL loses its fraction.
        for (int c = 0; c < cols; ++c) {
            if (sqlite3_column_type(st, c) == SQLITE_TEXT)
                sqlite3_column_text(st, c);
            else
                sqlite3_column_int64(st, c);
        }
        ++n;
    }
    sqlite3_finalize(st);
    return n;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Wrong usage ends with 2, a database error further down with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvola_bench_core <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString path = dir.filePath(QStringLiteral("Veri.mdb"));
    const QString password = InstallSettings::load(dir.path()).databasePassword();

    try {
        // The connection lives inside the timed function, so closing it is part of every run, as
        // sqlite3_close is on the raw side.
        const auto openProgram = bench::measure(20, [&] {
            auto d = db::Database::open(path, password);
            schema::SchemaUpgrade(*d).run();
        });
        const auto openRaw = bench::measure(20, [&] {
            sqlite3* h = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
            const QByteArray key = password.toUtf8();
            sqlite3_key(h, key.constData(), static_cast<int>(key.size()));
            // SQLCipher does not test the key in sqlite3_key. The first statement that reads the
            // file derives the key and decrypts pages, so without this query the raw figure would
            // miss most of the cost of opening.
            sqlite3_exec(h, "Select Versiyon From tbluser", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        });
        bench::report(QStringLiteral("open + version check"), openProgram, openRaw);

        // One connection serves all the measurements below, so opening and key derivation stay out
        // of their times.
        auto d = db::Database::open(path, password);
        for (const qint64 customer : {qint64(1), qint64(25000)}) {
            // Counted outside the timed runs, only to show in the report how many rows the figure
            // covers.
            const int rows = d->scalar(QStringLiteral("Select count(*) From tblislem Where Islemid = :i"),
                                       {{QStringLiteral("i"), customer}})
                                     .toInt();
            db::Query q(*d);
            const auto program = bench::measure(30, [&] {
                // The same query object is used again in each run and for the totals, so the
                // previous text has to go first.
                q.clear();
                q.add(rowsSql);
                q.setParam(QStringLiteral("prm_id"), customer);
                q.open();
                // Moving to the last row takes the program through the whole result, to match the
                // raw side, which steps every row.
                q.last();
            });
            // This runs on the program's own connection, so both sides share one page cache. The
            // statement is prepared anew in each run.
            const auto raw = bench::measure(30, [&] { rawRows(d->handle(), rowsSql, customer); });
            bench::report(QStringLiteral("customer %1 rows (%2 rows)").arg(customer).arg(rows), program, raw);

            // No move to the last row is needed here: a sum without GROUP BY gives exactly one
            // row.
            const auto totals = bench::measure(30, [&] {
                q.clear();
                q.add(totalsSql);
                q.setParam(QStringLiteral("prm_id"), customer);
                q.open();
            });
            const auto totalsRaw = bench::measure(30, [&] { rawRows(d->handle(), totalsSql, customer); });
            bench::report(QStringLiteral("customer %1 totals").arg(customer), totals, totalsRaw);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
