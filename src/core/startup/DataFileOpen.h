#pragma once

#include "base/db/Database.h"
#include "base/install/RunLock.h"

#include <QString>
#include <memory>

namespace kv {

class InstallSettings;
class MessageService;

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
// waiting. A run lock the caller already holds is kept for the run; without one it is taken
// here.
OpenedDataFile openDataFile(const QString& programDir, const InstallSettings& settings, MessageService& messages,
                            std::unique_ptr<RunLock> held = nullptr);

// Removes the temporary files killed runs left in the program folder and in the automatic
// backup folder. Never fails.
void removeStartupLeftovers(const QString& programDir, db::Database& db);

} // namespace kv
