#pragma once

#include <QString>
#include <functional>

namespace kv {

// A start while the folder's last run is still making its close-time backup waits for that
// run to end, and says so, instead of saying that Karvola is already open.
struct WaitingNotice {
    std::function<void(const QString& text)> show; // puts the waiting window up
    std::function<void()> hide;
    std::function<void()> keepPainted; // called often while waiting
};

inline constexpr int closingRunWaitMs = 10 * 60 * 1000;

// True when it waited (the folder may still be held when the wait ran out: the opening then
// says that Karvola is open).
bool waitForClosingRun(const QString& programDir, const WaitingNotice& notice, int timeoutMs = closingRunWaitMs);

QString closingRunText();

} // namespace kv
