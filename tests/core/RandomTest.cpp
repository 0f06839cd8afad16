/*
 * Checks that a seed repeats its sequence, that integer ranges leave out the upper bound, and that
 * empty or reversed ranges give the lower one.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/core/Random.h"

using hexmoor::platform::Random;

TEST(Random, SameSeedSameSequence) {
    Random::SetSeed(42);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 1000));
    Random::SetSeed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
    EXPECT_EQ(Random::seed(), 42u);
}

TEST(Random, RangeStaysInBoundsAndCoversEveryValue) {
    Random::SetSeed(7);
    std::array<int, 7> hits{};
    for (int i = 0; i < 7000; ++i) {
        int r = Random::Range(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
        // Moves -3..3 onto the indexes 0..6; a value out of range has already ended the test
        // above.
        ++hits[r + 3];
    }
    // 7000 draws over 7 values.
    for (int h : hits) EXPECT_GT(h, 800);  // 1000 expected each
}

TEST(Random, EmptyRangesYieldTheLowerBound) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}
