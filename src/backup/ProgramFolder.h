#pragma once

#include "base/db/ServerAddress.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace sk {

// The folder saklavan works in: the programs, the data file, the installation settings
// file and the backup folders all live here.
class ProgramFolder {
public:
    explicit ProgramFolder(const QString& path);

    QString path() const { return path_; }
    QString file(const QString& name) const;
    QString dataFile() const { return file(QStringLiteral("Veri.mdb")); }
    QString settingsFile() const { return file(QStringLiteral("karvola.ini")); }
    // "Yedek", where the dated backups go.
    QString datedBackupFolder() const { return file(QStringLiteral("Yedek")); }

    // The data file's password from the installation settings; the default when the file
    // or the key is missing or empty.
    QString databasePassword() const;
    // The keys to open the data file with, in order, as karvola tries them: the password
    // above, then the key a move to a new key left waiting ("YeniParola").
    QStringList dataFileKeys() const;
    // The server that keeps the books when the installation works on one ("[Sunucu]" with an
    // address); an unset address when the books are the data file.
    kv::db::ServerAddress server() const;
    bool onServer() const { return server().isSet(); }

private:
    QString path_;
};

// The short date of file names, "dd.MM.yyyy", whatever the machine's locale.
QString shortDate(const QDate& date);

} // namespace sk
