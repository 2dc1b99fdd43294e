#include "Restore.h"

#include "DataFileCheck.h"
#include "OpenElsewhere.h"
#include "StagedCopy.h"

#include <QFileInfo>

namespace sk {

namespace {

const QString title = QStringLiteral("Yedekten Geri Yükleme");
const QString unchanged = QStringLiteral("Geri yükleme yapılmadı, mevcut veritabanı değiştirilmedi.");

QString refusalReason(BackupFileProblem problem)
{
    switch (problem) {
    case BackupFileProblem::Missing:
        return QStringLiteral("Seçilen yedek dosyası bulunamadı veya okunamadı.");
    case BackupFileProblem::NotOurs:
        return QStringLiteral("Seçilen dosya bu programın veritabanı yedeği değil ya da farklı bir "
                              "parola ile korunuyor.");
    case BackupFileProblem::Damaged:
        return QStringLiteral("Seçilen yedek dosyası bozuk.");
    case BackupFileProblem::None: break;
    }
    return {};
}

} // namespace

Restore::Restore(const ProgramFolder& folder, Services& services)
    : folder_(folder)
    , services_(services)
{
}

QString Restore::safetyCopy() const
{
    return folder_.file(shortDate(services_.clock.today()) + QStringLiteral("_veri.mdb"));
}

void Restore::run(const QString& backupPath)
{
    if (backupPath.trimmed().isEmpty()) return;
    if (!services_.messages.confirm(QStringLiteral("Dikkat bu işlem mevcut veritabanındaki bilgilerin "
                                                   "değişmesine neden olacaktır. Onaylıyor musunuz ?"),
                                    QStringLiteral("Yedekten Geri Yükleme İşlemi")))
        return;

    const BackupFileProblem problem = checkBackupFile(backupPath, folder_.databasePassword());
    if (problem != BackupFileProblem::None) {
        refuse(refusalReason(problem));
        return;
    }

    if (replaceDataFile(backupPath) == Outcome::Restored)
        services_.messages.info(QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır."), title);
    else
        services_.messages.error(QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu"), title);
}

Restore::Outcome Restore::replaceDataFile(const QString& backupPath)
{
    const QString dataFile = folder_.dataFile();
    const bool hasDataFile = QFileInfo::exists(dataFile);
    // A running main program would go on writing into the renamed file.
    if (hasDataFile && (isOpenInAnotherProcess(dataFile) || isDataFileLocked(dataFile, folder_.databasePassword())))
        return Outcome::Failed;

    // The backup is copied in beside the data file first: if that fails, nothing is renamed.
    // Copying first also keeps a restore from today's safety copy itself working.
    StagedCopy incoming(dataFile);
    if (!incoming.write(backupPath)) return Outcome::Failed;

    // One rename replaces the day's earlier safety copy and keeps the data file as it was.
    const QString safety = safetyCopy();
    if (hasDataFile && !services_.mover.renameReplacing(dataFile, safety)) return Outcome::Failed;

    if (!incoming.place(services_.mover)) {
        if (hasDataFile) services_.mover.renameReplacing(safety, dataFile);
        return Outcome::Failed;
    }
    return Outcome::Restored;
}

void Restore::refuse(const QString& reason)
{
    services_.messages.error(reason + QLatin1Char('\n') + unchanged, title);
}

} // namespace sk
