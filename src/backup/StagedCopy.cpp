#include "StagedCopy.h"

#include "platform/QtServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace sk {

namespace {

constexpr qint64 chunkSize = 1024 * 1024;

// A fresh hidden name in the destination's folder: ".Veri.mdb.3fa9c1.tmp".
bool createTemporary(const QString& destination, QFile& file)
{
    const QFileInfo target(destination);
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        file.setFileName(target.dir().filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
        if (file.exists()) continue;
        return false;
    }
    return false;
}

bool syncToDisk(QFile& file)
{
    if (!file.flush()) return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

} // namespace

StagedCopy::StagedCopy(const QString& destination, Permissions permissions)
    : destination_(destination)
    , permissions_(permissions)
{
}

StagedCopy::~StagedCopy()
{
    discard();
}

bool StagedCopy::write(const QString& source, const Progress& progress)
{
    discard();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QFile out;
    if (!createTemporary(destination_, out)) return false;
    temporary_ = out.fileName();

    qint64 done = 0;
    QByteArray buffer;
    for (;;) {
        buffer = in.read(chunkSize);
        if (buffer.isEmpty()) break;
        if (out.write(buffer) != buffer.size()) return false;
        done += buffer.size();
        if (progress && !progress(done)) return false;
    }
    // A read error ends the loop like the end of the file does; tell them apart.
    if (in.error() != QFileDevice::NoError || !in.atEnd()) return false;
    if (permissions_ == Permissions::KeepSource && !out.setPermissions(in.permissions())) return false;
    if (!syncToDisk(out)) return false;
    out.close();
    if (out.error() != QFileDevice::NoError) return false;
    written_ = true;
    return true;
}

bool StagedCopy::place(FileMover& mover)
{
    if (!written_) return false;
    if (!mover.renameReplacing(temporary_, destination_)) return false;
    temporary_.clear();
    written_ = false;
    return true;
}

void StagedCopy::discard()
{
    if (!temporary_.isEmpty()) QFile::remove(temporary_);
    temporary_.clear();
    written_ = false;
}

bool copyReplacing(const QString& source, const QString& destination,
                   StagedCopy::Permissions permissions, const StagedCopy::Progress& progress)
{
    SystemFileMover mover;
    StagedCopy copy(destination, permissions);
    return copy.write(source, progress) && copy.place(mover);
}

} // namespace sk
