#pragma once

#include <QString>

namespace kv::crashloop {

// The kill loop of the key move with a second start beside it. A worker takes the folder's
// run lock and moves a data file on the public default key to a key of its own (slowed at
// each step, through the move's step hook), then goes on writing as a running program does.
// At a random moment the loop freezes the worker and makes a second start of karvola (the
// start-up's connect path with the run lock), lets the worker go on and kills it. After each
// kill the data file must open with a key karvola.ini names and hold every row written; while
// the worker held the lock, the second start must not have touched a file.

// The worker: the move under the run lock, then one row after another.
int keyMoveWork(const QString& folder, unsigned seed);
// The loop: kills keyMoveWork that many times. 0 when no kill and no second start left a
// fault.
int keyMoveLoop(const QString& program, int kills, QString folder);

} // namespace kv::crashloop
