// Converts a generated workshop's books from their Access form, as a workshop switching to
// Karvola would: the time of the whole conversion, the peak memory, and the longest time the
// progress display went without news.
//
//   karvola_bench_import <folder>
//
// <folder> holds Veri.mdb and karvola.ini from karvola_bench_data. Its Access form is
// written beside it once, as ESKI.mdb, by karvola_jetyaz (in a process of its own, so that
// the memory figure is the conversion's alone).
#include "BenchTiming.h"
#include "base/install/InstallSettings.h"
#include "import/BookConversion.h"
#include "import/ImportError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

// Takes the folder, has the Access form written there if it is absent, then runs convertBooks into
// a temporary folder and prints what was measured. All the progress figures come from one callback
// that shares the clock, the time of the last report and its step name with main through captured
// references. The exit code is 2 without a folder, 1 when the writer or the conversion fails, and
// otherwise 0.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: karvola_bench_import <folder made by karvola_bench_data>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QString old = folder.filePath(QStringLiteral("ESKI.mdb"));
    // Only existence is tested: after generating new data, delete ESKI.mdb to have it written
    // again.
    if (!QFileInfo::exists(old)) {
        QElapsedTimer t;
        t.start();
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedChannels);
        writer.start(QStringLiteral(KARVOLA_JETYAZ),
                     {folder.filePath(QStringLiteral("Veri.mdb")), old, QStringLiteral("3917260")});
        // -1 waits without a limit, where the default would give up after 30 seconds. A writer
        // that cannot be started also ends here, as the wait then returns false.
        if (!writer.waitForFinished(-1) || writer.exitCode() != 0) {
            std::fprintf(stderr, "karvola_jetyaz failed\n");
            return 1;
        }
        std::printf("Access form written: %.1f s, %.0f MiB\n", t.elapsed() / 1000.0, QFileInfo(old).size() / 1048576.0);
    }

    // Every run converts into a new folder, removed when main returns, so no earlier result is
    // met.
    QTemporaryDir programDir;
    kv::InstallSettings::writeDefaults(QDir(programDir.path()).filePath(QStringLiteral("karvola.ini")));
    QElapsedTimer clock;
    // Starting at zero counts the wait before the first report as silence too; its step pair then
    // has nothing before the arrow.
    qint64 lastNews = 0;
    qint64 longestSilence = 0;
    QString silentStep;
    QString step;
    int calls = 0;
    clock.start();
    try {
        const kv::import::ConversionReport report =
                kv::import::convertBooks(old, QStringLiteral("3917260"), programDir.path(),
                                         QString::fromLatin1(kv::InstallSettings::DefaultPassword),
                                         QDateTime::currentDateTime(), [&](const kv::import::ConversionProgress& p) {
                                             const qint64 now = clock.elapsed();
                                             // With the last report at 1200 ms, this one at 1950
                                             // and a longest silence of 600, the gap of 750
                                             // replaces it. An equal gap keeps the earlier pair.
                                             if (now - lastNews > longestSilence) {
                                                 longestSilence = now - lastNews;
                                                 silentStep = step + QStringLiteral(" -> ") + p.step;
                                             }
                                             lastNews = now;
                                             if (p.step != step) {
                                                 std::printf("  %7.1f s  %s\n", now / 1000.0, qPrintable(p.step));
                                                 std::fflush(stdout);
                                             }
                                             // Updated last, because both the silence pair and the
                                             // test for a changed step need the previous name.
                                             step = p.step;
                                             ++calls;
                                         });
        const double seconds = clock.elapsed() / 1000.0;
        std::printf("rows brought over: %lld, skipped: %zu, mended: %zu\n",
                    static_cast<long long>(report.broughtTotal()), report.skipped.size(), report.mended.size());
        // The targets are only printed for comparison; missing one leaves the exit code at 0.
        std::printf("conversion: %.1f s (target < 60 s)\n", seconds);
        std::printf("peak memory: %.0f MiB (target < 300 MiB)\n", kv::bench::peakMemoryMiB());
        std::printf("progress: %d reports, longest silence %.2f s (%s) (target <= 1 s)\n", calls,
                    longestSilence / 1000.0, qPrintable(silentStep));
        for (const auto& t : report.tables)
            std::printf("  %-20s %9lld %9lld %6lld\n", qPrintable(t.name), static_cast<long long>(t.inOld),
                        static_cast<long long>(t.brought), static_cast<long long>(t.skipped));
    } catch (const kv::import::ImportError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
