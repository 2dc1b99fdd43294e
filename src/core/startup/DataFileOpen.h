#pragma once

#include "db/Database.h"

#include <QString>
#include <memory>

namespace kv {

class InstallSettings;
class MessageService;

// A lock on a file in the program folder that marks a running karvola. The system lets it
// go when the process ends in any way, so a killed run leaves no lock behind.
class RunLock {
public:
    static constexpr const char* FileName = "karvola.lock";
    enum class Outcome { Taken, HeldElsewhere, CannotCreate };

    explicit RunLock(const QString& programDir);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    Outcome outcome() const { return outcome_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::CannotCreate;
};

// The argument a karvola started by its own restart (after an update) gets: it waits for the
// ending run to let go of the folder instead of saying that Karvola is already open.
inline constexpr const char* RestartArgument = "--yeniden-baslat";
// Waits until no other karvola holds the folder's run lock, at most timeoutMs; false when one
// still does then.
bool waitForRunLock(const QString& programDir, int timeoutMs);

// The data file opened for the run, with the lock that keeps a second karvola off it for as
// long as this one runs.
struct OpenedDataFile {
    std::unique_ptr<db::Database> db;
    std::unique_ptr<RunLock> lock;
    explicit operator bool() const { return db != nullptr; }
};

// Opens the program folder's data file for the run. Every reason the run cannot go on (no
// file, an empty one, one that is not ours or not readable with the password, a folder or
// file that cannot be written, a file another program keeps locked, karvola already open
// on it) is told to the user in Turkish and gives an empty result. The file is never changed
// on the way.
OpenedDataFile openDataFile(const QString& programDir, const QString& password, MessageService& messages);
// The same with the installation's keys: its own, or the one a move to a new key left
// waiting.
OpenedDataFile openDataFile(const QString& programDir, const InstallSettings& settings, MessageService& messages);

// Removes the temporary files killed runs left in the program folder and in the automatic
// backup folder. Never fails.
void removeStartupLeftovers(const QString& programDir, db::Database& db);

} // namespace kv
