#pragma once

#include <QString>
#include <functional>

namespace kv {

// A lock on a file in the program folder that marks a running karvola. The system lets it
// go when the process ends in any way, so a killed run leaves no lock behind. Nothing that
// changes the data file (the key move, the run itself) starts before it is held.
class RunLock {
public:
    static constexpr const char* FileName = "karvola.lock";
    enum class Outcome { Taken, HeldElsewhere, CannotCreate };

    explicit RunLock(const QString& programDir);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    Outcome outcome() const { return outcome_; }
    bool held() const { return outcome_ == Outcome::Taken; }
    // The folder whose lock this is.
    const QString& programDir() const { return programDir_; }

private:
    QString programDir_;
    int fd_ = -1;
    Outcome outcome_ = Outcome::CannotCreate;
};

// The argument a karvola started by its own restart (after an update) gets: it waits for the
// ending run to let go of the folder instead of saying that Karvola is already open.
inline constexpr const char* RestartArgument = "--yeniden-baslat";
// Waits until no other karvola holds the folder's run lock, at most timeoutMs; false when one
// still does then. Between looks, tick is called (a waiting window keeps itself painted).
bool waitForRunLock(const QString& programDir, int timeoutMs, const std::function<void()>& tick = {});

// Marks this run as closing (its close-time backup under way) until the process ends, however
// it ends: a second start meanwhile waits for it instead of saying that Karvola is open.
void markClosing(const QString& programDir);
// True when a run on the folder is closing.
bool closingRunOn(const QString& programDir);

} // namespace kv
