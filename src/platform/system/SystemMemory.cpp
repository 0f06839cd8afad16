/*
 * Trims the heap under glibc; with other C libraries it does nothing.
 */
#include "platform/system/SystemMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace hexmoor::platform {

void SystemMemory::ReturnFreedPages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace hexmoor::platform
