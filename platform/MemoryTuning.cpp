#include "platform/MemoryTuning.h"

#include <malloc.h>

void KeepFreedMemoryForReuse() {
    // Large blocks come from the heap rather than from fresh mappings, and the heap keeps up
    // to 512 MB of freed memory before it gives any back.
    mallopt(M_MMAP_THRESHOLD, 512 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
}
