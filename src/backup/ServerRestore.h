#pragma once

#include "backup/ProgramFolder.h"
#include "base/schema/BooksCopy.h"

#include <QString>
#include <functional>
#include <memory>

namespace kv::db {
class Database;
}

namespace sk {

class FileMover;

// A restore into an installation whose books are on a server. The backup, checked as for a
// file restore, is copied beside the data file under the installation's key; the server's
// books are kept as the day's safety copy "dd.MM.yyyy_veri.mdb" (a normal data file); then,
// in one server transaction, the books are dropped and the backup's are copied in and
// compared table by table. A failure, a lost connection or a killed saklavan before the
// commit leaves the server's books as they were. Refused while another seat is connected:
// it would go on working with books that are no longer there.
class ServerRestore {
public:
    using Progress = kv::schema::BooksCopy::Progress;
    // What the restore does now ("reading the server's books", "writing the backup's") with
    // its rows done of the total, for a display of the long wait.
    using Display = std::function<void(const QString& step, qint64 done, qint64 total)>;
    enum class Result { Restored, Failed };
    struct Outcome {
        Result result = Result::Failed;
        QString message; // Turkish: why it failed
    };

    ServerRestore(const ProgramFolder& folder, FileMover& mover, QString safetyCopy);
    ~ServerRestore();
    ServerRestore(const ServerRestore&) = delete;
    ServerRestore& operator=(const ServerRestore&) = delete;

    // Connects to the server and looks for other seats; the reason to refuse in Turkish, or
    // empty when the restore may go on.
    QString refusal();
    // Replaces the server's books by the backup's (opened with backupPassword, already
    // checked). progress is called as the rows go in; a throw from it stops the restore
    // there, as a failure would.
    Outcome replaceBooks(const QString& backupPath, const QString& backupPassword, const Progress& progress = {},
                         const Display& display = {});

    static QString otherSeatsText(const QStringList& seats);

private:
    ProgramFolder folder_;
    FileMover& mover_;
    QString safety_;
    std::unique_ptr<kv::db::Database> books_;
};

} // namespace sk
