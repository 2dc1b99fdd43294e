/*
 * Runs both file backups through one path: each entry point works out a target, and copyAndReport
 * refuses forbidden ones, makes and checks the copy, puts it in place and shows one message box
 * with the result. Targets are compared by their resolved paths, so a link or ".." cannot hide
 * that a backup would overwrite the data file.
 */
#include "backup/DatabaseBackup.h"

#include "backup/DatabaseCopy.h"

#include <QDir>
#include <QFileInfo>

namespace sk {

namespace {

const QString title = QStringLiteral("Yedekleme İşlemi");
const QString failure = QStringLiteral("Yedekleme işlemi sırasında hata oluştu");
const QString forbidden = QStringLiteral("Yedek, veritabanı dosyasının kendisinin, günlük dosyasının veya "
                                         "güvenlik kopyasının üzerine yazılamaz.\n"
                                         "Lütfen başka bir ad veya klasör seçin.");

// The path a file has or would have, with every link and ".." resolved as far as it exists.
QString canonicalTarget(const QString& path)
{
    // canonicalFilePath is empty for a file that does not exist yet, as with most new backups.
    // Then the folder is resolved and the file name appended; if the folder is missing too, the
    // result is empty.
    const QFileInfo info(path);
    const QString existing = info.canonicalFilePath();
    if (!existing.isEmpty()) return existing;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(info.fileName());
}

} // namespace

DatabaseBackup::DatabaseBackup(const ProgramFolder& folder, Services& services) : folder_(folder), services_(services)
{ }

QString DatabaseBackup::chosenTarget(const QString& chosenName)
{
    // Appended even when the name already ends so: "kasa.mdb" becomes "kasa.mdb.mdb".
    return chosenName + QStringLiteral(".mdb");
}

QString DatabaseBackup::datedTarget() const
{
    return QDir(folder_.datedBackupFolder()).filePath(shortDate(services_.clock.today()) + QStringLiteral(".mdb"));
}

bool DatabaseBackup::isForbiddenTarget(const QString& target) const
{
    const QString canonical = canonicalTarget(target);
    if (canonical.isEmpty()) return false;
    const QString dataFile = canonicalTarget(folder_.dataFile());
    // The journal is matched by name, so it is refused even while no such file exists.
    if (canonical == dataFile || canonical == dataFile + QStringLiteral("-journal")) return true;
    // Safety copies of restores, "dd.MM.yyyy_veri.mdb", of any day.
    const QFileInfo info(canonical);
    const QString programFolder = QFileInfo(folder_.path()).canonicalFilePath();
    return info.absolutePath() == programFolder && (info.fileName().endsWith(QStringLiteral("_veri.mdb")) ||
                                                    info.fileName().endsWith(QStringLiteral("_veri.mdb-journal")));
}

void DatabaseBackup::toChosenFile()
{
    const QString chosen = services_.dialogs.saveFile(QStringLiteral("Veritabanı Yedeğini Kaydet"),
                                                      QStringLiteral("Access Dosyaları|*.mdb"), folder_.path());
    // An empty name means nothing was chosen, so it ends without a message.
    if (chosen.isEmpty()) return;
    copyAndReport(chosenTarget(chosen));
}

void DatabaseBackup::toDatedFile()
{
    // The folder has to exist before copyAndReport, since the forbidden check can only resolve a
    // target whose folder is there. mkpath also succeeds when it already exists.
    if (!QDir().mkpath(folder_.datedBackupFolder())) {
        services_.messages.error(failure, title);
        return;
    }
    copyAndReport(datedTarget());
}

void DatabaseBackup::copyAndReport(const QString& target)
{
    if (isForbiddenTarget(target)) {
        services_.messages.error(forbidden, title);
        return;
    }
    // Comes after the refusal, so a forbidden folder is not remembered, but before the copy, so a
    // failed backup's folder is.
    services_.places.remember(QFileInfo(target).absolutePath(), false);
    DatabaseCopy copy(target);
    // The order of the two conditions matters: place runs only once copyDataFile has returned
    // None, so a copy that failed its check is not put at the target.
    if (copyDataFile(folder_, copy, CheckDepth::Pages, serverProgress_) == BackupFileProblem::None &&
        copy.place(services_.mover))
        services_.messages.info(QStringLiteral("Veritabanı başarıyla yedeklenmiştir."), title);
    else if (!copy.serverFailure().isEmpty())
        services_.messages.error(failure + QLatin1Char('\n') + copy.serverFailure(), title);
    else
        services_.messages.error(failure, title);
}

} // namespace sk
