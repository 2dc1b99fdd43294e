#include "DatabaseBackup.h"

#include "StagedCopy.h"

#include <QDir>

namespace sk {

namespace {

const QString title = QStringLiteral("Yedekleme İşlemi");

} // namespace

DatabaseBackup::DatabaseBackup(const ProgramFolder& folder, Services& services)
    : folder_(folder)
    , services_(services)
{
}

QString DatabaseBackup::chosenTarget(const QString& chosenName)
{
    return chosenName + QStringLiteral(".mdb");
}

QString DatabaseBackup::datedTarget() const
{
    return QDir(folder_.datedBackupFolder()).filePath(shortDate(services_.clock.today()) + QStringLiteral(".mdb"));
}

void DatabaseBackup::toChosenFile()
{
    const QString chosen = services_.dialogs.saveFile(QStringLiteral("Veritabanı Yedeğini Kaydet"),
                                                      QStringLiteral("Access Dosyaları|*.mdb"), folder_.path());
    if (chosen.isEmpty()) return;
    copyAndReport(chosenTarget(chosen));
}

void DatabaseBackup::toDatedFile()
{
    if (!QDir().mkpath(folder_.datedBackupFolder())) {
        services_.messages.error(QStringLiteral("Yedekleme işlemi sırasında hata oluştu"), title);
        return;
    }
    copyAndReport(datedTarget());
}

void DatabaseBackup::copyAndReport(const QString& target)
{
    if (copyReplacing(folder_.dataFile(), target))
        services_.messages.info(QStringLiteral("Veritabanı başarıyla yedeklenmiştir."), title);
    else
        services_.messages.error(QStringLiteral("Yedekleme işlemi sırasında hata oluştu"), title);
}

} // namespace sk
