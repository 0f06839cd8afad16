#pragma once
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

class Collider;
class GameObject;
class Transform;

// What a ray cast met: the collider, the point on its surface, the surface normal there and the
// distance from the ray's origin.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace hexmoor::platform
