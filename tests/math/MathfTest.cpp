/*
 * Pins the scalar helpers for blending, wrapping, angles and damping to known values, with vector
 * forms of two of them. Most checks are single calls without state. Damping differs: the caller
 * holds the velocity and passes it back on every step, so those checks run whole loops of frames.
 */
#include <gtest/gtest.h>

#include "platform/math/Mathf.h"

using namespace hexmoor::platform;

namespace {

TEST(Mathf, InterpolationAndClamping) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 0.25f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3.5f), 0.75f);
    // A falling range works too: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4, 2, 3.5f), 0.25f);
    // An empty range gives 0 instead of dividing by zero.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3, 3, 7), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Clamp(-1.0f, 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 5, 1.5f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, 2, 5), 2.0f);  // never past the target
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1, -3, 1), 0.0f);
    // The step is measured along the line: 2.5 of a length of 5 is half the way.
    EXPECT_EQ(Mathf::MoveTowards(Vector3(0), Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
}

TEST(Mathf, WrappingAndAngles) {
    struct Case {
        float value, expected;
    };
    // Negative values wrap upwards, and the length itself wraps to 0, so 5 is never a result.
    const Case repeat[] = {{7.5f, 2.5f}, {-1.0f, 4.0f}, {5.0f, 0.0f}, {0.0f, 0.0f}};
    for (const Case& c : repeat) EXPECT_NEAR(Mathf::Repeat(c.value, 5.0f), c.expected, 1e-5f) << c.value;
    // One full swing is 2 long: 3.25 wraps to 1.25, which on the way back reads 2 - 1.25 = 0.75.
    const Case pingPong[] = {{0.5f, 0.5f}, {1.5f, 0.5f}, {2.0f, 0.0f}, {3.25f, 1.0f - 0.25f}};
    for (const Case& c : pingPong) EXPECT_NEAR(Mathf::PingPong(c.value, 1.0f), c.expected, 1e-5f) << c.value;
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20.0f);
    // An exact half turn comes back as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 180), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0, 540), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360.0f);  // the short way, through 0
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f);
}

TEST(Mathf, ApproximatelyAndSmoothDamp) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // The tolerance grows with the values: 0.5 passes at a million, while 0.001 fails at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));

    // Approaches without overshoot and arrives in a few smooth times.
    float x = 0, v = 0, last = 0;
    for (int i = 0; i < 120; ++i) {
        // v carries the speed from frame to frame; resetting it in the loop would restart the
        // motion each time.
        x = Mathf::SmoothDamp(x, 10, v, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, last);
        last = x;
    }
    EXPECT_NEAR(x, 10.0f, 0.05f);
    Vector3 p(0), pv(0);
    for (int i = 0; i < 120; ++i) p = Mathf::SmoothDamp(p, Vector3(0, 0, -4), pv, 0.3f, 100.0f, 1.0f / 60.0f);
    EXPECT_NEAR(p.z, -4.0f, 0.05f);
    // A speed limit slows it.
    float slow = 0, sv = 0;
    // Sixty frames make one second, so at speed 1 the value covers about 1 of the 10 units; 1.1
    // leaves a margin.
    for (int i = 0; i < 60; ++i) slow = Mathf::SmoothDamp(slow, 10, sv, 0.1f, 1.0f, 1.0f / 60.0f);
    EXPECT_LT(slow, 1.1f);
}

}  // namespace
