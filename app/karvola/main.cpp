#include "base/install/AppContext.h"
#include "base/install/BooksMove.h"
#include "base/install/RunLock.h"
#include "base/log/ProgramLog.h"
#include "core/platform/RealPlatform.h"
#include "core/startup/ClosingRunWait.h"
#include "core/startup/DataFileOpen.h"
#include "core/startup/LastResort.h"
#include "core/startup/Startup.h"
#include "core/startup/Tfrmsplash.h"
#include "durable/QtTexts.h"
#include "import/CommandLine.h"
#include "program/AppWindows.h"
#include "update/FileSwap.h"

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
    // A technician's move of the books to a server and back, likewise.
    if (kv::wantsBooksMove(argc, argv)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout), err(stderr);
        ::umask(077);
        kv::programlog::setFolder(QCoreApplication::applicationDirPath());
        return kv::runBooksMove(QCoreApplication::applicationDirPath(), QCoreApplication::arguments(), out, err);
    }
    durable::useTurkishSystemDates();
    kv::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(kv::ApplicationTitle);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    durable::loadQtTranslations(app);

    // The program folder is the working folder: the data file and every picture and
    // backup are found relative to it.
    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);

    // Every file the program writes holds the workshop's data: readable by its owner only.
    ::umask(077);
    // Failures the user is told of in Turkish leave their technical detail here.
    kv::programlog::setFolder(programDir);

    // An update killed while it swapped the program files is finished or rolled back first.
    upd::FileSwap::recover(programDir);

    kv::RealPlatform platform;
    // Started by its own restart after an update: the ending run first makes its close-time
    // backup; it has let go of the folder when that is done.
    if (QCoreApplication::arguments().contains(QString::fromLatin1(kv::RestartArgument)))
        kv::waitForRunLock(programDir, 120000);
    // A small window for the waits before the main window: the user is told what goes on.
    std::unique_ptr<QLabel> notice;
    const auto showNotice = [&notice](const QString& text) {
        notice = std::make_unique<QLabel>(text);
        notice->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        notice->setMargin(24);
        notice->show();
        notice->repaint();
        QApplication::processEvents();
    };
    // Started while the last run still makes its close-time backup: it waits for that run.
    kv::waitForClosingRun(programDir,
                          {showNotice, [&notice] { notice.reset(); }, [] { QApplication::processEvents(); }});
    // A data file still on the public default key gets a key of its own before anything opens
    // it, once the run lock is ours. That happens once, and a large file takes a while: the
    // user is told what is going on.
    const auto tellKeyMove = [&](bool moving) {
        if (!moving) {
            notice.reset();
            return;
        }
        showNotice(QStringLiteral(
                "Veri dosyası bu kuruluma özel bir anahtarla yeniden şifreleniyor.\nLütfen bekleyiniz…"));
    };
    kv::Startup startup(programDir, platform.platform());
    if (!startup.connectWithKeyMove(tellKeyMove)) return 0;

    // From here an exception no window caught ends only the action it broke.
    app.guard(&platform.platform().messages, &startup.database());
    kv::AppContext context(programDir, startup.database(), platform.platform());
    kv::AppWindows windows(context);
    kv::Tfrmsplash splash(startup, platform.platform(), windows);
    splash.start();
    const int ended = QApplication::exec();
    app.guard(nullptr, nullptr);
    return ended;
}
