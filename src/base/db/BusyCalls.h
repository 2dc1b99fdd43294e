#pragma once

#include <functional>
#include <thread>

namespace kv::db {

class Database;

// Calls busy every little while from inside SQLite's work on db for as long as it lives, so
// that a display stays alive through one long statement. An empty busy does nothing. Only
// statements run on the thread that made it call busy: work the connection is lent to runs
// on another thread and must not touch the display.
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
    std::thread::id thread_ = std::this_thread::get_id();
};

} // namespace kv::db
