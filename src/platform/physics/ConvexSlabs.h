#pragma once
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// A convex solid as the intersection of up to four slabs |dot(normal, p - center)| <= halfWidth, in
// a shape's own (rotated, unscaled) frame: a box is three slabs, a hexagonal prism four.
class ConvexSlabs {
public:
    struct Slab {
        Vector3 normal{0.0f};  // unit
        float halfWidth = 0.0f;
    };
    static constexpr int kMaxSlabs = 4;

    Vector3 center{0.0f};
    Slab slabs[kMaxSlabs];
    int count = 0;

    void Add(const Vector3& normal, float halfWidth) {
        if (count < kMaxSlabs) slabs[count++] = {normal, halfWidth};
    }
    bool Contains(const Vector3& p) const;
    // The entering hit with 0 < t <= maxDistance and its outward normal; false when the origin is
    // inside or the ray misses.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& t,
                 Vector3& normal) const;
};

}  // namespace hexmoor::platform
