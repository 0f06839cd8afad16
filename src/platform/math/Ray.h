#pragma once
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};

    Ray() = default;
    // The direction is normalised; a zero direction keeps +z so the ray stays usable.
    Ray(const Vector3& from, const Vector3& towards) : origin(from) {
        const float len = glm::length(towards);
        direction = len > 1e-12f ? towards / len : Vector3{0.0f, 0.0f, 1.0f};
    }

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace hexmoor::platform
