#include "mainwindow/CloseRequest.h"

#include "app/AppContext.h"
#include "app/InstallSettings.h"
#include "mainwindow/DailyBackup.h"
#include "mainwindow/HelperPrograms.h"
#include "mainwindow/MainSettings.h"
#include "db/Database.h"
#include "db/FileCheck.h"
#include "platform/Platform.h"
#include "startup/FileHealth.h"
#include "ui/Guarded.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <memory>

namespace kv {

namespace {

// A backup that could not be written is told, so that days never pass without one unseen.
void tellBackupFailure(DailyBackup::Result result, const QString& folder, db::Database& source,
                       const QString& password, MessageService& messages)
{
    switch (result) {
    case DailyBackup::Result::Written:
    case DailyBackup::Result::TransactionOpen: return;
    case DailyBackup::Result::CopyFailed:
    case DailyBackup::Result::CheckFailed:
        // A copy that cannot be made or fails its check most often comes from a damaged
        // data file: the file itself tells.
        if (db::quickCheck(source.path(), password).damaged()) {
            FileHealth::markDamaged();
            messages.error(FileHealth::backupDamagedText(), FileHealth::title());
            return;
        }
        break;
    case DailyBackup::Result::NoFolder:
    case DailyBackup::Result::PlaceFailed: break;
    }
    messages.warning(QStringLiteral("Günlük yedek \"%1\" klasörüne yazılamadı. Klasör yok, disk dolu ya da klasöre "
                                    "yazma izni yok olabilir.\nÖnceki yedekler korundu. Yapılacak iş: Ayarlardan "
                                    "yedek klasörünü denetleyin ya da \"Yedekle & Geri Yükle\" programıyla elle "
                                    "yedek alın.")
                         .arg(QDir::toNativeSeparators(folder)),
                     QStringLiteral("Yedekleme Uyarısı"));
}

// Shown while the day's copy is made, once it has taken longer than a blink: a close that
// seems to hang gets killed.
class BackupProgress {
public:
    BackupProgress() { clock_.start(); }
    void show(qint64 done, qint64 total)
    {
        if (total <= 0) return;
        if (!dialog_) {
            if (clock_.elapsed() < 300) return;
            dialog_ = std::make_unique<QProgressDialog>();
            dialog_->setWindowTitle(QStringLiteral("Yedekleme"));
            dialog_->setLabelText(QStringLiteral("Günlük yedek alınıyor, lütfen bekleyin..."));
            dialog_->setCancelButton(nullptr);
            dialog_->setWindowModality(Qt::ApplicationModal);
            dialog_->setMinimumDuration(0);
            dialog_->setAutoClose(false);
            dialog_->setAutoReset(false);
            dialog_->setRange(0, steps);
        }
        // A modal display takes its paint events as its value changes.
        dialog_->setValue(static_cast<int>(done * steps / total));
    }

private:
    static constexpr int steps = 1000;
    QElapsedTimer clock_;
    std::unique_ptr<QProgressDialog> dialog_;
};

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
        const QString password = InstallSettings::load(app_.programDir()).databasePassword();
        DailyBackup backup(app_.db(), password);
        // The copy is compared with the data file byte for byte; SQLite's own check of it is
        // needed only when this run's check of the file has not vouched for it.
        backup.checkInFull(!FileHealth::foundSound() || db::Database::corruptionSeen());
        const QString folder = settings.autoBackupFolder.isEmpty()
                                   ? QString()
                                   : QDir(app_.programDir()).absoluteFilePath(settings.autoBackupFolder);
        BackupProgress progress;
        const DailyBackup::Result result = backup.write(
            folder, platform.clock.today(), [&progress](qint64 done, qint64 total) { progress.show(done, total); });
        if (!settings.autoBackupFolder.isEmpty() || result != DailyBackup::Result::NoFolder)
            tellBackupFailure(result, folder, app_.db(), password, platform.messages);
    }
    if (settings.askBackup) HelperPrograms(app_.programDir(), platform).start(QString::fromLatin1(HelperPrograms::Backup));
}

} // namespace kv
