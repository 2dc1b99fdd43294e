#include "base/install/NewInstallation.h"

#include "base/db/DbError.h"
#include "base/files/SafeFiles.h"
#include "base/install/InstallSettings.h"
#include "base/install/KeyRotation.h"
#include "base/schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv {

QString prepareProgramFolder(const QString& programDir)
{
    const QDir dir(programDir);
    const QString ini = dir.filePath(QString::fromLatin1(InstallSettings::FileName));
    const QString data = dir.filePath(QString::fromLatin1(KeyRotation::DataFileName));
    const bool hasData = QFileInfo::exists(data);

    // The settings first: a data file must never exist under a key no settings file names.
    if (!QFileInfo::exists(ini)) {
        const QString key = hasData ? QString::fromLatin1(InstallSettings::DefaultPassword) : InstallSettings::newKey();
        if (!InstallSettings::storeKeys(ini, key, QString())) return QStringLiteral("%1 could not be written").arg(ini);
    }
    if (hasData) return QString();

    const QString fresh = dir.filePath(QStringLiteral(".Veri.mdb.yeni.tmp"));
    QFile::remove(fresh);
    QFile::remove(fresh + QStringLiteral("-journal"));
    try {
        schema::createEmptyDataFile(fresh, InstallSettings::load(programDir).databasePassword());
    } catch (const db::DbError& e) {
        QFile::remove(fresh);
        return e.message();
    }
    // A new empty file renamed in place is placed even if the folder flush failed: a power cut
    // that undoes it only means the next start makes it again.
    if (!files::makeOwnerOnly(fresh) || !files::syncFile(fresh) || files::replace(fresh, data) == durable::Moved::No) {
        QFile::remove(fresh);
        return QStringLiteral("%1 could not be written").arg(data);
    }
    return QString();
}

} // namespace kv
