#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace upd {

// Puts the downloaded, verified files of one update in place as one set. Each new file waits
// beside its old one under temporaryName(); the swap
//
//   1. keeps each old file under previousName() by a second name (a hard link, or a copy);
//   2. writes a journal beside the files naming the set, flushed, before the first rename;
//   3. renames each new file over its old one, each name holding the old file or the new one
//      at every instant;
//   4. flushes the folder and removes the journal.
//
// A swap killed after step 2 leaves its journal; the next start of either program calls
// recover(), which finishes the set when every new file is still there and whole, and puts
// every old file back otherwise. A swap that fails while running puts the old files back at
// once. A lock file keeps a second process from swapping or recovering the same program's
// files at the same time.
class FileSwap {
public:
    struct File {
        QString name;
        QString sha256; // of the new file
    };
    enum class Step { Journaled, Swapped };
    enum class Recovery { Nothing, Finished, RolledBack, Busy };

    FileSwap(QString programDir, QString program);

    // True when every file of the set is in place. failedName gets the file that stopped it.
    bool swap(const QList<File>& files, QString* failedName = nullptr);

    // Finishes or rolls back the interrupted swaps of every program in programDir.
    static Recovery recover(const QString& programDir);
    // The same for one program's swap.
    Recovery recoverOwn();

    static QString temporaryName(const QString& name);
    static QString previousName(const QString& name);
    static QString journalName(const QString& program);

    // For tests and the kill loop: called after the journal is written and after each file's
    // rename (with its name); returning true ends swap() there, as a kill would.
    void stopAt(std::function<bool(Step, const QString& name)> stop) { stop_ = std::move(stop); }

private:
    // recoverOwn() with the lock already held.
    Recovery settle();
    QString path(const QString& name) const;

    QString programDir_;
    QString program_;
    std::function<bool(Step, const QString&)> stop_;
};

} // namespace upd
