#pragma once

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>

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
};

} // namespace kv::bench
