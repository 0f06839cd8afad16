#include <gtest/gtest.h>

#include "platform/math/Rotation.h"

using namespace hexmoor::platform;

namespace {

TEST(Rotation, CameraAt45DegreesLooksDownTowardsPlusZ) {
    const Quaternion q = QuaternionFromEuler(45, 0, 0);
    const Vector3 forward = q * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, 0.0f, 1e-6f);
    EXPECT_NEAR(forward.y, -0.70710678f, 1e-6f);
    EXPECT_NEAR(forward.z, 0.70710678f, 1e-6f);
    // +x stays to the right; yaw 90 turns forward to +x.
    EXPECT_NEAR((q * Vector3(1, 0, 0)).x, 1.0f, 1e-6f);
    EXPECT_NEAR((QuaternionFromEuler(0, 90, 0) * Vector3(0, 0, 1)).x, 1.0f, 1e-6f);
    // LookRotation of that direction is the same rotation.
    EXPECT_LT(QuaternionAngle(LookRotation(forward), q), 1e-3f);
}

TEST(Rotation, EulerQuaternionRoundTrips) {
    const Vector3 cases[] = {{45, 0, 0}, {0, 0, 60}, {10, 20, 30}, {350, 270, 120}, {300, 45, 300}, {0, 180, 0},
                             {89, 10, 0}};
    for (const Vector3& e : cases) {
        const Quaternion q = QuaternionFromEuler(e);
        const Vector3 back = EulerFromQuaternion(q);
        // Angles may come back in another spelling; the rotation must be the same.
        EXPECT_LT(QuaternionAngle(QuaternionFromEuler(back), q), 1e-2f) << e.x << "," << e.y << "," << e.z;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Plain ones come back exactly as given.
    const Vector3 plain = EulerFromQuaternion(QuaternionFromEuler(30, 40, 50));
    EXPECT_NEAR(plain.x, 30, 1e-3f);
    EXPECT_NEAR(plain.y, 40, 1e-3f);
    EXPECT_NEAR(plain.z, 50, 1e-3f);
    // z applies first, then x, then y.
    const Quaternion zxy = AngleAxis(40, {0, 1, 0}) * AngleAxis(30, {1, 0, 0}) * AngleAxis(50, {0, 0, 1});
    EXPECT_LT(QuaternionAngle(QuaternionFromEuler(30, 40, 50), zxy), 1e-3f);
}

}  // namespace
