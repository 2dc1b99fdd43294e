#pragma once

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>

namespace kv {

// A repeating timer handed out by the clock, so that tests can run time by hand.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
};

// "Now" for the whole program: dates written to the data file, the clocks of the
// status bars, and every wait. Nothing reads the system time behind its back.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }

    // A timer that calls onTick every interval until stopped; it dies with the returned object.
    virtual std::unique_ptr<Timer> createTimer(std::function<void()> onTick) = 0;

    // Calls action once after ms, unless context is destroyed first.
    virtual void singleShot(int ms, QObject* context, std::function<void()> action) = 0;

    // Waits ms while still processing pending window events.
    virtual void wait(int ms) = 0;
};

} // namespace kv
