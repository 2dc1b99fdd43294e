#pragma once

#include <QString>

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
// still does then.
bool waitForRunLock(const QString& programDir, int timeoutMs);

} // namespace kv
