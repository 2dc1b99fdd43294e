#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The customers' sums the file keeps, as the program reads them: one row per customer key
// with account rows, the sums as sum() gives them.
#define KV_KEPT_CUSTOMER_TOTALS                                                                                        \
    "(SELECT Islemid, CASE WHEN BorcDolu > 0 THEN Borc END AS ToplamBorc, "                                            \
    "CASE WHEN TahsilatDolu > 0 THEN Tahsilat END AS ToplamTahsilat FROM tblmusteritoplam WHERE Adet > 0)"

// The suppliers' sums the same way.
#define KV_KEPT_SUPPLIER_TOTALS                                                                                        \
    "(SELECT TedarikciKimlik, CASE WHEN BorcDolu > 0 THEN Borc END AS ToplamBorc, "                                    \
    "CASE WHEN OdemeDolu > 0 THEN Odeme END AS ToplamOdeme FROM tbltedarikcitoplam WHERE Adet > 0)"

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
    // The program's check that the file keeps a table's sums, before it reads them.
    void keptSumsCheck(const char* sumsTable = "tblmusteritoplam") const
    {
        const std::string t = sumsTable;
        for (const std::string& sql :
             {"SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name IN ('trg_" + t + "_ekle', 'trg_" + t +
                      "_sil', 'trg_" + t + "_degis')",
              "SELECT count(*) FROM sqlite_master WHERE type IN ('table','view') AND lower(name) = lower('" + t +
                      "')"}) {
            sqlite3_stmt* st = prepare(sql.c_str());
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
    }
};

} // namespace kv::bench
