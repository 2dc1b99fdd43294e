#pragma once

#include <QString>
#include <functional>

namespace kv::bench {

struct Timing {
    double medianMs = 0;
    double minMs = 0;
    double maxMs = 0;
    int runs = 0;
};

// Runs fn `runs` times (after one warm-up run) and returns the spread of wall times.
Timing measure(int runs, const std::function<void()>& fn, bool warmUp = true);
// The same with untimed preparation before every run (and before the warm-up run).
Timing measureWithSetup(int runs, const std::function<void()>& setup, const std::function<void()>& fn);

// One run alone, with no warm-up: the first use of a path in the process.
Timing once(const std::function<void()>& fn);

// "name: median 1.23 ms (min 1.10, max 1.50, n=20)" beside the raw statement's figure.
void report(const QString& name, const Timing& program, const Timing& raw);
void report(const QString& name, const Timing& program);
// First use beside warm use, for the program and for the raw statements.
void reportFirstAndWarm(const QString& name, const Timing& first, const Timing& warm, const Timing& rawFirst,
                        const Timing& rawWarm);

// Peak resident memory of this process so far, in MiB.
double peakMemoryMiB();
// Resident memory of this process now, in MiB: what it has not given back.
double residentMemoryMiB();

} // namespace kv::bench
