#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace kv {

namespace db {
class Database;
}

// The close-time copy of the data file: one file a day, "dd.MM.yyyy.ydk" in the chosen
// folder, holding the state of the day's last close.
//
// The data file is copied byte for byte while the connection holds a read lock, so no
// writer can change it meanwhile, under a temporary name (".karvola-tmp-…") beside the
// day's file. The copy is flushed to the disk, read back from the disk and compared with the
// data file byte for byte, and must open with the password; then it is made owner-only and
// only such a copy replaces the day's earlier one, so that a failed copy never costs the
// backup already there. A copy equal to the data file is as sound as the data file, which
// is checked in full at every start. When this run's check has not vouched for the file
// yet, the day's earlier copy is kept beside the new one ("dd.MM.yyyy-onceki.ydk") until
// the next start's check finds the file sound; SQLite's own check of the copy runs at the
// close only when asked to (a damaged page was reported during the run).
class DailyBackup {
public:
    enum class Result { Written, NoFolder, TransactionOpen, CopyFailed, CheckFailed, PlaceFailed };

    // Bytes handled so far of all that will be; called often enough to keep a display moving.
    using Progress = std::function<void(qint64 done, qint64 total)>;
    // Writes a complete copy of source to target (a new, empty file); false on failure.
    using Copier = std::function<bool(db::Database& source, const QString& target, const QString& password,
                                      const Progress& progress)>;

    DailyBackup(db::Database& source, QString password, Copier copier = fileCopy);

    static QString fileName(const QDate& day);
    // The day's earlier copy, kept while the file is not vouched for.
    static QString earlierFileName(const QDate& day);
    // Removes the earlier copies kept in folder, once a check found the data file sound.
    static void removeEarlierCopies(const QString& folder);
    // Keeps the day's earlier copy under earlierFileName() before the new one replaces it.
    void keepEarlier(bool on) { keepEarlier_ = on; }
    // Also runs SQLite's quick check over the copy before it is placed.
    void checkInFull(bool on) { checkInFull_ = on; }
    Result write(const QString& folder, const QDate& day, const Progress& progress = {});

    // The copier used by the program: the file's own bytes, through the connection's file.
    static bool fileCopy(db::Database& source, const QString& target, const QString& password,
                         const Progress& progress);
    // A copy through SQLite's online backup into a file keyed with password (a new key
    // copies this way; the close-time copy does not need it).
    static bool onlineCopy(db::Database& source, const QString& target, const QString& password);
    // True when path opens with password and passes SQLite's quick check.
    static bool isSound(const QString& path, const QString& password);

private:
    // The books on a server: a new data file under the installation's key, made from one
    // snapshot of the server and compared with it table by table.
    Result writeSnapshot(const QString& folder, const QDate& day, const Progress& progress);

    db::Database& source_;
    QString password_;
    Copier copier_;
    bool checkInFull_ = false;
    bool keepEarlier_ = false;
};

} // namespace kv
