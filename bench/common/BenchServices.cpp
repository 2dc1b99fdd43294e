#include "BenchServices.h"

#include "app/InstallSettings.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace kv::bench {

MsgAnswer FailOnMessage::show(const QString& text, const QString&, MsgIcon, MsgButtons, MsgAnswer)
{
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    std::exit(1);
}

std::optional<QString> FailOnMessage::input(const QString& title, const QString&, const QString&, bool)
{
    std::fprintf(stderr, "unexpected input box: %s\n", qPrintable(title));
    std::exit(1);
}

std::unique_ptr<db::Database> openBenchFolder(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder made by karvola_bench_data>\n",
                     qPrintable(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()));
        return nullptr;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    return db::Database::open(dir.filePath(QStringLiteral("Veri.mdb")),
                              InstallSettings::load(dir.path()).databasePassword());
}

} // namespace kv::bench
