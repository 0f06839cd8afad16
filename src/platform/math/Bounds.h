#pragma once
#include "platform/math/Ray.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// An axis-aligned box: a centre and the half size on each axis. Faces count as inside.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Bounds() = default;
    Bounds(const Vector3& center, const Vector3& size) : center(center), extents(glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(const Vector3& min, const Vector3& max);

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& size) { extents = glm::abs(size) * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Inclusive of the faces: a flat box contains the points exactly on its plane.
    bool Contains(const Vector3& point) const;
    // Grows the box so that it holds the point / the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by `amount` on every axis.
    void Expand(float amount) { extents += Vector3(amount * 0.5f); }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // Squared distance from the point to the box, 0 inside.
    float SqrDistance(const Vector3& point) const;
    // Distance along the ray to the box (0 when the origin is inside), or false when it misses.
    bool IntersectRay(const Ray& ray, float& distance) const;

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace hexmoor::platform
