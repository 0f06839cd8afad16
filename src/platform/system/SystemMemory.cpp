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

void SystemMemory::KeepFrameMemory() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 16 << 20);
#endif
}

}  // namespace hexmoor::platform
