#pragma once

#include <QString>
#include <atomic>
#include <functional>

namespace kv::db {

// What SQLite's quick check found in a data file.
struct FileCheck {
    enum class State {
        Sound, // the check ran to its end and found nothing
        Damaged, // bad pages, broken tables or indexes, or a file that cannot be read
        GaveWay, // stopped before its end, to let a save through or because it was asked to
    };
    State state = State::GaveWay;
    QString detail; // the first findings, for the message

    bool sound() const { return state == State::Sound; }
    bool damaged() const { return state == State::Damaged; }
};

// Runs SQLite's quick check over a data file on a read-only connection of its own, so that
// it can run away from the window thread.
//
// Without a stop flag the check holds a read lock for its whole run, as any reader does.
// Given one (a check in the background), it does not start when the flag is set and stops
// soon after it is set; it reads the file without taking any lock, so a save of this
// program or another goes through at once. What such a read finds damaged is trusted only
// when no save went in meanwhile, and is then confirmed by a check under the read lock
// (saves wait for that one); when a save did go in, the check gives way to be tried again.
FileCheck quickCheck(const QString& path, const QString& password, const std::atomic<bool>* stop = nullptr);

// For tests: called on the check's thread before every read of the background check's
// unlocked pass, so that a test can hold the check in the middle of its run.
void setUnlockedReadHook(std::function<void()> hook);

} // namespace kv::db
