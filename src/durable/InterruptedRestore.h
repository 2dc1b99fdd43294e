#pragma once

#include <QString>

namespace durable {

// A restore writes the checked backup under this name beside the data file before it takes
// the data file's place; a file of this name is a complete restore that was interrupted.
// Neither program ever deletes it unasked.
inline const QString pendingRestoreName = QStringLiteral(".Veri.mdb.geriyukleme");

// What an interrupted restore left in a program folder whose data file is missing.
struct InterruptedRestore {
    QString pending; // the complete restore not yet in place; empty when none
    QString safetyCopy; // the newest "dd.MM.yyyy_veri.mdb": the data file before a restore
    bool found() const { return !pending.isEmpty() || !safetyCopy.isEmpty(); }
};

InterruptedRestore findInterruptedRestore(const QString& programDir);

} // namespace durable
