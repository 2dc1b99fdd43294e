#include "backup/ProgramFolder.h"
#include "backup/Restore.h"
#include "backup/Startup.h"
#include "backup/Tfrmyedek.h"
#include "backup/platform/QtServices.h"
#include "durable/QtTexts.h"
#include "update/FileSwap.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

int main(int argc, char* argv[])
{
    // Temporary files written before this moment were left by an earlier, killed run.
    const QDateTime startedAt = QDateTime::currentDateTime();
    durable::useTurkishSystemDates();
    QApplication app(argc, argv);
    sk::nameApplication();

    // Qt's own dialogs and buttons in Turkish, as karvola's.
    durable::loadQtTranslations(app);

    // saklavan works on the data file beside it, wherever it was started from.
    const sk::ProgramFolder folder(QCoreApplication::applicationDirPath());
    QDir::setCurrent(folder.path());

    // An update killed while it swapped the program files is finished or rolled back first.
    upd::FileSwap::recover(folder.path());

    sk::RealServices real(sk::placesFile());
    sk::removeOwnLeftovers(folder, sk::RememberedPlaces(sk::placesFile()), startedAt);

    // A restore killed after its copy was ready is finished (or kept) before anything else.
    sk::Restore(folder, real.services()).resumeInterrupted();

    sk::Tfrmyedek window(folder, real.services());
    window.show();
    return QApplication::exec();
}
