#include "core/mainwindow/CloseRequest.h"

#include "base/db/Database.h"
#include "base/db/FileCheck.h"
#include "base/files/DailyBackup.h"
#include "base/install/AppContext.h"
#include "base/install/InstallSettings.h"
#include "base/install/RunLock.h"
#include "base/platform/Guarded.h"
#include "base/platform/Platform.h"
#include "core/mainwindow/HelperPrograms.h"
#include "core/mainwindow/MainSettings.h"
#include "core/startup/FileHealth.h"
#include "core/ui/SlowWorkDisplay.h"

#include <QDir>

namespace kv {

namespace {

// A backup that could not be written is told, so that days never pass without one unseen.
void tellBackupFailure(DailyBackup::Result result, const QString& folder, db::Database& source, const QString& password,
                       MessageService& messages)
{
    switch (result) {
    case DailyBackup::Result::Written:
    case DailyBackup::Result::TransactionOpen:
        return;
    case DailyBackup::Result::CopyFailed:
    case DailyBackup::Result::CheckFailed:
        // A copy that cannot be made or fails its check most often comes from a damaged
        // data file: the file itself tells.
        if (!source.onServer() && db::quickCheck(source.path(), password).damaged()) {
            FileHealth::markDamaged();
            messages.error(FileHealth::backupDamagedText(), FileHealth::title());
            return;
        }
        break;
    case DailyBackup::Result::NoFolder:
    case DailyBackup::Result::PlaceFailed:
        break;
    }
    messages.warning(QStringLiteral("Günlük yedek \"%1\" klasörüne yazılamadı. Klasör yok, disk dolu ya da klasöre "
                                    "yazma izni yok olabilir.\nÖnceki yedekler korundu. Yapılacak iş: Ayarlardan "
                                    "yedek klasörünü denetleyin ya da \"Yedekle & Geri Yükle\" programıyla elle "
                                    "yedek alın.")
                             .arg(QDir::toNativeSeparators(folder)),
                     QStringLiteral("Yedekleme Uyarısı"));
}

} // namespace

void CloseRequest::run()
{
    Platform& platform = app_.platform();
    MainSettings settings;
    // Settings that cannot be read are shown; the program still closes.
    if (!guarded(platform.messages, [&] { settings = MainSettings::read(app_.db()); })) return;

    // A copy of a file found damaged is never made: the day's earlier backup stays the last
    // sound one.
    if (settings.autoBackup && !FileHealth::damageFound()) {
        // A second start meanwhile waits for this run's end rather than call Karvola open.
        markClosing(app_.programDir());
        const QString password = InstallSettings::load(app_.programDir()).databasePassword();
        DailyBackup backup(app_.db(), password, copier_);
        // The copy is compared with the data file byte for byte. SQLite's own check of it is
        // needed only when a damaged page was reported during the run; a run that ends before
        // its start check got through keeps the day's earlier copy until the next check.
        backup.checkInFull(db::Database::corruptionSeen());
        backup.keepEarlier(!FileHealth::foundSound());
        const QString folder = settings.autoBackupFolder.isEmpty()
                                       ? QString()
                                       : QDir(app_.programDir()).absoluteFilePath(settings.autoBackupFolder);
        DailyBackup::Result result = DailyBackup::Result::NoFolder;
        {
            // A close that seems to hang gets killed: the display is there from the start,
            // shows how far the copy got, and is gone before anything is told.
            SlowWorkDisplay progress(displayTitle(), QStringLiteral("Günlük yedek alınıyor, lütfen bekleyin.\n"
                                                                    "Karvola, yedek bitince kapanacak."));
            progress.appear();
            result = backup.write(folder, platform.clock.today(),
                                  [&progress](qint64 done, qint64 total) { progress.show(done, total); });
        }
        if (!settings.autoBackupFolder.isEmpty() || result != DailyBackup::Result::NoFolder)
            tellBackupFailure(result, folder, app_.db(), password, platform.messages);
    }
    if (settings.askBackup)
        HelperPrograms(app_.programDir(), platform).start(QString::fromLatin1(HelperPrograms::Backup));
}

} // namespace kv
