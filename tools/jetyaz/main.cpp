// karvola_jetyaz KAYNAK.mdb HEDEF.mdb [PAROLA]
// Writes the Access (Jet 4) form of a Karvola data file, for the conversion's test files.
// The data file opens with the key of the karvola.ini beside it.
#include "BookExport.h"
#include "JetWriter.h"
#include "base/db/Database.h"
#include "base/install/InstallSettings.h"
#include "base/install/KeyRotation.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3 || args.size() > 4) {
        std::fprintf(stderr, "kullanım: karvola_jetyaz KAYNAK.mdb HEDEF.mdb [PAROLA]\n");
        return 2;
    }
    try {
        const QString source = args.at(1);
        const auto settings = kv::InstallSettings::load(QFileInfo(source).absolutePath());
        auto db = kv::openWithInstallationKeys(source, settings);
        kv::jet::writeBooks(*db, args.at(2), args.size() > 3 ? args.at(3) : QString());
    } catch (const kv::db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
