/*
 * Reads and writes the main window's columns of tblayar and fills in the backup defaults.
 * applyAutoBackupDefaults relies on read to see what is already stored before it changes anything.
 */
#include "core/mainwindow/MainSettings.h"

#include "base/db/Query.h"

#include <QDir>

namespace kv {

MainSettings MainSettings::read(db::Database& db)
{
    db::Query q(db);
    q.add(QStringLiteral("Select Arkaplan, OtoYedek, OtoYedekYolu, YedeklemeSor From tblayar"));
    q.open();
    MainSettings s;
    // Without a row the struct's own defaults hold: no background, both switches off, empty
    // folder.
    if (q.isEmpty()) return s;
    s.background = q.field(QStringLiteral("Arkaplan")).value();
    s.autoBackup = q.field(QStringLiteral("OtoYedek")).asBool();
    s.autoBackupFolder = q.field(QStringLiteral("OtoYedekYolu")).asString();
    s.askBackup = q.field(QStringLiteral("YedeklemeSor")).asBool();
    return s;
}

void MainSettings::storeBackground(db::Database& db, const QString& value)
{
    db.exec(QStringLiteral("Update tblayar Set Arkaplan = :prm_arkaplan"), {{QStringLiteral("prm_arkaplan"), value}});
}

void applyAutoBackupDefaults(db::Database& db, const QString& programDir)
{
    const QDir dir(programDir);
    const QString folder = QDir::cleanPath(dir.absoluteFilePath(QString::fromUtf8(MainSettings::AutoBackupFolderName)));
    // A folder that cannot be made here only means the close-time copy will not be written.
    if (!QDir(folder).exists()) dir.mkpath(folder);

    const MainSettings s = MainSettings::read(db);
    // A stored folder with the switch off is a user's choice and is left alone; only "off and no
    // folder" goes on.
    if (s.autoBackup || !s.autoBackupFolder.isEmpty()) return;
    // Switch and folder are set in one statement, so neither is stored without the other.
    db.exec(QStringLiteral("Update tblayar Set OtoYedek = 1, OtoYedekYolu = :prm_yol"),
            {{QStringLiteral("prm_yol"), QDir::toNativeSeparators(folder)}});
}

} // namespace kv
