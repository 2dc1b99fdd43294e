#pragma once

#include <QString>
#include <functional>

namespace sk {

class FileMover;

// A byte copy written beside its destination under a hidden temporary name, and moved to
// the final name in one step only when complete, so that a crash or a full disk never
// leaves a half-written file under the final name. An unplaced copy is removed.
class StagedCopy {
public:
    // Called after every chunk with the bytes written so far; returning false stops the copy.
    using Progress = std::function<bool(qint64 bytesDone)>;

    // KeepSource gives the copy the source's permissions (a program file stays executable);
    // otherwise it is readable and writable by its owner only.
    enum class Permissions { Usual, KeepSource };

    explicit StagedCopy(const QString& destination, Permissions permissions = Permissions::Usual);
    ~StagedCopy();
    StagedCopy(const StagedCopy&) = delete;
    StagedCopy& operator=(const StagedCopy&) = delete;

    // Copies source into the temporary file; false when reading, writing or the progress
    // callback stopped it. Nothing named destination changes.
    bool write(const QString& source, const Progress& progress = {});
    // Moves the written copy to the destination, replacing a file already there.
    bool place(FileMover& mover);

    QString destination() const { return destination_; }

private:
    void discard();

    QString destination_;
    Permissions permissions_;
    QString temporary_;
    bool written_ = false;
};

// Copies source to destination through a staged copy, replacing an existing file.
bool copyReplacing(const QString& source, const QString& destination,
                   StagedCopy::Permissions permissions = StagedCopy::Permissions::Usual,
                   const StagedCopy::Progress& progress = {});

} // namespace sk
