/*
 * Has SQLite retry a locked file in short sleeps up to a limit, and notes when it last waited. The
 * counters are shared by the whole process, so one background read lengthens the wait of each
 * connection given this handler.
 */
#include "base/db/LockWait.h"

#include <atomic>
#include <chrono>

#include <sqlite3.h>

namespace kv::db {

namespace {

std::atomic<long long> lastWait {-1};
std::atomic<int> backgroundReads {0};

long long nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
}

constexpr int retryMs = 10;

int waitOnce(void*, int tries)
{
    lastWait.store(nowMs());
    // Looked up on each try, so a wait already begun follows the background reads; 2000 ms makes
    // 200 sleeps of 10 ms.
    const int limit = backgroundReads.load() > 0 ? checkWaitMs : lockWaitMs;
    if (tries * retryMs >= limit) return 0;
    sqlite3_sleep(retryMs);
    return 1;
}

} // namespace

void waitForLocks(sqlite3* handle)
{
    sqlite3_busy_handler(handle, waitOnce, nullptr);
}

bool lockWaitedWithin(int ms)
{
    const long long last = lastWait.load();
    return last >= 0 && nowMs() - last < ms;
}

BackgroundRead::BackgroundRead()
{
    ++backgroundReads;
}

BackgroundRead::~BackgroundRead()
{
    --backgroundReads;
}

} // namespace kv::db
