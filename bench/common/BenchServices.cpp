/*
 * Prepares what a benchmark needs before it starts timing: a connection to the generated data
 * file, and message boxes that stop the run. openBenchFolder makes the first connection and
 * applies the start's additions, so their cost falls outside the benchmark's own figures.
 * benchFolderOpener makes later connections to the same file and leaves those additions out. Both
 * read the password from the settings in that folder.
 */
#include "BenchServices.h"

#include "base/install/InstallSettings.h"
#include "base/schema/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace kv::bench {

MsgAnswer FailOnMessage::show(const QString& text, const QString&, MsgIcon, MsgButtons, MsgAnswer)
{
    // Ending the process here means no answer has to be invented for the caller.
    std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    std::exit(1);
}

std::optional<QString> FailOnMessage::input(const QString& title, const QString&, const QString&, bool)
{
    std::fprintf(stderr, "unexpected input box: %s\n", qPrintable(title));
    std::exit(1);
}

std::function<std::unique_ptr<db::Database>()> benchFolderOpener(char* argv[])
{
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString path = dir.filePath(QStringLiteral("Veri.mdb"));
    const QString password = InstallSettings::load(dir.path()).databasePassword();
    // The path and password are captured by value, so the function stays usable after this call
    // returns. Each call gives the caller a connection of its own.
    return [path, password] { return db::Database::open(path, password); };
}

std::unique_ptr<db::Database> openBenchFolder(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder made by karvola_bench_data>\n",
                     qPrintable(QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()));
        return nullptr;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    auto db = db::Database::open(dir.filePath(QStringLiteral("Veri.mdb")),
                                 InstallSettings::load(dir.path()).databasePassword());
    // What the program's start adds once to a file made before them, so that a benchmark
    // times the file the program would work on.
    QElapsedTimer t;
    t.start();
    schema::ensureIndexes(*db);
    schema::ensureCashTypeSums(*db);
    schema::ensureCustomerSums(*db);
    schema::ensureSupplierSums(*db);
    schema::ensureKeptCounts(*db);
    // Only a noticeable delay is reported: 1500 ms prints as 1.5 s, while 100 ms or less prints
    // nothing.
    if (t.elapsed() > 100)
        std::printf("the start's one-off additions to this file: %.1f s\n", static_cast<double>(t.elapsed()) / 1000.0);
    return db;
}

} // namespace kv::bench
