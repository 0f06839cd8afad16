/*
 * Converts boxes between corner and centre form and answers containment, overlap, distance and ray
 * queries. The queries derive both corners from centre and extents, and growing a box goes through
 * SetMinMax.
 */
#include "platform/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hexmoor::platform {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.SetMinMax(min, max);
    return b;
}

void Bounds::SetMinMax(const Vector3& mn, const Vector3& mx) {
    // Sorting each axis separately accepts corners in any order and keeps the extents from going
    // negative.
    const Vector3 lo = glm::min(mn, mx), hi = glm::max(mn, mx);
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
}

bool Bounds::Contains(const Vector3& p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }

void Bounds::Encapsulate(const Bounds& o) {
    SetMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
}

bool Bounds::Intersects(const Bounds& o) const {
    const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }

float Bounds::SqrDistance(const Vector3& p) const {
    const Vector3 d = p - ClosestPoint(p);
    return glm::dot(d, d);
}

// Clips the ray against one pair of faces per axis and keeps the shared interval. For faces at 1
// and 3, origin 0 and direction 2, the interval is 0.5 to 1.5. The output is written only on a
// hit.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 lo = min(), hi = max();
    // Starting at 0 discards what lies behind the origin.
    float tNear = 0.0f;
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis], d = ray.direction[axis];
        if (std::abs(d) < 1e-12f) {
            // A ray parallel to these faces hits only if it already runs between them.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d, t1 = (hi[axis] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    distance = tNear;
    return true;
}

}  // namespace hexmoor::platform
