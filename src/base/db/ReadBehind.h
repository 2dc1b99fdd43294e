#pragma once

#include "base/db/Database.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace kv::db {

// Opens the data file once more, for a read behind the window on a connection of its own.
using Opener = std::function<std::unique_ptr<Database>()>;

// How a table is read a block at a time; tests shrink the blocks and act between them.
struct Blocks {
    int rows = 5000;
    // Runs on the reading thread after each block, while no lock is held.
    std::function<void()> afterBlock;
};

// Reads every row of a table in the order of its integer key, a block at a time, each block
// a short read of its own: a save on another connection waits for one block at most, never
// for the whole table. `select` is "Select <key>, … From <table>" (the key first, no Where).
// False when stopped before the end.
bool readInBlocks(Database& db, const QString& select, const QString& key, const Blocks& blocks,
                  const std::function<void(const Statement&)>& row, const std::atomic<bool>& stop);

// A connection for a read behind the window: a small page cache, as it reads each page once.
void keepCacheSmall(Database& db);

// One piece of work run on a thread with a connection of its own; the thread that started it
// takes its result, waiting for it if need be. Destroying it stops the work and waits.
template<class T> class ReadBehind {
public:
    using Work = std::function<T(Database&, const std::atomic<bool>& stop)>;

    ReadBehind() = default;
    ~ReadBehind() { cancel(); }
    ReadBehind(const ReadBehind&) = delete;
    ReadBehind& operator=(const ReadBehind&) = delete;

    void start(Opener open, Work work)
    {
        cancel();
        stop_ = false;
        std::promise<T> promise;
        result_ = promise.get_future();
        thread_ = std::thread(
                [this, open = std::move(open), work = std::move(work), promise = std::move(promise)]() mutable {
                    try {
                        const std::unique_ptr<Database> db = open();
                        keepCacheSmall(*db);
                        promise.set_value(work(*db, stop_));
                    } catch (...) {
                        promise.set_exception(std::current_exception());
                    }
                });
    }
    // True from start until the result is taken.
    bool pending() const { return result_.valid(); }
    // True when no work runs: none started, or it has ended (its result maybe not yet taken).
    bool ended() const
    {
        return !result_.valid() || result_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Waits for the work: its result, or nothing when it failed (the caller reads for itself).
    std::optional<T> take()
    {
        if (!result_.valid()) return std::nullopt;
        std::optional<T> out;
        try {
            out.emplace(result_.get());
        } catch (...) {
            out.reset();
        }
        thread_.join();
        return out;
    }
    void cancel()
    {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        result_ = {};
    }

private:
    std::atomic<bool> stop_ {false};
    std::future<T> result_;
    std::thread thread_;
};

// One T per connection, shared by everyone who asks while anyone holds it.
template<class T> std::shared_ptr<T> sharedPerConnection(const Database& db, const std::function<T*()>& make)
{
    static std::map<const Database*, std::weak_ptr<T>> known;
    std::erase_if(known, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<T>& slot = known[&db];
    if (auto existing = slot.lock()) return existing;
    std::shared_ptr<T> made(make());
    slot = made;
    return made;
}

} // namespace kv::db
