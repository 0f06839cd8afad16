/*
 * Holds one process-wide generator state, filled by SetSeed or, on first use without a seed, from
 * the system's random device. NextBits advances it, and the integer and float draws are built on
 * that.
 */
#include "platform/core/Random.h"

#include <random>

namespace hexmoor::platform {

namespace {
struct State {
    uint64_t s[4] = {0, 0, 0, 0};
    uint64_t seed = 0;
    bool seeded = false;
};
State& state() {
    static State st;
    return st;
}

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Spreads one seed over the four words; an all-zero state would produce nothing but zeros.
void Seed(State& st, uint64_t seed) {
    st.seed = seed;
    uint64_t x = seed;
    for (auto& word : st.s) word = SplitMix64(x);  // never all zero
    st.seeded = true;
}
State& seeded() {
    State& st = state();
    if (!st.seeded) {
        std::random_device device;
        Seed(st, (static_cast<uint64_t>(device()) << 32) ^ device());
    }
    return st;
}
}  // namespace

void Random::SetSeed(uint64_t seed) { Seed(state(), seed); }
uint64_t Random::seed() { return seeded().seed; }

uint64_t Random::NextBits() {
    State& st = seeded();
    uint64_t* s = st.s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits first, as the full int32_t range spans 4294967295, more than int32_t
    // holds.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Reject the top partial block so every value is equally likely.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span + 1) % span;
    // For a span of 3, 2^64 leaves a remainder of 1, so only the top value, UINT64_MAX, is drawn
    // again.
    uint64_t r;
    do r = NextBits();
    while (r > limit);
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

// The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below 1.
float Random::Value() { return static_cast<float>(NextBits() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    const float r = min + (max - min) * Value();
    // Rounding can land on max, which must stay excluded.
    return r < max ? r : min;
}

}  // namespace hexmoor::platform
