#pragma once

#include <QString>

namespace sk {

// Renames a file in one step, replacing whatever file has the new name. The restore's
// renames go through here so that tests can make one of them fail.
class FileMover {
public:
    virtual ~FileMover() = default;
    virtual bool renameReplacing(const QString& from, const QString& to) = 0;
};

} // namespace sk
