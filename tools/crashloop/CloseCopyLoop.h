#pragma once

#include <QString>

namespace kv::crashloop {

// The kill loop of the close-time copy and the start check. A worker writes the books as a
// running program does while, beside it, the day's close-time copy is made again and again
// on a connection of its own and the start check reads the file without a lock. At a random
// moment the loop kills it. After each kill the books must hold every invariant, the day's
// copy (when there is one yet) must open with the key and pass SQLite's check, nothing but
// the next start's leftovers may stand beside it, and the check must never have called the
// sound file damaged.

// The worker: writes, copies and checks until killed.
int closeCopyWork(const QString& folder, unsigned seed);
// The loop: kills closeCopyWork that many times. 0 when no kill left a fault.
int closeCopyLoop(const QString& program, int kills, QString folder);

} // namespace kv::crashloop
