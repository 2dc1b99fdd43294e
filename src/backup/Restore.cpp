/*
 * Replaces the books with a chosen backup, in the data file or on a server. run() asks for
 * consent, refuses while something stands in the way, finds the key that opens the backup, and
 * only then hands over to ServerRestore or replaceDataFile(). The latter prepares a checked copy
 * under the swap's pending name, and RestoreSwap puts it in the data file's place.
 * resumeInterrupted() takes up a pending file left by an earlier run and finishes it through the
 * same swap.
 */
#include "backup/Restore.h"

#include "backup/DataFileCheck.h"
#include "backup/DatabaseCopy.h"
#include "backup/OpenElsewhere.h"
#include "backup/RestoreSwap.h"

#include <QFile>
#include <QFileInfo>

namespace sk {

namespace {

const QString title = QStringLiteral("Yedekten Geri Yükleme");
const QString unchanged = QStringLiteral("Geri yükleme yapılmadı, mevcut veritabanı değiştirilmedi.");
const QString karvolaOpen =
        QStringLiteral("Karvola şu anda açık ve veritabanını kullanıyor. Geri yüklemeden önce Karvola'yı kapatın.");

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
    // With no default label, a compiler can warn when a new problem value is not handled here.
    // These two get the general text below.
    case BackupFileProblem::NotWritten:
    case BackupFileProblem::None:
        break;
    }
    return QStringLiteral("Seçilen yedek dosyası okunamadı.");
}

} // namespace

Restore::Restore(const ProgramFolder& folder, Services& services) : folder_(folder), services_(services) { }

// Named by today's date, so two restores on one day share the name, and a restore resumed on a
// later day uses that day's name.
QString Restore::safetyCopy() const
{
    return folder_.file(shortDate(services_.clock.today()) + QStringLiteral("_veri.mdb"));
}

