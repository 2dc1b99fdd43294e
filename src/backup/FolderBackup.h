#pragma once

#include "backup/FolderCopier.h"
#include "backup/Leftovers.h"
#include "backup/platform/MessageService.h"

namespace sk {

// The actions of the target-folder window: the copy of the whole program folder into the
// chosen folder, and the new "Yedek" folder.
class FolderBackup {
public:
    FolderBackup(MessageService& messages, TemporaryPlaces& places);

    // Copies programFolder into targetParent, its data file as one committed state (no
    // journal beside it), asking once before replacing files that are
    // already there; reports success, or failure and cancellation alike. True when copied.
    bool copyProgramFolder(const QString& programFolder, const QString& targetParent,
                           const FolderCopier::Progress& progress = {});

    // Creates "Yedek" inside parent; an existing one, or a folder that cannot be written,
    // gets the error message. Returns the new folder's path, empty on failure.
    QString createYedekFolder(const QString& parent);

private:
    void reportFailure();

    MessageService& messages_;
    TemporaryPlaces& places_;
};

} // namespace sk
