#pragma once

#include <QString>

namespace kv::crashloop {

// The kill loops of the two file swaps: saklavan's restore and the update of the program
// files. A worker process runs one swap after another, slowed at each of its steps by a
// random pause (through the swaps' own step hooks, the way a test stops them), and is
// killed at a random moment; the loop then checks what the next start would find, runs
// that start's recovery and checks again.

// The worker: restores the two backups in folder in turn, without end.
int restoreWork(const QString& folder, unsigned seed);
// The loop: kills restoreWork that many times. 0 when no kill left the folder without a
// sound data file or with a restore that could not be finished.
int restoreLoop(const QString& program, int kills, QString folder);

// The worker: swaps sets of three program files in, each set one version higher.
int updateWork(const QString& folder, unsigned seed);
// The loop: kills updateWork that many times. 0 when every kill, after the next start,
// left all three files of one version.
int updateLoop(const QString& program, int kills, QString folder);

} // namespace kv::crashloop
