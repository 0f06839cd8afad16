/*
 * Checks rays, planes and axis-aligned boxes against results worked out by hand. The plane and box
 * tests feed rays into intersection calls that return hit or miss and write the distance to an
 * out-parameter. That variable is reused from one call to the next within a test, so the order of
 * the checks matters there. Flat boxes, touching faces, parallel rays and a zero direction cover
 * the edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Bounds.h"
#include "platform/math/Plane.h"
#include "platform/math/Ray.h"

using namespace hexmoor::platform;

namespace {

TEST(Ray, NormalisesItsDirection) {
    const Ray r({1, 2, 3}, {0, 0, 5});
    EXPECT_FLOAT_EQ(glm::length(r.direction), 1.0f);
    // Two units from z 3 is z 5; with the raw direction of length 5 it would be 13.
    EXPECT_EQ(r.GetPoint(2), Vector3(1, 2, 5));
    EXPECT_EQ(Ray({0, 0, 0}, {0, 0, 0}).direction, Vector3(0, 0, 1));  // degenerate stays usable
}

TEST(Plane, RaycastMeetsThePlaneAheadOnly) {
    const Plane ground({0, 1, 0}, Vector3{0, 0.5f, 0});
    float enter = -1;
    // A camera ray at 45 degrees from 10.5 up meets the plane 10 down: at 10 * sqrt(2).
    ASSERT_TRUE(ground.Raycast(Ray({0, 10.5f, -10}, {0, -1, 1}), enter));
    EXPECT_NEAR(enter, 10.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(Ray({0, 10.5f, -10}, {0, -1, 1}).GetPoint(enter).z, 0.0f, 1e-4f);
    // From below, facing down and away: behind the origin.
    EXPECT_FALSE(ground.Raycast(Ray({0, 0, 0}, {0, -1, 0}), enter));
    // A miss still writes the signed distance: the plane lies 0.5 above the origin, so a downward
    // ray gets -0.5.
    EXPECT_LT(enter, 0.0f);
    // Parallel.
    EXPECT_FALSE(ground.Raycast(Ray({0, 3, 0}, {1, 0, 0}), enter));
    // Zero replaces the negative value left by the call before.
    EXPECT_EQ(enter, 0.0f);
    // The plane faces either way: a ray from below going up still meets it.
    EXPECT_TRUE(ground.Raycast(Ray({0, -2, 0}, {0, 1, 0}), enter));
    EXPECT_NEAR(enter, 2.5f, 1e-5f);
}

TEST(Plane, SidesDistancesAndClosestPoints) {
    const Plane p({0, 2, 0}, Vector3{0, 1, 0});  // normal normalised
    EXPECT_FLOAT_EQ(glm::length(p.normal), 1.0f);
    // The distance is minus the dot product of unit normal and point: -(1 * 1). Using the raw
    // normal of length 2 would give -2.
    EXPECT_FLOAT_EQ(p.distance, -1.0f);
    EXPECT_TRUE(p.GetSide({5, 2, 5}));
    EXPECT_FALSE(p.GetSide({5, 0, 5}));
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({0, -2, 0}), -3.0f);
    // The point is 6 above the plane, so 6 comes off along the normal and x and z stay.
    EXPECT_EQ(p.ClosestPointOnPlane({3, 7, -4}), Vector3(3, 1, -4));
    EXPECT_TRUE(p.SameSide({0, 2, 0}, {9, 3, 9}));
    EXPECT_FALSE(p.flipped().GetSide({0, 2, 0}));
    const Plane tri({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    // The winding of the three points decides the sign, so only the axis is checked.
    EXPECT_NEAR(std::abs(tri.normal.y), 1.0f, 1e-6f);
}

TEST(Bounds, ContainsIsInclusiveAndFlatBoxesHoldOnlyTheirPlane) {
    // As the border builds its box: centre between two markers, size their distance per axis.
    const Vector3 a{-3, 0, 4}, b{5, 0, -2};
    // Centre (1, 0, 1) and size (8, 0, 6). Without abs the x size would be -8 and turn the box
    // inside out.
    const Bounds box((a + b) * 0.5f, glm::abs(a - b));
    struct Case {
        Vector3 p;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},   {{-3, 0, 4}, true},   {{5, 0, -2}, true},   {{5, 0, 1}, true},
        {{5.01f, 0, 1}, false}, {{0, 0.001f, 0}, false}, {{0, -0.001f, 0}, false}, {{1, 0, 4.01f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(box.Contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST(Bounds, EncapsulateIntersectDistanceAndRay) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    b.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    EXPECT_FLOAT_EQ(b.max().y, 5.5f);

    const Bounds unit({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(unit.Intersects(Bounds({1, 0, 0}, {1, 1, 1})));  // touching faces
    EXPECT_FALSE(unit.Intersects(Bounds({1.01f, 0, 0}, {1, 1, 1})));
    EXPECT_FLOAT_EQ(unit.SqrDistance({0.2f, 0, 0}), 0.0f);
    // The nearest point is (0.5, 0.5, 0), one unit off in x and in y: 1 + 1 = 2.
    EXPECT_NEAR(unit.SqrDistance({1.5f, 1.5f, 0}), 2.0f, 1e-6f);
    EXPECT_EQ(unit.ClosestPoint({4, 0.1f, -9}), Vector3(0.5f, 0.1f, -0.5f));

    float d = -1;
    EXPECT_TRUE(unit.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), d));
    EXPECT_FLOAT_EQ(d, 4.5f);
    EXPECT_TRUE(unit.IntersectRay(Ray({0, 0, 0}, {0, 1, 0}), d));
    EXPECT_FLOAT_EQ(d, 0.0f);  // from inside
    EXPECT_FALSE(unit.IntersectRay(Ray({-5, 2, 0}, {1, 0, 0}), d));
    EXPECT_FALSE(unit.IntersectRay(Ray({-5, 0, 0}, {-1, 0, 0}), d));

    // The corners are mixed on purpose: minimum and maximum are taken per axis, so x runs from -2
    // to 2 and y from 0 to 2.
    const Bounds fromCorners = Bounds::FromMinMax({2, 2, 2}, {-2, 0, 4});
    EXPECT_EQ(fromCorners.min(), Vector3(-2, 0, 2));
    EXPECT_EQ(fromCorners.size(), Vector3(4, 2, 2));
}

}  // namespace
