// One libFuzzer driver per target: HEXMOOR_FUZZ_TARGET names the target function.
#include <cstdlib>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hexmoor::fuzz::QuietForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return HEXMOOR_FUZZ_TARGET(data, size); }
