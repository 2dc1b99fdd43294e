#include "backup/RestoreSwap.h"

#include "backup/platform/FileMover.h"
#include "durable/DurableFile.h"
#include "durable/InterruptedRestore.h"

#include <QFile>
#include <QFileInfo>

namespace sk {

namespace {

const QString journalSuffix = QStringLiteral("-journal");

} // namespace

RestoreSwap::RestoreSwap(const ProgramFolder& folder, FileMover& mover, QString safetyCopy)
        : folder_(folder), mover_(mover), safety_(std::move(safetyCopy))
{ }

QString RestoreSwap::pendingFile() const
{
    return folder_.file(durable::pendingRestoreName);
}

RestoreSwap::Outcome RestoreSwap::finish()
{
    using durable::Moved;
    const QString dataFile = folder_.dataFile();
    const QString journal = dataFile + journalSuffix;
    const QString pending = pendingFile();
    const bool hasDataFile = QFileInfo::exists(dataFile);
    const bool hasJournal = QFileInfo::exists(journal);
    // Without its data file the journal belongs to nothing; it is kept, under a name no data
    // file will ever pair with.
    const QString journalAside = hasDataFile ? safety_ + journalSuffix : journal + QStringLiteral(".eski");
    if (!QFileInfo::exists(pending)) return Outcome::Failed;
    if (stopped(Step::Waiting)) return Outcome::Stopped;

    bool keptSafety = false;
    bool movedJournal = false;
    // Puts back what moved. The safety copy made here is a second name of the data file (or
    // a copy of it) and goes again; the earlier one of the day it replaced is lost, as every
    // restore of the day replaces it.
    const auto putBack = [&] {
        if (movedJournal) mover_.move(journalAside, journal);
        if (keptSafety) QFile::remove(safety_);
        return Outcome::Failed;
    };

    // 1. The safety copy, while the data file keeps its name.
    if (hasDataFile) {
        const QString second = durable::temporaryBeside(safety_);
        if (!durable::linkOrCopy(dataFile, second)) return Outcome::Failed;
        const Moved kept = mover_.move(second, safety_);
        if (kept == Moved::No) QFile::remove(second);
        if (kept != Moved::No) keptSafety = true;
        if (kept != Moved::Durable) return putBack();
    }
    if (stopped(Step::SafetyKept)) return Outcome::Stopped;

    // 2. The journal of the old data file, aside; a journal of an earlier safety copy must
    // not stay paired with the new one.
    if (hasJournal) {
        const Moved aside = mover_.move(journal, journalAside);
        movedJournal = aside != Moved::No;
        if (aside != Moved::Durable) return putBack();
        durable::makeOwnerOnly(journalAside);
    } else if (hasDataFile && QFileInfo::exists(journalAside) && !QFile::remove(journalAside)) {
        return putBack();
    }
    if (stopped(Step::JournalAside)) return Outcome::Stopped;

    // 3. The restored copy over the data file, in one step.
    const Moved placed = mover_.move(pending, dataFile);
    if (placed == Moved::Durable) {
        if (stopped(Step::Placed)) return Outcome::Stopped;
        return Outcome::Restored;
    }
    if (placed == Moved::NotDurable) {
        // In place, but not known to be on the disk: a failure like any other, and the data
        // file goes back the same way it left, by one rename over the name.
        bool back = false;
        if (hasDataFile) {
            const QString second = durable::temporaryBeside(dataFile);
            back = durable::linkOrCopy(safety_, second) && mover_.move(second, dataFile) != Moved::No;
            if (!back) QFile::remove(second);
        } else {
            back = mover_.move(dataFile, pending) != Moved::No;
        }
        // The safety copy stays when the data file could not be put back: it is then the
        // only copy of the data as it was.
        if (!back) keptSafety = false;
    }
    return putBack();
}

} // namespace sk
