#pragma once
#include <cstdint>

namespace hexmoor::platform {

// The game's one source of uniform random numbers. Every draw of the game goes through it, so a
// fixed seed (`--seed N`) replays a game exactly. Until a seed is set it is seeded from the system.
// The generator and the bounded draw are our own (xoshiro256** and rejection sampling), so a seed
// gives the same numbers with every compiler and standard library.
class Random {
public:
    static void SetSeed(uint64_t seed);
    // The seed in use (the system-chosen one when none was set).
    static uint64_t seed();

    // Uniform integer with min <= r < maxExclusive; min when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // Uniform float with min <= r < max; min when the range is empty.
    static float Range(float min, float max);
    // Uniform float in [0, 1).
    static float Value();
    // 64 raw bits.
    static uint64_t NextBits();
};

}  // namespace hexmoor::platform
