/*
 * Answers bounds, raycast and nearest-point queries for a hexagonal prism. MakePrism turns a pose
 * and one set of settings into scaled but unrotated corners and a half height, and the queries
 * build on that. Raycasts pass the corners through SlabsOf and let ConvexSlabs clip the ray, while
 * the nearest point is solved separately in the hexagon and along the height. Only bounds can read
 * the live settings; the other two use the copy that CaptureSettings fills.
 */
#include "platform/physics/HexPrismCollider.h"

#include <cmath>
#include <limits>

#include "platform/physics/ConvexSlabs.h"

namespace hexmoor::platform {

namespace {
// The prism in its rotated frame (origin at the pose's position, scale applied): the six corners of
// the hexagon on the x-z plane, counter-clockwise from the corner at 30 degrees, and the half height.
struct LocalPrism {
    Vector3 center;
    Vector2 corners[6];
    float halfHeight;
};

// Unit corner directions at 30 + 60k degrees.
constexpr float kHalfRoot3 = 0.8660254f;
constexpr Vector2 kCornerDirections[6] = {{kHalfRoot3, 0.5f},   {0.0f, 1.0f},  {-kHalfRoot3, 0.5f},
                                          {-kHalfRoot3, -0.5f}, {0.0f, -1.0f}, {kHalfRoot3, -0.5f}};

LocalPrism MakePrism(const Collider::Pose& pose, const Vector3& center, float radius, float height) {
    LocalPrism p;
    p.center = pose.scale * center;
    // The hexagon is symmetric in x and z, so a mirrored scale leaves its shape alone; the
    // absolute value keeps the corners counter-clockwise, which the outward normals and the inside
    // test rely on. The centre keeps the sign, since mirroring does move it.
    const Vector3 s = glm::abs(pose.scale);
    const float r = std::abs(radius);
    for (int k = 0; k < 6; ++k) p.corners[k] = {s.x * r * kCornerDirections[k].x, s.z * r * kCornerDirections[k].y};
    p.halfHeight = s.y * std::abs(height) * 0.5f;
    return p;
}

ConvexSlabs SlabsOf(const LocalPrism& p) {
    ConvexSlabs slabs;
    slabs.center = p.center;
    // Opposite sides stay parallel and equally far from the centre even when x and z scale
    // differently, so three edges describe all six.
    for (int k = 0; k < 3; ++k) {
        const Vector2 e = p.corners[k + 1] - p.corners[k];
        Vector2 n{e.y, -e.x};  // outward for a counter-clockwise polygon
        const float len = glm::length(n);
        n = len > 0.0f ? n / len : Vector2{0.0f};
        // At scale 1 and radius 1 the first edge has n = (0.5, 0.866), and its dot product with
        // the corner (0.866, 0.5) is 0.866, the inner radius.
        slabs.Add({n.x, 0.0f, n.y}, glm::dot(n, p.corners[k]));
    }
    slabs.Add({0, 1, 0}, p.halfHeight);
    return slabs;
}

Vector2 ClosestOnSegment(const Vector2& q, const Vector2& a, const Vector2& b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping t keeps the result between the ends; a segment of no length gives a.
    const float t = len2 > 0.0f ? glm::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}
}  // namespace

Bounds HexPrismCollider::ShapeBounds(const Pose& pose, bool synced) const {
    const LocalPrism p = synced ? MakePrism(pose, syncedCenter_, syncedRadius_, syncedHeight_)
                                : MakePrism(pose, center_, radius_, height_);
    Vector3 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    // A convex shape has its extremes at its corners, so the twelve turned corners give the tight
    // box.
    for (const Vector2& c : p.corners)
        for (float y : {-p.halfHeight, p.halfHeight}) {
            const Vector3 w = pose.position + pose.rotation * (p.center + Vector3(c.x, y, c.y));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
    return Bounds::FromMinMax(lo, hi);
}

bool HexPrismCollider::ShapeRaycast(const Pose& pose, const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const ConvexSlabs slabs = SlabsOf(MakePrism(pose, syncedCenter_, syncedRadius_, syncedHeight_));
    const Quaternion inv = glm::conjugate(pose.rotation);
    float t;
    Vector3 n;
    if (!slabs.Raycast(inv * (ray.origin - pose.position), inv * ray.direction, maxDistance, t, n)) return false;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = glm::normalize(pose.rotation * n);
    return true;
}

Vector3 HexPrismCollider::ShapeClosestPoint(const Pose& pose, const Vector3& point) const {
    const LocalPrism p = MakePrism(pose, syncedCenter_, syncedRadius_, syncedHeight_);
    const Quaternion inv = glm::conjugate(pose.rotation);
    const Vector3 local = inv * (point - pose.position) - p.center;
    // The prism is the hexagon times the height interval, so the nearest point splits the same way.
    const Vector2 q{local.x, local.z};
    bool inside = true;
    for (int k = 0; k < 6 && inside; ++k) {
        const Vector2 e = p.corners[(k + 1) % 6] - p.corners[k];
        // The cross product is non-negative to the left of the edge, the inner side of a
        // counter-clockwise hexagon; points on an edge count as inside.
        inside = (e.x * (q.y - p.corners[k].y) - e.y * (q.x - p.corners[k].x)) >= 0.0f;
    }
    Vector2 nearest = q;
    if (!inside) {
        float best = std::numeric_limits<float>::infinity();
        for (int k = 0; k < 6; ++k) {
            const Vector2 c = ClosestOnSegment(q, p.corners[k], p.corners[(k + 1) % 6]);
            const float d = glm::dot(q - c, q - c);
            if (d < best) {
                best = d;
                nearest = c;
            }
        }
    }
    const float y = glm::clamp(local.y, -p.halfHeight, p.halfHeight);
    // Only a point within both the hexagon and the height range is inside; one straight above the
    // top keeps its local x and z and drops to halfHeight.
    if (inside && y == local.y) return point;
    return pose.position + pose.rotation * (p.center + Vector3(nearest.x, y, nearest.y));
}

void HexPrismCollider::CaptureSettings() {
    syncedCenter_ = center_;
    syncedRadius_ = radius_;
    syncedHeight_ = height_;
}

bool HexPrismCollider::SettingsChanged() const { return center_ != syncedCenter_ || radius_ != syncedRadius_ || height_ != syncedHeight_; }

}  // namespace hexmoor::platform
