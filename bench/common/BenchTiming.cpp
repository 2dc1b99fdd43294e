/*
 * Times a piece of work over several runs, prints the results in aligned columns and reads the
 * process's memory use from Linux's /proc. The measuring functions collect one wall time per run,
 * sort them and reduce them to a Timing, which the report functions then print. Nothing is kept
 * between calls.
 */
#include "BenchTiming.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace kv::bench {

Timing measureWithSetup(int runs, const std::function<void()>& setup, const std::function<void()>& fn)
{
    // The warm-up gets its own setup, because fn may use up what setup prepared. With 5 runs, both
    // are called 6 times.
    setup();
    fn(); // warm-up
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        setup();
        QElapsedTimer t;
        t.start();
        fn();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    // The values follow the field order of Timing: median, min, max, runs. At least one run is
    // required, since all three times are read from the list.
    return {ms[ms.size() / 2], ms.front(), ms.back(), runs};
}

Timing measure(int runs, const std::function<void()>& fn, bool warmUp)
{
    if (warmUp) fn();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    Timing out;
    out.runs = runs;
    out.minMs = ms.front();
    out.maxMs = ms.back();
    // With an even count this is the upper of the two middle values: for 20 runs, index 10, the
    // eleventh smallest.
    out.medianMs = ms[ms.size() / 2];
    return out;
}

Timing once(const std::function<void()>& fn)
{
    // A warm-up would consume the very first use this is meant to catch. With one sample, median,
    // min and max are equal.
    return measure(1, fn, false);
}

namespace {
QString line(const Timing& t)
{
    return QStringLiteral("median %1 ms (min %2, max %3, n=%4)")
            .arg(t.medianMs, 0, 'f', 2)
            .arg(t.minMs, 0, 'f', 2)
            .arg(t.maxMs, 0, 'f', 2)
            .arg(t.runs);
}
} // namespace

void report(const QString& name, const Timing& program, const Timing& raw)
{
    // The empty string padded to 52 places puts the raw figures under the program's.
    std::printf("%-52s program %s\n%-52s raw SQL %s\n", qPrintable(name), qPrintable(line(program)), "",
                qPrintable(line(raw)));
    std::fflush(stdout);
}

void report(const QString& name, const Timing& program)
{
    std::printf("%-52s %s\n", qPrintable(name), qPrintable(line(program)));
    std::fflush(stdout);
}

void reportFirstAndWarm(const QString& name, const Timing& first, const Timing& warm, const Timing& rawFirst,
                        const Timing& rawWarm)
{
    std::printf("%-52s program first use %.2f ms, warm %s\n%-52s raw SQL first use %.2f ms, warm %s\n",
                qPrintable(name), first.medianMs, qPrintable(line(warm)), "", rawFirst.medianMs,
                qPrintable(line(rawWarm)));
    std::fflush(stdout);
}

namespace {
double statusMiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QString text = QString::fromLatin1(status.readAll());
    // The file gives kB, so 204800 kB becomes 200 MiB. An unreadable file or an absent field gives
    // 0.
    const auto m = QRegularExpression(QLatin1String(field) + QStringLiteral(":\\s+(\\d+) kB")).match(text);
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}
} // namespace

double peakMemoryMiB()
{
    return statusMiB("VmHWM");
}

double residentMemoryMiB()
{
    return statusMiB("VmRSS");
}

} // namespace kv::bench
