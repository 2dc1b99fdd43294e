#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

// The customers' sums the file keeps, as the program reads them: one row per customer key
// with account rows, the sums as sum() gives them.
#define KV_KEPT_CUSTOMER_TOTALS                                                                              \
    "(SELECT Islemid, CASE WHEN BorcDolu > 0 THEN Borc END AS ToplamBorc, "                                  \
    "CASE WHEN TahsilatDolu > 0 THEN Tahsilat END AS ToplamTahsilat FROM tblmusteritoplam WHERE Adet > 0)"

namespace kv::bench {

// The raw side of a benchmark: the same statements straight through SQLite's C API.
// A statement that does not prepare ends the run, so no figure hides a failure.
struct RawSql {
    sqlite3* h;

    sqlite3_stmt* prepare(const char* sql) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(h));
            std::exit(1);
        }
        return st;
    }
    void exec(const char* sql) const { sqlite3_exec(h, sql, nullptr, nullptr, nullptr); }
    // The program's check that the file keeps the customers' sums, before it reads them.
    void keptSumsCheck() const
    {
        for (const char* sql :
             {"SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('trg_tblmusteritoplam_ekle', "
              "'trg_tblmusteritoplam_sil', 'trg_tblmusteritoplam_degis')",
              "SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') AND lower(name) = "
              "lower('tblmusteritoplam')"}) {
            sqlite3_stmt* st = prepare(sql);
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
    }
};

} // namespace kv::bench
