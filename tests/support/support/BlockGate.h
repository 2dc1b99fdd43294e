#pragma once

#include "base/db/ReadBehind.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kv::test {

// Holds a read behind the window after its first block until the test lets it go on, so
// that the test can write while the read is half done.
class BlockGate {
public:
    db::Blocks blocks(int rows)
    {
        return {rows, [this] {
                    std::unique_lock lock(m_);
                    if (reached_) return;
                    reached_ = true;
                    cv_.notify_all();
                    cv_.wait(lock, [this] { return released_; });
                }};
    }
    // False when the read never got past its first block.
    bool waitUntilHeld()
    {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, std::chrono::seconds(20), [this] { return reached_; });
    }
    void release()
    {
        {
            const std::lock_guard lock(m_);
            released_ = true;
        }
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool reached_ = false;
    bool released_ = false;
};

} // namespace kv::test
