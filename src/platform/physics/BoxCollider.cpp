/*
 * Answers bounds, raycast and nearest-point queries for a box by working in the pose's rotated
 * frame, where the box is axis-aligned. Raycasts and nearest points use the synced settings, while
 * bounds can use either set. CaptureSettings copies the live values into the synced ones, and
 * SettingsChanged compares the two.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/ConvexSlabs.h"

namespace hexmoor::platform {

namespace {
// The box in its rotated frame (origin at the pose's position, scale applied).
void LocalBox(const Collider::Pose& pose, const Vector3& center, const Vector3& size, Vector3& c, Vector3& half) {
    c = pose.scale * center;
    // Absolute values keep the half sizes non-negative under a mirrored scale: size 2 at scale -3
    // gives 3.
    half = glm::abs(pose.scale * size) * 0.5f;
}
}  // namespace

Bounds BoxCollider::ShapeBounds(const Pose& pose, bool synced) const {
    Vector3 c, half;
    LocalBox(pose, synced ? syncedCenter_ : center_, synced ? syncedSize_ : size_, c, half);
    const glm::mat3 r = glm::mat3_cast(pose.rotation);
    // Extent of a turned box on each world axis: sum of |r[axis]| times the half sizes.
    Vector3 worldHalf{0.0f};
    for (int col = 0; col < 3; ++col) worldHalf += glm::abs(r[col]) * half[col];
    return Bounds(pose.position + pose.rotation * c, worldHalf * 2.0f);
}

bool BoxCollider::ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 c, half;
    LocalBox(pose, syncedCenter_, syncedSize_, c, half);
    ConvexSlabs box;
    box.center = c;
    box.Add({1, 0, 0}, half.x);
    box.Add({0, 1, 0}, half.y);
    box.Add({0, 0, 1}, half.z);
    const Quaternion inv = glm::conjugate(pose.rotation);
    float t;
    Vector3 n;
    // Only the position and rotation are undone, so lengths are unchanged and t is also the
    // distance along the world ray.
    if (!box.Raycast(inv * (ray.origin - pose.position), inv * ray.direction, maxDistance, t, n)) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = glm::normalize(pose.rotation * n);
    return true;
}

Vector3 BoxCollider::ShapeClosestPoint(const Pose& pose, const Vector3& point) const {
    Vector3 c, half;
    LocalBox(pose, syncedCenter_, syncedSize_, c, half);
    const Quaternion inv = glm::conjugate(pose.rotation);
    const Vector3 local = inv * (point - pose.position);
    const Vector3 clamped = glm::clamp(local, c - half, c + half);
    // An inside point goes back as given, without the rounding of the trip through the local
    // frame.
    if (clamped == local) return point;
    return pose.position + pose.rotation * clamped;
}

void BoxCollider::CaptureSettings() {
    syncedCenter_ = center_;
    syncedSize_ = size_;
}

bool BoxCollider::SettingsChanged() const { return center_ != syncedCenter_ || size_ != syncedSize_; }

}  // namespace hexmoor::platform
