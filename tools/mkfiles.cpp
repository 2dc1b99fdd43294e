// Makes the files a fresh program folder starts with: the empty data file of the current
// layout (from the same schema code the upgrade uses), the installation settings file,
// the background picture and the collection sound.
#include "Artwork.h"
#include "app/InstallSettings.h"
#include "db/DbError.h"
#include "schema/Schema.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvola_mkfiles <output folder>\n");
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
    } catch (const kv::db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
