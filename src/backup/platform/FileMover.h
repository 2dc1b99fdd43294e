#pragma once

#include <QString>

namespace sk {

// Renames a file in one step, replacing whatever file has the new name, and flushes the
// folder's entries so that the rename survives a power cut. Every rename of saklavan goes
// through here so that tests can make one of them fail.
class FileMover {
public:
    virtual ~FileMover() = default;
    virtual bool renameReplacing(const QString& from, const QString& to) = 0;
};

} // namespace sk
