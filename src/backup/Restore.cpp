#include "Restore.h"

#include "DataFileCheck.h"
#include "DatabaseCopy.h"
#include "OpenElsewhere.h"
#include "TempFiles.h"

#include <QFile>
#include <QFileInfo>

namespace sk {

namespace {

const QString title = QStringLiteral("Yedekten Geri Yükleme");
const QString unchanged = QStringLiteral("Geri yükleme yapılmadı, mevcut veritabanı değiştirilmedi.");
const QString journalSuffix = QStringLiteral("-journal");

QString refusalReason(BackupFileProblem problem)
{
    switch (problem) {
    case BackupFileProblem::Missing:
        return QStringLiteral("Seçilen yedek dosyası bulunamadı veya okunamadı.");
    case BackupFileProblem::WrongKey:
    case BackupFileProblem::NotOurs:
        return QStringLiteral("Seçilen dosya bu programın veritabanı yedeği değil ya da farklı bir "
                              "parola ile korunuyor.");
    case BackupFileProblem::Damaged:
        return QStringLiteral("Seçilen yedek dosyası bozuk.");
    case BackupFileProblem::Busy:
        return QStringLiteral("Seçilen yedek dosyası başka bir program tarafından kullanılıyor.");
    case BackupFileProblem::NotWritten:
    case BackupFileProblem::None: break;
    }
    return QStringLiteral("Seçilen yedek dosyası okunamadı.");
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
                                    QStringLiteral("Yedekten Geri Yükleme İşlemi"), MsgAnswer::No))
        return;

    const QString password = folder_.databasePassword();
    const QString dataFile = folder_.dataFile();
    // A running main program would go on writing into the renamed file.
    if (QFileInfo::exists(dataFile) && (isOpenInAnotherProcess(dataFile) || isDataFileLocked(dataFile, password))) {
        refuse(QStringLiteral("Karvola şu anda açık ve veritabanını kullanıyor. "
                              "Geri yüklemeden önce Karvola'yı kapatın."));
        return;
    }

    QString backupPassword = password;
    BackupFileProblem problem = checkBackupFile(backupPath, password);
    if (problem == BackupFileProblem::WrongKey) {
        // A backup of an earlier installation, or of this one before its key was changed.
        QString given;
        if (!services_.secrets.ask(QStringLiteral("Bu yedek, bu kurulumun veritabanı anahtarıyla açılamadı.\n"
                                                  "Yedeğin alındığı kurulumun veritabanı anahtarını girin:"),
                                   QStringLiteral("Yedeğin Anahtarı"), given))
            return;
        problem = checkBackupFile(backupPath, given);
        if (problem == BackupFileProblem::WrongKey) {
            refuse(QStringLiteral("Girilen anahtar bu yedeği açmıyor; dosya başka bir anahtarla korunuyor "
                                  "ya da bu programın veritabanı yedeği değil."));
            return;
        }
        backupPassword = given;
    }
    if (problem != BackupFileProblem::None) {
        refuse(refusalReason(problem));
        return;
    }

    if (replaceDataFile(backupPath, backupPassword) == Outcome::Restored)
        services_.messages.info(QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır."), title);
    else
        services_.messages.error(QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu"), title);
}

Restore::Outcome Restore::replaceDataFile(const QString& backupPath, const QString& backupPassword)
{
    const QString dataFile = folder_.dataFile();
    const QString journal = dataFile + journalSuffix;
    const QString safety = safetyCopy();
    const QString safetyJournal = safety + journalSuffix;
    const bool hasDataFile = QFileInfo::exists(dataFile);
    const bool hasJournal = QFileInfo::exists(journal);
    FileMover& mover = services_.mover;

    // The backup is copied in beside the data file first, keyed with this installation's
    // password and checked: if that fails, nothing is renamed. Copying first also keeps a
    // restore from today's safety copy itself working.
    DatabaseCopy incoming(dataFile);
    if (incoming.write(backupPath, backupPassword, folder_.databasePassword(), CheckDepth::DataFile)
        != BackupFileProblem::None)
        return Outcome::Failed;

    // The data file and its journal move aside together: a journal left beside the restored
    // file would be played into it at the next open. One rename replaces the day's earlier
    // safety copy; a journal of that earlier copy must not stay paired with the new one.
    bool movedData = false;
    bool movedJournal = false;
    const auto putBack = [&] {
        if (movedData) mover.renameReplacing(safety, dataFile);
        if (movedJournal) mover.renameReplacing(hasDataFile ? safetyJournal : journal + QStringLiteral(".eski"), journal);
        return Outcome::Failed;
    };
    if (hasDataFile) {
        if (!mover.renameReplacing(dataFile, safety)) return Outcome::Failed;
        movedData = true;
        makeOwnerOnly(safety);
    }
    if (hasJournal) {
        // Without its data file the journal belongs to nothing; it is kept, under a name no
        // data file will ever pair with.
        const QString aside = hasDataFile ? safetyJournal : journal + QStringLiteral(".eski");
        if (!mover.renameReplacing(journal, aside)) return putBack();
        movedJournal = true;
        makeOwnerOnly(aside);
    } else if (hasDataFile && QFileInfo::exists(safetyJournal) && !QFile::remove(safetyJournal)) {
        return putBack();
    }

    if (!incoming.place(mover)) return putBack();
    return Outcome::Restored;
}

void Restore::refuse(const QString& reason)
{
    services_.messages.error(reason + QLatin1Char('\n') + unchanged, title);
}

} // namespace sk
