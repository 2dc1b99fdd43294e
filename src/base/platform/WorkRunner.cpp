/*
 * Gives each piece of work its own thread and queues its end to the thread windowSide_ lives on.
 */
#include "base/platform/WorkRunner.h"

namespace kv {

ThreadRunner::~ThreadRunner()
{
    stop_ = true;
    // The threads use this object's members, so they must finish before those are destroyed.
    for (std::thread& t : threads_) t.join();
}

void ThreadRunner::run(std::function<void(const std::atomic<bool>& stop)> work, std::function<void()> done)
{
    threads_.emplace_back([this, work = std::move(work), done = std::move(done)]() mutable {
        work(stop_);
        if (!stop_) QMetaObject::invokeMethod(&windowSide_, std::move(done), Qt::QueuedConnection);
    });
}

} // namespace kv
