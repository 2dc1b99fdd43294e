#pragma once

namespace kv::report {

// A long export allocates and frees large buffers for every page; glibc hands each one back
// to the system and faults it in again, which costs more than the writing. While a HeapHold
// lives, freed memory stays with the process; when the last one ends it is given back.
// Window thread only.
class HeapHold {
public:
    HeapHold();
    ~HeapHold();
    HeapHold(const HeapHold&) = delete;
    HeapHold& operator=(const HeapHold&) = delete;
};

// Gives the memory freed by a large report (a closed preview, a saved file) back to the
// system now, rather than keeping it for the process.
void releaseFreedMemory();

} // namespace kv::report
