#include "ProgramFolder.h"
#include "Tfrmyedek.h"
#include "platform/QtServices.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Yedekle"));
    QApplication::setApplicationDisplayName(QStringLiteral("Yedekle"));

    // Qt's own dialogs and buttons in Turkish, and the file dialogs Qt's own so that they are.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Turkish, QLocale::Turkey), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    // saklavan works on the data file beside it, wherever it was started from.
    const sk::ProgramFolder folder(QCoreApplication::applicationDirPath());
    QDir::setCurrent(folder.path());

    sk::RealServices real;
    sk::Tfrmyedek window(folder, real.services());
    window.show();
    return QApplication::exec();
}
