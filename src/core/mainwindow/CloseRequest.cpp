#include "mainwindow/CloseRequest.h"

#include "app/AppContext.h"
#include "app/InstallSettings.h"
#include "mainwindow/DailyBackup.h"
#include "mainwindow/HelperPrograms.h"
#include "mainwindow/MainSettings.h"
#include "platform/Platform.h"
#include "ui/Guarded.h"

#include <QDir>

namespace kv {

void CloseRequest::run()
{
    Platform& platform = app_.platform();
    MainSettings settings;
    // Settings that cannot be read are shown; the program still closes.
    if (!guarded(platform.messages, [&] { settings = MainSettings::read(app_.db()); })) return;

    if (settings.autoBackup) {
        DailyBackup backup(app_.db(), InstallSettings::load(app_.programDir()).databasePassword());
        const QString folder = settings.autoBackupFolder.isEmpty()
                                   ? QString()
                                   : QDir(app_.programDir()).absoluteFilePath(settings.autoBackupFolder);
        backup.write(folder, platform.clock.today());
    }
    if (settings.askBackup) HelperPrograms(app_.programDir(), platform).start(QString::fromLatin1(HelperPrograms::Backup));
}

} // namespace kv
