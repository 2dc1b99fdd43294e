// The account book on the generated data file: loading a customer with a full recompute of
// the running balances (also through the window, grid filled) to the book shown and to the
// balances stored behind it, and the append step for a
// new row, for the customer with 10,000 rows and for a typical one; each beside the raw SQL
// time of the same statements.
//
//   karvola_bench_accountbook <folder made by karvola_bench_data>
#include "BenchServices.h"
#include "BenchTiming.h"
#include "RawSql.h"
#include "base/db/Database.h"
#include "base/install/AppContext.h"
#include "base/install/InstallSettings.h"
#include "base/platform/MessageService.h"
#include "core/platform/RealPlatform.h"
#include "customers/accountbook/AccountBook.h"
#include "customers/windows/Tfrmdefter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace kv;

namespace {

// ---- The same statements straight through the C API ------------------------------------

struct Raw : bench::RawSql {
    // Customer, rows, totals; every column read; walk and write what changed; flag. Without
    // store, only what the book does before it shows: the walk in memory.
    void load(qint64 customer, bool store = true) const
    {
        sqlite3_stmt* c = prepare("select * from tblmusteri where Sirano=?1");
        sqlite3_bind_int64(c, 1, customer);
        bool trusted = false;
        while (sqlite3_step(c) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(c); ++i) sqlite3_column_text(c, i);
            trusted = sqlite3_column_int64(c, 11) != 0;
        }
        sqlite3_finalize(c);

        sqlite3_stmt* r = prepare("SELECT Sirano, Sikayet, Yapilan, Km, Fiyat, Adet, Tarih, Saat, Borc, Tahsilat, "
                                  "YuruyenBakiye, OdemeSozuTarihi, Aciklama FROM tblislem WHERE Islemid = ?1 "
                                  "ORDER BY Tarih, Saat, Sirano");
        sqlite3_bind_int64(r, 1, customer);
        struct Row {
            qint64 key, borc, tahsilat, balance;
        };
        std::vector<Row> rows;
        while (sqlite3_step(r) == SQLITE_ROW) {
            for (int i : {1, 2, 3, 6, 7, 11, 12}) sqlite3_column_text(r, i);
            sqlite3_column_double(r, 5);
            rows.push_back({sqlite3_column_int64(r, 0), sqlite3_column_int64(r, 8), sqlite3_column_int64(r, 9),
                            sqlite3_column_int64(r, 10)});
        }
        sqlite3_finalize(r);

        sqlite3_stmt* t = prepare("SELECT coalesce(sum(Borc), 0), coalesce(sum(Tahsilat), 0) FROM tblislem "
                                  "WHERE Islemid = ?1");
        sqlite3_bind_int64(t, 1, customer);
        sqlite3_step(t);
        sqlite3_finalize(t);

        if (trusted) return;
        if (!store) {
            qint64 running = 0;
            for (Row& row : rows) row.balance = running = row.borc != 0 ? running + row.borc : running - row.tahsilat;
            return;
        }
        exec("BEGIN IMMEDIATE");
        sqlite3_stmt* u = prepare("UPDATE tblislem SET YuruyenBakiye = ?1 WHERE Sirano = ?2");
        qint64 running = 0;
        for (const Row& row : rows) {
            running = row.borc != 0 ? running + row.borc : running - row.tahsilat;
            if (running == row.balance) continue;
            sqlite3_bind_int64(u, 1, running);
            sqlite3_bind_int64(u, 2, row.key);
            sqlite3_step(u);
            sqlite3_reset(u);
        }
        sqlite3_finalize(u);
        sqlite3_stmt* f = prepare("UPDATE tblmusteri SET YuruyenBakiyeHesapla = 1 WHERE Sirano = ?1");
        sqlite3_bind_int64(f, 1, customer);
        sqlite3_step(f);
        sqlite3_finalize(f);
        exec("COMMIT");
    }

