/*
 * Reads heap use and hands freed memory back through glibc calls, and does neither on other
 * platforms.
 */
#include "kvAllocator.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

std::optional<std::size_t> HeapBytesInUse() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 info = mallinfo2();
    // Arena blocks in use plus separately mapped blocks.
    return info.uordblks + info.hblkhd;
#else
    return std::nullopt;
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
