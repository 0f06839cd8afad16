/*
 * Clips a line against the slabs one after another, keeping the latest entry and the earliest
 * exit; the line misses the solid once the entry lies beyond the exit.
 */
#include "platform/physics/ConvexSlabs.h"

#include <cmath>
#include <limits>

namespace hexmoor::platform {

bool ConvexSlabs::Contains(const Vector3& p) const {
    const Vector3 d = p - center;
    // Points on a face count as inside; with no slabs added, so does every point.
    for (int i = 0; i < count; ++i)
        if (std::abs(glm::dot(slabs[i].normal, d)) > slabs[i].halfWidth) return false;
    return true;
}

bool ConvexSlabs::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& t,
                          Vector3& normal) const {
    const Vector3 o = origin - center;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    Vector3 nearNormal{0.0f};
    for (int i = 0; i < count; ++i) {
        const Slab& s = slabs[i];
        const float on = glm::dot(s.normal, o);
        const float dn = glm::dot(s.normal, direction);
        // A ray running along the slab does not cross its faces, and dividing by dn would blow up;
        // it only has to lie between them.
        if (std::abs(dn) < 1e-12f) {
            if (std::abs(on) > s.halfWidth) return false;  // parallel and outside
            continue;
        }
        // From 3 along -x with half width 1, on = 3 and dn = -1 give t0 = 4 and t1 = 2; the swap
        // makes 2 the entry, through the face at +normal.
        float t0 = (-s.halfWidth - on) / dn;  // crosses the face at -normal
        float t1 = (s.halfWidth - on) / dn;
        Vector3 n0 = -s.normal;
        if (t0 > t1) {
            std::swap(t0, t1);
            n0 = s.normal;
        }
        if (t0 > tNear) {
            tNear = t0;
            nearNormal = n0;
        }
        if (t1 < tFar) tFar = t1;
        if (tNear > tFar) return false;
    }
    // Inside (tNear <= 0 < tFar) or behind: no entering hit.
    if (!(tNear > 0.0f) || tNear > maxDistance) return false;
    t = tNear;
    normal = nearNormal;
    return true;
}

}  // namespace hexmoor::platform
