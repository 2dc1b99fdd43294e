#pragma once

#include "base/platform/WorkRunner.h"

#include <atomic>
#include <functional>

namespace kv::test {

// Runs the work and its end at once, in order, on the caller's thread.
class InlineRunner final : public WorkRunner {
public:
    std::atomic<bool> stop {false};
    int runs = 0;
    void run(std::function<void(const std::atomic<bool>&)> work, std::function<void()> done) override
    {
        ++runs;
        work(stop);
        done();
    }
};

} // namespace kv::test
