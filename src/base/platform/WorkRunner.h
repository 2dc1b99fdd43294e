#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace kv {

// Runs work away from the window thread and hands its end back to the window thread. Tests
// use a runner that does both at once, in order.
class WorkRunner {
public:
    virtual ~WorkRunner() = default;
    // work runs elsewhere and is given a flag that is set when the runner must stop (the
    // program ends); done then runs on the window thread, unless the runner stopped first.
    virtual void run(std::function<void(const std::atomic<bool>& stop)> work, std::function<void()> done) = 0;
};

// The program's runner: one thread per piece of work. Destroying it sets the stop flag and
// waits for the threads; an end not yet handed back is dropped.
class ThreadRunner final : public WorkRunner {
public:
    ThreadRunner() = default;
    ~ThreadRunner() override;
    ThreadRunner(const ThreadRunner&) = delete;
    ThreadRunner& operator=(const ThreadRunner&) = delete;

    void run(std::function<void(const std::atomic<bool>& stop)> work, std::function<void()> done) override;

private:
    QObject windowSide_; // lives on the window thread; queued ends are delivered through it
    std::atomic<bool> stop_ {false};
    std::vector<std::thread> threads_;
};

} // namespace kv
