/*
 * Works out a sphere collider's world-space bounds, ray hits and closest points. WorldSphere turns
 * the local center and radius into a world sphere, and the three shape queries then apply plain
 * sphere geometry to it. Raycasts and closest points read the synced copies, so an edited center
 * or radius counts there only after CaptureSettings; for bounds the caller chooses.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace hexmoor::platform {

void SphereCollider::WorldSphere(const Pose& pose, bool synced, Vector3& c, float& r) const {
    const Vector3& localCenter = synced ? syncedCenter_ : center_;
    const float localRadius = synced ? syncedRadius_ : radius_;
    const Vector3 s = glm::abs(pose.scale);
    c = pose.position + pose.rotation * (pose.scale * localCenter);
    // The absolute scale keeps a mirrored object's radius positive: scale (-2, 1, 1) with radius
    // 0.5 gives 1.
    r = std::abs(localRadius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::ShapeBounds(const Pose& pose, bool synced) const {
    Vector3 c;
    float r;
    WorldSphere(pose, synced, c, r);
    return Bounds(c, Vector3(2.0f * r));
}

bool SphereCollider::ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c;
    float r;
    WorldSphere(pose, true, c, r);
    const Vector3 m = ray.origin - c;
    const float cq = glm::dot(m, m) - r * r;
    if (cq <= 0.0f) return false;  // starts inside
    const float b = glm::dot(m, ray.direction);
    if (b > 0.0f) return false;  // outside and pointing away
    const float disc = b * b - cq;
    if (disc < 0.0f) return false;
    // This needs a unit direction. Starting 5 from the center of a radius 2 sphere and aiming at
    // it gives cq 21, b -5, disc 4 and t 3.
    const float t = -b - std::sqrt(disc);
    if (!(t > 0.0f) || t > maxDistance) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    const Vector3 n = hit.point - c;
    hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -ray.direction;
    return true;
}

Vector3 SphereCollider::ShapeClosestPoint(const Pose& pose, const Vector3& point) const {
    Vector3 c;
    float r;
    WorldSphere(pose, true, c, r);
    const Vector3 d = point - c;
    const float len = glm::length(d);
    // Beyond this test len is greater than r, which is not negative, so the division below never
    // meets zero.
    if (len <= r) return point;
    return c + d * (r / len);
}

void SphereCollider::CaptureSettings() {
    syncedCenter_ = center_;
    syncedRadius_ = radius_;
}

bool SphereCollider::SettingsChanged() const { return center_ != syncedCenter_ || radius_ != syncedRadius_; }

}  // namespace hexmoor::platform
