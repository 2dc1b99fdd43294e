#pragma once

#include "base/db/ServerAddress.h"

#include <optional>

namespace kv::test {

// Which engine a test program runs on: the data file, or, with KARVOLA_TEST_ENGINE=server,
// a database of its own on the throwaway server the test command starts (its address in
// KARVOLA_TEST_PGHOST, _PGPORT, _PGUSER, _PGPASSWORD and _PGDATABASE).
bool onServer();
// The test server's address (its maintenance database), when the test command gave one.
std::optional<db::ServerAddress> testServer();
// A new database with empty books of the current layout on the test server, dropped when
// the test program ends.
db::ServerAddress freshServerBooks();
// A new, empty database (no tables) on the test server, dropped when the program ends.
db::ServerAddress emptyServerDatabase();

} // namespace kv::test
