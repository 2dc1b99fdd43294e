#pragma once

#include <QString>
#include <QVariant>

namespace kv {

namespace db {
class Database;
}

// The main window's settings in the single row of tblayar.
struct MainSettings {
    static constexpr const char* AutoBackupFolderName = "Oto Yedek";

    QVariant background; // Arkaplan: null while never set, "" for "no picture"
    bool autoBackup = false; // OtoYedek
    QString autoBackupFolder; // OtoYedekYolu
    bool askBackup = false; // YedeklemeSor: start saklavan at every close

    // Throws DbError.
    static MainSettings read(db::Database& db);
    static void storeBackground(db::Database& db, const QString& value);
};

// The show-time backup defaults: the "Oto Yedek" folder exists in the program folder, and
// automatic backup is switched on into it unless the user has switched it off after a
// folder was set. Throws DbError.
void applyAutoBackupDefaults(db::Database& db, const QString& programDir);

} // namespace kv
