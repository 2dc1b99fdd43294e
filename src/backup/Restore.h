#pragma once

#include "backup/ProgramFolder.h"
#include "backup/RestoreSwap.h"
#include "backup/ServerRestore.h"
#include "backup/platform/Services.h"

namespace sk {

// Puts a backup in the place of the data file, keeping the data file (and its journal, if
// any) as the day's safety copy "dd.MM.yyyy_veri.mdb"; the data file's name exists at
// every instant (see RestoreSwap). A file that is not a sound data file
// is refused before anything changes, and so is a data file still in use by the main
// program. A backup keyed with another installation's password is opened with the password
// the user gives and put in place keyed with this installation's. When the installation
// keeps its books on a server, the backup replaces the server's books instead (see
// ServerRestore), after the same checks, and only while no other seat is connected.
class Restore {
public:
    Restore(const ProgramFolder& folder, Services& services);

    // The whole action of "Geri Yükle" for the path in the box: question, checks, restore
    // and the message that reports it.
    void run(const QString& backupPath);

    // At start: a restore interrupted after its copy was ready is finished, if the user
    // agrees; otherwise it waits for the next start. Nothing happens when there is none.
    void resumeInterrupted();

    QString safetyCopy() const;

    // For tests: the steps of the swap, as RestoreSwap::stopAt.
    void stopAt(std::function<bool(RestoreSwap::Step)> stop) { stop_ = std::move(stop); }
    // For tests: called as the backup's rows go onto a server; a throw stops it there.
    void onServerProgress(ServerRestore::Progress progress) { serverProgress_ = std::move(progress); }
    // Shows what a restore onto a server does during its long wait.
    void onServerStep(ServerRestore::Display display) { serverDisplay_ = std::move(display); }

private:
    enum class Outcome { Restored, Failed, Stopped };
    Outcome replaceDataFile(const QString& backupPath, const QString& backupPassword);
    bool karvolaHoldsDataFile() const;
    void refuse(const QString& reason);

    ProgramFolder folder_;
    Services& services_;
    std::function<bool(RestoreSwap::Step)> stop_;
    ServerRestore::Progress serverProgress_;
    ServerRestore::Display serverDisplay_;
};

} // namespace sk