void Restore::run(const QString& backupPath)
{
    // A blank path ends the run silently, before the user is asked anything.
    if (backupPath.trimmed().isEmpty()) return;
    if (!services_.messages.confirm(QStringLiteral("Dikkat bu işlem mevcut veritabanındaki bilgilerin "
                                                   "değişmesine neden olacaktır. Onaylıyor musunuz ?"),
                                    QStringLiteral("Yedekten Geri Yükleme İşlemi"), MsgAnswer::No))
        return;

    const QString password = folder_.databasePassword();
    // Stays null when the books are the data file. Further down this pointer alone chooses between
    // the two ways of restoring.
    std::unique_ptr<ServerRestore> server;
    if (folder_.onServer()) {
        server = std::make_unique<ServerRestore>(folder_, services_.mover, safetyCopy());
        const QString refused = server->refusal();
        if (!refused.isEmpty()) {
            refuse(refused);
            return;
        }
    } else if (karvolaHoldsDataFile()) {
        // A running main program would go on writing into the replaced file.
        refuse(karvolaOpen);
        return;
    }

    QString backupPassword = password;
    BackupFileProblem problem = checkBackupFile(backupPath, password);
    if (problem == BackupFileProblem::WrongKey) {
        // A backup of an earlier installation, or of this one before its key was changed.
        QString given;
        // Only a wrong key leads to this question, and it is asked once. Dismissing it ends the
        // restore without a message, since nothing has been changed yet.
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
        // The entered key only serves to read the backup; replaceDataFile() still keys the new
        // data file with the installation's own password.
        backupPassword = given;
    }
    // By now problem holds the result for whichever key was tried last, so damage that shows up
    // only with the entered key is refused here as well.
    if (problem != BackupFileProblem::None) {
        refuse(refusalReason(problem));
        return;
    }

    if (server) {
        const ServerRestore::Outcome outcome =
                server->replaceBooks(backupPath, backupPassword, serverProgress_, serverDisplay_);
        if (outcome.result == ServerRestore::Result::Restored)
            services_.messages.info(QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır."), title);
        else
            services_.messages.error(
                    QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu\n") + outcome.message, title);
        return;
    }
    switch (replaceDataFile(backupPath, backupPassword)) {
    case Outcome::Restored:
        services_.messages.info(QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır."), title);
        break;
    case Outcome::Failed:
        services_.messages.error(QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu"), title);
        break;
    // A stop is not reported as success or as failure.
    case Outcome::Stopped:
        break;
    }
}

Restore::Outcome Restore::replaceDataFile(const QString& backupPath, const QString& backupPassword)
{
    // The backup is copied in beside the data file first, keyed with this installation's
    // password and checked: if that fails, nothing is renamed. Copying first also keeps a
    // restore from today's safety copy itself working.
    RestoreSwap swap(folder_, services_.mover, safetyCopy());
    swap.stopAt(stop_);
    DatabaseCopy incoming(swap.pendingFile());
    // No cleanup is needed on this failure: write() has only made a temporary file, which the
    // destructor of incoming removes.
    if (incoming.write(backupPath, backupPassword, folder_.databasePassword(), CheckDepth::DataFile) !=
        BackupFileProblem::None)
        return Outcome::Failed;
    // place() also returns false when the rename went through but was not flushed to the disk. The
    // file then sits under the pending name and incoming no longer tracks it, so it is removed
    // here; otherwise resumeInterrupted() would offer a restore already reported as failed.
    if (!incoming.place(services_.mover)) {
        QFile::remove(swap.pendingFile());
        return Outcome::Failed;
    }
    switch (swap.finish()) {
    case RestoreSwap::Outcome::Restored:
        return Outcome::Restored;
    // Unlike a failure, a stop deletes nothing here, so a pending file that is still there is
    // found by resumeInterrupted().
    case RestoreSwap::Outcome::Stopped:
        return Outcome::Stopped;
    case RestoreSwap::Outcome::Failed:
        break;
    }
    // Reported as failed: the copy that did not take the data file's place is not kept.
    QFile::remove(swap.pendingFile());
    return Outcome::Failed;
}

// The two tests complement each other. The first sees a main program that is idle and holds no
// lock, but only on Linux and for processes whose descriptors are readable; the second finds a
// lock whoever holds it, but an idle program has none. Without a data file there is nothing to
// hold.
bool Restore::karvolaHoldsDataFile() const
{
    const QString dataFile = folder_.dataFile();
    return QFileInfo::exists(dataFile) &&
           (isOpenInAnotherProcess(dataFile) || isDataFileLocked(dataFile, folder_.databasePassword()));
}

void Restore::resumeInterrupted()
{
    RestoreSwap swap(folder_, services_.mover, safetyCopy());
    swap.stopAt(stop_);
    // The existence of the pending file is the only sign of an interrupted restore; without it the
    // user sees nothing.
    if (!QFileInfo::exists(swap.pendingFile())) return;
    if (!services_.messages.confirm(
                QStringLiteral("Yarıda kalmış bir geri yükleme bulundu: seçilen yedek denetlenip hazırlanmış, ancak "
                               "veritabanının yerine konmadan program kapanmış.\n"
                               "Geri yükleme şimdi tamamlansın mı?\n\n"
                               "Evet: Yedek geri yüklenir; mevcut veritabanı güvenlik kopyası olarak saklanır.\n"
                               "Hayır: Şimdilik hiçbir şey değişmez; program bir sonraki açılışta yeniden sorar."),
                QStringLiteral("Yedekten Geri Yükleme İşlemi")))
        return;
    // Tested after the question, because the main program may have been opened while the dialog
    // was waiting. A refusal leaves the pending file alone, so the restore can still be finished
    // later.
    if (karvolaHoldsDataFile()) {
        refuse(karvolaOpen);
        return;
    }
    // Checked before it was put there; a power cut since may still have damaged it.
    if (checkBackupFile(swap.pendingFile(), folder_.databasePassword()) != BackupFileProblem::None) {
        services_.messages.error(QStringLiteral("Yarıda kalan geri yüklemenin hazırladığı dosya bozulmuş; "
                                                "mevcut veritabanı değiştirilmedi.\n"
                                                "Geri yüklemeyi yedek dosyasından yeniden yapın."),
                                 title);
        // Removed so that the next start does not ask again about a file that has failed its
        // check.
        QFile::remove(swap.pendingFile());
        return;
    }
    // The swap is the same as in replaceDataFile(), but the outcomes differ: there a failure
    // deletes the pending file, here it stays.
    switch (swap.finish()) {
    case RestoreSwap::Outcome::Restored:
        services_.messages.info(QStringLiteral("Yedekten geri yükleme işlemi başarıyla tamamlanmıştır."), title);
        break;
    case RestoreSwap::Outcome::Failed:
        // Kept for the next start: it is still the restore the user asked for.
        services_.messages.error(QStringLiteral("Yedekten geri yükleme işlemi esnasında hata oluştu"), title);
        break;
    case RestoreSwap::Outcome::Stopped:
        break;
    }
}

// Adds the assurance that the present database was not changed, so it may be called only before
// the swap or the server restore has begun.
void Restore::refuse(const QString& reason)
{
    services_.messages.error(reason + QLatin1Char('\n') + unchanged, title);
}

} // namespace sk