    qint64 int64(const char* sql, qint64 a, qint64 b = -1) const
    {
        sqlite3_stmt* st = prepare(sql);
        sqlite3_bind_int64(st, 1, a);
        if (b >= 0) sqlite3_bind_int64(st, 2, b);
        const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
        sqlite3_finalize(st);
        return v;
    }

    // The append step's statements: flag, the new row, the last row in date-and-key order,
    // whether a row comes after it, the last rows other than it in both orders, the balance
    // before, the write.
    void append(qint64 customer, qint64 row, bool write = true) const
    {
        int64("SELECT YuruyenBakiyeHesapla FROM tblmusteri WHERE Sirano = ?1", customer);
        sqlite3_stmt* r = prepare("SELECT Sirano, Sikayet, Yapilan, Km, Fiyat, Adet, Tarih, Saat, Borc, Tahsilat, "
                                  "YuruyenBakiye, OdemeSozuTarihi, Aciklama FROM tblislem WHERE Sirano = ?1");
        sqlite3_bind_int64(r, 1, row);
        sqlite3_step(r);
        const std::string tarih = reinterpret_cast<const char*>(sqlite3_column_text(r, 6));
        const std::string saat = reinterpret_cast<const char*>(sqlite3_column_text(r, 7));
        const qint64 debt = sqlite3_column_int64(r, 8);
        sqlite3_finalize(r);
        int64("SELECT Sirano FROM tblislem WHERE Islemid = ?1 ORDER BY Tarih DESC, Sirano DESC LIMIT 1", customer);
        sqlite3_stmt* l = prepare("SELECT 1 FROM tblislem WHERE Islemid = ?1 AND Tarih >= ?3 AND Sirano <> ?2 AND "
                                  "(Tarih > ?3 OR coalesce(Saat, '') > ?4 OR Sirano > ?2) LIMIT 1");
        sqlite3_bind_int64(l, 1, customer);
        sqlite3_bind_int64(l, 2, row);
        sqlite3_bind_text(l, 3, tarih.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(l, 4, saat.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(l);
        sqlite3_finalize(l);
        int64("SELECT Sirano FROM tblislem WHERE Islemid = ?1 AND Sirano <> ?2 "
              "ORDER BY Tarih DESC, Saat DESC, Sirano DESC LIMIT 1",
              customer, row);
        int64("SELECT Sirano FROM tblislem WHERE Islemid = ?1 AND Sirano <> ?2 ORDER BY Tarih DESC, Sirano DESC LIMIT 1",
              customer, row);
        const qint64 before = int64("SELECT YuruyenBakiye FROM tblislem WHERE Islemid = ?1 AND Sirano <> ?2 "
                                    "ORDER BY Tarih DESC, Sirano DESC LIMIT 1",
                                    customer, row);
        if (!write) return;
        sqlite3_stmt* u = prepare("UPDATE tblislem SET YuruyenBakiye = ?1 WHERE Sirano = ?2");
        sqlite3_bind_int64(u, 1, before + debt);
        sqlite3_bind_int64(u, 2, row);
        sqlite3_step(u);
        sqlite3_finalize(u);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    // The window's figure needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    try {
        auto d = bench::openBenchFolder(argc, argv);
        if (!d) return 2;
        const Raw raw {d->handle()};
        bench::FailOnMessage messages;
        AccountBook book(*d, messages);
        std::vector<qint64> added;

        const auto distrust = [&](qint64 c) {
            d->exec(QStringLiteral("UPDATE tblmusteri SET YuruyenBakiyeHesapla = 0 WHERE Sirano = :c"),
                    {{QStringLiteral("c"), c}});
        };
        const auto staleBalances = [&](qint64 c) {
            distrust(c);
            d->exec(QStringLiteral("UPDATE tblislem SET YuruyenBakiye = 0 WHERE Islemid = :c"),
                    {{QStringLiteral("c"), c}});
        };
        // A new debt dated on the customer's latest day, as an entry window writes it.
        const auto newRow = [&](qint64 c) {
            d->exec(QStringLiteral("INSERT INTO tblislem (Islemid, Tarih, Saat, Yapilan, Fiyat, Adet, Borc, Tahsilat) "
                                   "SELECT :c, max(Tarih), '23:59:59', 'ÖLÇÜM', 100000, 1, 100000, 0 "
                                   "FROM tblislem WHERE Islemid = :c"),
                    {{QStringLiteral("c"), c}});
            added.push_back(d->lastInsertId());
            return added.back();
        };

        for (const qint64 customer : {qint64(1), qint64(25000)}) {
            const int rows = d->scalar(QStringLiteral("SELECT count(*) FROM tblislem WHERE Islemid = :c"),
                                       {{QStringLiteral("c"), customer}})
                                     .toInt();
            const int runs = rows > 1000 ? 20 : 200;
            const QString who = QStringLiteral("customer %1 (%2 rows)").arg(customer).arg(rows);

            bench::report(who + QStringLiteral(": load + recompute"),
                          bench::measureWithSetup(
                                  runs, [&] { distrust(customer); }, [&] { book.load(customer); }),
                          bench::measureWithSetup(
                                  runs, [&] { distrust(customer); }, [&] { raw.load(customer); }));
            // The book shows the walked balances at once and stores them behind the window:
            // first to the book shown, then to the balances stored as well.
            bench::report(who + QStringLiteral(": load, all balances stale, shown"),
                          bench::measureWithSetup(
                                  runs, [&] { staleBalances(customer); }, [&] { book.load(customer); }),
                          bench::measureWithSetup(
                                  runs, [&] { staleBalances(customer); }, [&] { raw.load(customer, false); }));
            bench::report(who + QStringLiteral(": load, all balances stale, stored"),
                          bench::measureWithSetup(
                                  runs, [&] { staleBalances(customer); },
                                  [&] {
                                      book.load(customer);
                                      d->awaitLoan();
                                  }),
                          bench::measureWithSetup(
                                  runs, [&] { staleBalances(customer); }, [&] { raw.load(customer); }));

            {
                RealPlatform platform;
                AppContext context(QFileInfo(d->path()).absolutePath(), *d, platform.platform());
                Tfrmdefter window(context);
                window.show();
                bench::report(who + QStringLiteral(": window: pick + recompute, shown"),
                              bench::measureWithSetup(
                                      runs, [&] { distrust(customer); }, [&] { window.customerPicked(customer); }),
                              bench::measureWithSetup(
                                      runs, [&] { distrust(customer); }, [&] { raw.load(customer, false); }));
            }

            book.load(customer);
            qint64 row = 0;
            const auto program = bench::measureWithSetup(
                    runs,
                    [&] {
                        row = newRow(customer);
                        book.refreshTotals(true); // what the entry window does before the step
                    },
                    [&] { book.appendStep(row); });
            const auto rawAppend = bench::measureWithSetup(
                    runs, [&] { row = newRow(customer); }, [&] { raw.append(customer, row); });
            bench::report(who + QStringLiteral(": append step"), program, rawAppend);
            // The same step once more finds the balance right and writes nothing: the work of
            // the program itself, without the disk's sync of the commit.
            bench::report(who + QStringLiteral(": append step, no write"),
                          bench::measure(runs, [&] { book.appendStep(row); }),
                          bench::measure(runs, [&] { raw.append(customer, row, false); }));
        }

        std::printf("account book with the 10,000-row customer shown: peak %.0f MiB\n", bench::peakMemoryMiB());
        // Leave the file as the generator made it.
        db::Transaction tx(*d);
        for (qint64 row : added)
            d->exec(QStringLiteral("DELETE FROM tblislem WHERE Sirano = :s"), {{QStringLiteral("s"), row}});
        tx.commit();
        book.close();
        for (const qint64 customer : {qint64(1), qint64(25000)}) {
            distrust(customer);
            book.load(customer);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
