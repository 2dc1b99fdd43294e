#include "app/AppContext.h"
#include "app/KeyRotation.h"
#include "app/QtTranslations.h"
#include "import/CommandLine.h"
#include "program/AppWindows.h"
#include "platform/RealPlatform.h"
#include "startup/DataFileOpen.h"
#include "startup/Startup.h"
#include "startup/Tfrmsplash.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <memory>

#include <sys/stat.h>

int main(int argc, char* argv[])
{
    // A technician's conversion of old books needs no window and no display.
    if (kv::import::wantsImport(argc, argv)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout), err(stderr);
        ::umask(077);
        return kv::import::runImport(QCoreApplication::applicationDirPath(), QCoreApplication::arguments(), out, err);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(kv::ApplicationTitle);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    kv::loadQtTranslations(app);

    // The program folder is the working folder: the data file and every picture and
    // backup are found relative to it.
    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);

    // Every file the program writes holds the workshop's data: readable by its owner only.
    ::umask(077);

    kv::RealPlatform platform;
    // Started by its own restart after an update: the ending run first makes its close-time
    // backup; it has let go of the folder when that is done.
    if (QCoreApplication::arguments().contains(QString::fromLatin1(kv::RestartArgument)))
        kv::waitForRunLock(programDir, 120000);
    // A data file still on the public default key gets a key of its own before anything opens
    // it. That happens once, and a large file takes a while: the user is told what is going on.
    kv::KeyRotation keyMove(programDir, platform.platform().clock.now().date());
    std::unique_ptr<QLabel> notice;
    if (keyMove.due()) {
        notice = std::make_unique<QLabel>(QStringLiteral(
            "Veri dosyası bu kuruluma özel bir anahtarla yeniden şifreleniyor.\nLütfen bekleyiniz…"));
        notice->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        notice->setMargin(24);
        notice->show();
        notice->repaint();
        QApplication::processEvents();
    }
    keyMove.run();
    notice.reset();
    kv::Startup startup(programDir, platform.platform());
    if (!startup.connect()) return 0;

    kv::AppContext context(programDir, startup.database(), platform.platform());
    kv::AppWindows windows(context);
    kv::Tfrmsplash splash(startup, platform.platform(), windows);
    splash.start();
    return QApplication::exec();
}
