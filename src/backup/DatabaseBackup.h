#pragma once

#include "backup/DatabaseCopy.h"
#include "backup/ProgramFolder.h"
#include "backup/platform/Services.h"

namespace sk {

// The two backups of the data file as a file: to a place the user chooses, and to the
// day's copy in the "Yedek" folder. Both report their result in a message box; success is
// reported only for a copy that was read back and found sound.
class DatabaseBackup {
public:
    DatabaseBackup(const ProgramFolder& folder, Services& services);

    // Asks where to save; the chosen name always gets ".mdb" appended.
    void toChosenFile();
    // "Yedek/dd.MM.yyyy.mdb", replacing the same day's copy.
    void toDatedFile();

    // Where a backup saved under the name the user typed goes.
    static QString chosenTarget(const QString& chosenName);
    QString datedTarget() const;
    // True for a target that is the data file itself, its journal or a safety copy of a
    // restore: writing a backup there would destroy what it is meant to keep.
    bool isForbiddenTarget(const QString& target) const;
    // Called as the rows come off a server, for a display of the long wait.
    void onServerProgress(RowsProgress progress) { serverProgress_ = std::move(progress); }

private:
    void copyAndReport(const QString& target);

    ProgramFolder folder_;
    Services& services_;
    RowsProgress serverProgress_;
};

} // namespace sk
