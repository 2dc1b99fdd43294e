#include "ProgramFolder.h"
#include "Tfrmyedek.h"
#include "platform/QtServices.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Yedekle"));
    QApplication::setApplicationDisplayName(QStringLiteral("Yedekle"));

    // saklavan works on the data file beside it, wherever it was started from.
    const sk::ProgramFolder folder(QCoreApplication::applicationDirPath());
    QDir::setCurrent(folder.path());

    sk::RealServices real;
    sk::Tfrmyedek window(folder, real.services());
    window.show();
    return QApplication::exec();
}
