#pragma once
#include "platform/math/Ray.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// An infinite plane: the points p with dot(normal, p) + distance == 0, `normal` of unit length.
struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // Through `point`, facing `normal` (normalised here).
    Plane(const Vector3& normal, const Vector3& point);
    // Facing `normal` (normalised here) at the signed `distance` of the equation above.
    Plane(const Vector3& normal, float distance);
    // Through three points, facing the side from which a, b, c run clockwise (left-handed frame).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    void SetNormalAndPosition(const Vector3& normal, const Vector3& point);
    // Signed distance: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return glm::dot(normal, point) + distance; }
    // True when the point is on the side the normal points to.
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    Plane flipped() const { return Plane(-normal, -distance); }

    // Intersects the ray with the plane. True when the ray meets it ahead of its origin; `enter` is
    // then the distance along the ray. A ray parallel to the plane gives false and enter 0; a plane
    // behind the origin gives false and a negative enter.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace hexmoor::platform
