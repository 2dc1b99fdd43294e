/*
 * Copies a file in chunks to a temporary name, flushes it, then renames it over the destination.
 * write() must succeed before place() does anything; temporary_ and written_ carry the state
 * between them, and discard() clears both.
 */
#include "backup/StagedCopy.h"

#include "backup/TempFiles.h"
#include "backup/platform/QtServices.h"
#include "durable/DurableFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sk {

namespace {

constexpr qint64 chunkSize = 1024 * 1024;

} // namespace

StagedCopy::StagedCopy(const QString& destination, Permissions permissions)
        : destination_(destination), permissions_(permissions)
{ }

StagedCopy::~StagedCopy()
{
    discard();
}

bool StagedCopy::write(const QString& source, const Progress& progress)
{
    // Drops the copy of an earlier write(), whose name would otherwise be overwritten and its file
    // left behind.
    discard();
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QFile out;
    if (!createTemporary(QFileInfo(destination_).absolutePath(), out)) return false;
    // Recorded at once, so that discard() removes the partial file after any failure below.
    temporary_ = out.fileName();

    qint64 done = 0;
    QByteArray buffer;
    for (;;) {
        buffer = in.read(chunkSize);
        if (buffer.isEmpty()) break;
        if (out.write(buffer) != buffer.size()) return false;
        done += buffer.size();
        // With 1 MiB chunks, a 2.5 MiB file typically reports 1048576, 2097152 and 2621440 bytes.
        if (progress && !progress(done)) return false;
    }
    // A read error ends the loop like the end of the file does; tell them apart.
    if (in.error() != QFileDevice::NoError || !in.atEnd()) return false;
    if (permissions_ == Permissions::KeepSource && !out.setPermissions(in.permissions())) return false;
    // Flushed before the rename, so the final name does not come to stand for data still waiting
    // in memory.
    if (!durable::syncFile(out)) return false;
    out.close();
    if (out.error() != QFileDevice::NoError) return false;
    written_ = true;
    return true;
}

bool StagedCopy::place(FileMover& mover)
{
    if (!written_) return false;
    const durable::Moved moved = mover.move(temporary_, destination_);
    // temporary_ is kept here, so place() can be tried again or the destructor removes the file.
    if (moved == durable::Moved::No) return false;
    // Gone from its temporary name either way; only a flushed rename counts as placed.
    temporary_.clear();
    written_ = false;
    return moved == durable::Moved::Durable;
}

void StagedCopy::discard()
{
    if (!temporary_.isEmpty()) QFile::remove(temporary_);
    temporary_.clear();
    written_ = false;
}

bool copyReplacing(const QString& source, const QString& destination, StagedCopy::Permissions permissions,
                   const StagedCopy::Progress& progress)
{
    SystemFileMover mover;
    StagedCopy copy(destination, permissions);
    return copy.write(source, progress) && copy.place(mover);
}

} // namespace sk
