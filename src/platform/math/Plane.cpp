/*
 * Keeps planes as a unit normal plus the signed offset of dot(normal, p) + distance == 0, and
 * intersects rays with them. A normal too short to normalise becomes +y.
 */
#include "platform/math/Plane.h"

#include <cmath>

namespace hexmoor::platform {

namespace {
Vector3 SafeNormal(const Vector3& n) {
    const float len = glm::length(n);
    return len > 1e-12f ? n / len : Vector3{0.0f, 1.0f, 0.0f};
}
}  // namespace

Plane::Plane(const Vector3& n, const Vector3& point) { SetNormalAndPosition(n, point); }

Plane::Plane(const Vector3& n, float d) : normal(SafeNormal(n)), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) {
    normal = SafeNormal(glm::cross(b - a, c - a));
    distance = -glm::dot(normal, a);
}

void Plane::SetNormalAndPosition(const Vector3& n, const Vector3& point) {
    normal = SafeNormal(n);
    distance = -glm::dot(normal, point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = glm::dot(ray.direction, normal);
    // Putting origin + t * direction into the plane equation gives t = toPlane / along: from
    // height 5 straight down onto the plane y = 2, that is -3 / -1 = 3.
    const float toPlane = -glm::dot(ray.origin, normal) - distance;
    if (std::abs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
}

}  // namespace hexmoor::platform
