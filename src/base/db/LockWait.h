#pragma once

struct sqlite3;

namespace kv::db {

// How every connection of the program waits for a lock held by another connection or
// process before it gives up with "busy".
constexpr int lockWaitMs = 2000;
// While a background check reads the whole file (it cannot be interrupted), a save waits
// this long for it rather than fail.
constexpr int checkWaitMs = 120000;
void waitForLocks(sqlite3* handle);
// True when a connection has waited for a lock within the last ms milliseconds.
bool lockWaitedWithin(int ms);

// Marks a background read of the whole file for its lifetime.
class BackgroundRead {
public:
    BackgroundRead();
    ~BackgroundRead();
    BackgroundRead(const BackgroundRead&) = delete;
    BackgroundRead& operator=(const BackgroundRead&) = delete;
};

} // namespace kv::db
