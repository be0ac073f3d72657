#include "startup/process_memory.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Funcoes {

void returnLargeBlocksToSystem() {
#if defined(__GLIBC__)
    // A fixed threshold (glibc's own starting value) turns its raising off.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

} // namespace Funcoes
