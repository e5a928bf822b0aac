/*
 * Asks glibc's allocator for mmap and trim thresholds of 256 MiB each.
 */
#include <malloc.h>

#include "platform/memory.h"

namespace platform {

void KeepLargeBlocksInHeap() {
    constexpr int kLarge = 256 << 20;
    mallopt(M_MMAP_THRESHOLD, kLarge);
    mallopt(M_TRIM_THRESHOLD, kLarge);
}

}  // namespace platform
