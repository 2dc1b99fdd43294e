#pragma once

#include "backup/ProgramFolder.h"

#include <QString>
#include <functional>

namespace sk {

class FileMover;

// The last part of a restore: a complete, checked copy of the backup waits beside the data
// file under durable::pendingRestoreName, and takes the data file's place so that a name
// "Veri.mdb" exists at every instant:
//
//   1. the data file is kept as the day's safety copy by a second name (a hard link, or a
//      copy where the disk cannot link), replacing an earlier one in one rename;
//   2. its journal, if any, moves aside beside the safety copy (never played into the
//      restored file);
//   3. the waiting copy is renamed over the data file in one step.
//
// A kill at any point leaves the old data file or the restored one, and the waiting copy
// until it is in place; saklavan's next start offers to finish. A failure, a rename the
// folder flush could not confirm included, puts everything back as it was.
class RestoreSwap {
public:
    enum class Outcome { Restored, Failed, Stopped };
    enum class Step { Waiting, SafetyKept, JournalAside, Placed };

    RestoreSwap(const ProgramFolder& folder, FileMover& mover, QString safetyCopy);

    QString pendingFile() const;
    Outcome finish();

    // For tests and the kill loop: called at each step; returning true ends finish() there,
    // as a kill would, with nothing cleaned up.
    void stopAt(std::function<bool(Step)> stop) { stop_ = std::move(stop); }

private:
    bool stopped(Step step) const { return stop_ && stop_(step); }

    ProgramFolder folder_;
    FileMover& mover_;
    QString safety_;
    std::function<bool(Step)> stop_;
};

} // namespace sk
