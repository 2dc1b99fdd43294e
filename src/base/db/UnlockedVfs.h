#pragma once

#include <atomic>
#include <functional>

namespace kv::db {

// The name of a SQLite file layer that reads and writes like the system's own but takes no
// lock: a read-only connection opened through it never holds a writer up. What it reads may
// then be half of a save; its user must allow for that.
//
// Its descriptors close the way the system's layer closes them, so closing one never drops
// the locks this process's other connections hold on the same file.
const char* unlockedVfs();

// What a connection of the layer answers to while it reads, on the thread that reads.
struct UnlockedReads {
    const std::atomic<bool>* stop = nullptr; // set: every further read fails, so the work ends soon
    std::function<void()> beforeRead; // called before every read (tests hold the reader with it)
};

// Puts reads on this thread under watch for as long as it lives.
class WatchUnlockedReads {
public:
    explicit WatchUnlockedReads(const UnlockedReads& reads);
    ~WatchUnlockedReads();
    WatchUnlockedReads(const WatchUnlockedReads&) = delete;
    WatchUnlockedReads& operator=(const WatchUnlockedReads&) = delete;

private:
    const UnlockedReads* previous_;
};

} // namespace kv::db
