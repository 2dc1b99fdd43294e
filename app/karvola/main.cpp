#include "app/AppContext.h"
#include "app/QtTranslations.h"
#include "program/AppWindows.h"
#include "platform/RealPlatform.h"
#include "startup/Startup.h"
#include "startup/Tfrmsplash.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(kv::ApplicationTitle);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    kv::loadQtTranslations(app);

    // The program folder is the working folder: the data file and every picture and
    // backup are found relative to it.
    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);

    kv::RealPlatform platform;
    kv::Startup startup(programDir, platform.platform());
    if (!startup.connect()) return 0;

    kv::AppContext context(programDir, startup.database(), platform.platform());
    kv::AppWindows windows(context);
    kv::Tfrmsplash splash(startup, platform.platform(), windows);
    splash.start();
    return QApplication::exec();
}
