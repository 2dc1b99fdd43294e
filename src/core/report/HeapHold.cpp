#include "core/report/HeapHold.h"

#include <cstdlib> // names the C library
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kv::report {

namespace {

int holds = 0;

} // namespace

HeapHold::HeapHold()
{
#ifdef __GLIBC__
    if (holds++ > 0) return;
    // Large buffers come from the heap and stay there between pages.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}

HeapHold::~HeapHold()
{
#ifdef __GLIBC__
    if (--holds > 0) return;
    // glibc's own starting values.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
    mallopt(M_TOP_PAD, 128 * 1024);
    releaseFreedMemory();
#endif
}

void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace kv::report
