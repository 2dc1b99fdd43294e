/*
 * Looks in a program folder for what an interrupted restore left, without changing anything there.
 */
#include "durable/InterruptedRestore.h"

#include <QDir>
#include <QFileInfo>

namespace durable {

InterruptedRestore findInterruptedRestore(const QString& programDir)
{
    const QDir dir(programDir);
    InterruptedRestore found;
    if (QFileInfo(dir.filePath(pendingRestoreName)).isFile()) found.pending = dir.filePath(pendingRestoreName);
    const QFileInfoList safety =
            dir.entryInfoList({QStringLiteral("*_veri.mdb")}, QDir::Files | QDir::Readable, QDir::Time);
    // QDir::Time lists the newest first, so the first file with content wins; an empty one holds
    // no data to go back to.
    for (const QFileInfo& file : safety) {
        if (file.size() == 0) continue;
        found.safetyCopy = file.absoluteFilePath();
        break;
    }
    return found;
}

} // namespace durable
