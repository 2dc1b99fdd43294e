// Makes the files a fresh program folder starts with: the empty data file of the current
// layout (from the same schema code the upgrade uses), the installation settings file,
// the background picture, the collection sound and the launcher's icon.
//
// "karvola_mkfiles --kurulum <program folder>" prepares an installation's own folder
// instead: its settings file with a key of its own and the empty data file under that key,
// each only when missing.
#include "Artwork.h"
#include "base/db/DbError.h"
#include "base/install/InstallSettings.h"
#include "base/install/NewInstallation.h"
#include "base/schema/Schema.h"
#include "core/mainwindow/ButtonArt.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Needs no display: it runs from the set-up script, on machines that may have none.
    if (argc == 3 && QLatin1String(argv[1]) == QLatin1String("--kurulum")) {
        const QString problem = kv::prepareProgramFolder(QString::fromLocal8Bit(argv[2]));
        if (problem.isEmpty()) return 0;
        std::fprintf(stderr, "%s\n", qPrintable(problem));
        return 1;
    }
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvola_mkfiles <output folder> | --kurulum <program folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    try {
        const QString ini = out.filePath(QStringLiteral("karvola.ini"));
        QFile::remove(ini);
        kv::InstallSettings::writeDefaults(ini);

        const QString db = out.filePath(QStringLiteral("Veri.mdb"));
        QFile::remove(db);
        kv::schema::createEmptyDataFile(db, kv::InstallSettings::load(out.path()).databasePassword());

        if (!kv::tools::drawBackground().save(out.filePath(QStringLiteral("back.jpg")), "JPG", 90))
            throw kv::db::DbError(QStringLiteral("back.jpg could not be written"));
        if (!kv::tools::writeCashSound(out.filePath(QStringLiteral("ses_kasa.wav"))))
            throw kv::db::DbError(QStringLiteral("ses_kasa.wav could not be written"));
        // The desktop launcher's icon: the program's own wrench tile.
        if (!kv::buttonIcon({kv::Symbol::Wrench}, QColor(0x1f, 0x5f, 0x9f))
                     .pixmap(96)
                     .save(out.filePath(QStringLiteral("karvola.png")), "PNG"))
            throw kv::db::DbError(QStringLiteral("karvola.png could not be written"));
    } catch (const kv::db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
