#pragma once

#include <QString>
#include <atomic>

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
// it can run away from the window thread. Given a stop flag (a check in the background), it
// does not start when the flag is set, and where SQLite lets it be interrupted it gives way
// when the flag is set or a save of this program waits for a lock; where it does not, the
// save waits for the check's end rather than fail.
FileCheck quickCheck(const QString& path, const QString& password, const std::atomic<bool>* stop = nullptr);

} // namespace kv::db
