#pragma once

#include "durable/DurableFile.h"

#include <QString>

namespace sk {

// Renames a file in one step, replacing whatever file has the new name, and flushes the
// folder's entries so that the rename survives a power cut. Every rename of saklavan goes
// through here so that tests can make one of them fail, or report one as done but not yet
// on the disk.
class FileMover {
public:
    virtual ~FileMover() = default;
    virtual durable::Moved move(const QString& from, const QString& to) = 0;
    // Moved and flushed; a rename that a power cut could undo counts as not done.
    bool renameReplacing(const QString& from, const QString& to) { return move(from, to) == durable::Moved::Durable; }
};

} // namespace sk
