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
// The copy is made from the open connection with SQLite's online backup into a new file
// keyed with the same password, under a temporary name (".karvola-tmp-…") beside the day's
// file. It is then opened with the password and checked, made owner-only and flushed to
// the disk, and only a sound copy replaces the day's earlier one, so that a failed copy
// never costs the backup already there.
class DailyBackup {
public:
    enum class Result { Written, NoFolder, TransactionOpen, CopyFailed, CheckFailed, PlaceFailed };

    // Writes a complete copy of source to target (a new, empty file); false on failure.
    using Copier = std::function<bool(db::Database& source, const QString& target, const QString& password)>;

    DailyBackup(db::Database& source, QString password, Copier copier = onlineCopy);

    static QString fileName(const QDate& day);
    Result write(const QString& folder, const QDate& day);

    // The copier used by the program: sqlite3_backup from the open connection.
    static bool onlineCopy(db::Database& source, const QString& target, const QString& password);
    // True when path opens with password and passes SQLite's quick check.
    static bool isSound(const QString& path, const QString& password);

private:
    db::Database& source_;
    QString password_;
    Copier copier_;
};

} // namespace kv
