#pragma once

#include <functional>

namespace kv::db {

class Database;

// Calls busy every little while from inside SQLite's work on db for as long as it lives, so
// that a display stays alive through one long statement. An empty busy does nothing.
class BusyCalls {
public:
    BusyCalls(Database& db, std::function<void()> busy);
    ~BusyCalls();
    BusyCalls(const BusyCalls&) = delete;
    BusyCalls& operator=(const BusyCalls&) = delete;

private:
    static int call(void* self);
    Database& db_;
    std::function<void()> busy_;
};

} // namespace kv::db
