#pragma once

#include "base/install/InstallSettings.h"
#include "durable/DurableFile.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace kv {

namespace db {
class Database;
}

// Opens the data file with the installation's key, or with the pending key when a move to
// a new key got as far as replacing the file but not as far as the settings file.
std::unique_ptr<db::Database> openWithInstallationKeys(const QString& path, const InstallSettings& settings);

// Moves a data file that still uses the public default key to a key of its own, at start,
// under the folder's run lock and before anything else opens the file:
//
//   1. a checked copy of the file as it is, "Veri_eski_anahtar_<dd.MM.yyyy>.mdb" beside it;
//   2. the new key into karvola.ini as "YeniParola" (the file still opens with "Parola");
//   3. a copy of the data under the new key in a temporary file, checked table by table;
//   4. that file renamed over Veri.mdb, under a write lock, the folder flushed;
//   5. the new key into karvola.ini as "Parola", "YeniParola" removed.
//
// Every file is replaced only by renaming a complete, flushed one, so a crash at any point
// leaves a data file that opens with one of the keys karvola.ini names; the next start
// finishes the move. When a step fails, nothing changes for the user: the file stays on
// its key and the next start tries again. A rename of the data file that happened but could
// not be flushed to the disk counts as happened: both keys stay in karvola.ini (the file
// opens with either, whichever way a power cut leaves it) and the next start finishes. It also makes Veri.mdb and
// karvola.ini owner-only. While another karvola holds the run lock nothing is touched: that run has the file open, and
// a file renamed under it would take none of its later saves.
class RunLock;

class KeyRotation {
public:
    enum class Outcome {
        NotNeeded, // the file has a key of its own (or there is no file)
        Rotated, // the file has been moved to a new key
        Finished, // an interrupted move has been completed
        Skipped, // the move could not be made now; the file keeps its key
        Stopped, // stopped on purpose at a step (tests of crashes)
        InUse, // the run lock is not ours (another karvola runs): nothing was touched
        Unfinished, // the file was renamed onto the new key but the disk did not confirm it;
                    // karvola.ini names both keys and the next start finishes the move
    };
    enum class Step { BackupPlaced, PendingStored, CopyChecked, FilePlaced };

    static constexpr const char* DataFileName = "Veri.mdb";

    KeyRotation(QString programDir, QDate today);

    // Whether run() has a file to move (or a move to finish), so start-up can say so first.
    bool due() const;
    // Takes the folder's run lock for the move and lets it go after.
    Outcome run();
    // Under the run lock the caller holds for the whole run.
    Outcome run(const RunLock& held);

    // The checked copy made before the move, named by the day.
    static QString backupName(const QDate& day);

    // What to tell the user after run(); empty when there is nothing to tell.
    static QString message(Outcome outcome);

    // For tests: returning true at a step ends run() there, as a kill would, with nothing
    // cleaned up.
    void stopAt(std::function<bool(Step)> stop) { stop_ = std::move(stop); }
    // For tests: every rename of the move goes through here (a failing or undurable disk).
    using FileMover = std::function<durable::Moved(const QString& from, const QString& to)>;
    void moveFilesWith(FileMover mover) { mover_ = std::move(mover); }

private:
    Outcome moveOrFinish();
    Outcome rotate(const QString& oldKey, const QString& newKey);
    bool stopped(Step step) const { return stop_ && stop_(step); }
    durable::Moved move(const QString& from, const QString& to) const;
    QString file(const QString& name) const;

    QString programDir_;
    QDate today_;
    std::function<bool(Step)> stop_;
    FileMover mover_;
};

} // namespace kv
