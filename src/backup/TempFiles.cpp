#include "backup/TempFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace sk {

bool isTemporaryName(const QString& fileName)
{
    return fileName.startsWith(temporaryPrefix) && fileName.size() > temporaryPrefix.size();
}

bool createTemporary(const QString& folder, QFile& file)
{
    const QDir dir(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const quint64 random = QRandomGenerator::global()->generate64();
        file.setFileName(dir.filePath(temporaryPrefix + QString::number(random, 16)));
        // Owner-only from the start: the copy of a data file is never readable by others,
        // not even for the moment before its permissions could be changed.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) return true;
        if (file.exists()) continue;
        return false;
    }
    return false;
}

} // namespace sk
