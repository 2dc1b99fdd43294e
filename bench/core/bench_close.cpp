// The close-time copy of the data file (the day's ".ydk"), the only slow step of closing the
// program, beside a plain byte copy of the same file flushed to the disk.
//
//   karvola_bench_close <folder made by karvola_bench_data>
#include "BenchTiming.h"
#include "base/db/Database.h"
#include "base/files/DailyBackup.h"
#include "base/install/InstallSettings.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace kv;

namespace {

// What copying the file costs at the least: read, write, flush.
bool plainCopy(const QString& from, const QString& to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = in >= 0 && out >= 0;
    static char buffer[1 << 20];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = ::write(out, buffer, static_cast<size_t>(n)) == n;
    }
    ok = ok && ::fsync(out) == 0;
    if (in >= 0) ::close(in);
    if (out >= 0) ::close(out);
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: karvola_bench_close <folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QString path = dir.filePath(QStringLiteral("Veri.mdb"));
    const QString password = InstallSettings::load(dir.path()).databasePassword();
    // The copies go beside the data file, as the program's "Yedek" folder does.
    QTemporaryDir target(dir.filePath(QStringLiteral("bench-close-XXXXXX")));
    try {
        auto d = db::Database::open(path, password);
        DailyBackup backup(*d, password);
        const QDate day(2026, 12, 18);
        const auto program = bench::measure(3, [&] {
            if (backup.write(target.path(), day) != DailyBackup::Result::Written)
                throw db::DbError(QStringLiteral("the close-time copy failed"));
        });
        const auto raw = bench::measure(3, [&] {
            if (!plainCopy(path, QDir(target.path()).filePath(QStringLiteral("raw.ydk"))))
                throw db::DbError(QStringLiteral("the plain copy failed"));
        });
        bench::report(QStringLiteral("close-time copy (%1 MiB)").arg(QFileInfo(path).size() >> 20), program, raw);
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
