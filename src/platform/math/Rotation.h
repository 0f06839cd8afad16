#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hexmoor::platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Euler angles in degrees, applied z first, then x, then y (as the game's data assumes).
Quaternion QuaternionFromEuler(const Vector3& degrees);
inline Quaternion QuaternionFromEuler(float x, float y, float z) { return QuaternionFromEuler({x, y, z}); }
// The inverse of QuaternionFromEuler; each angle in [0, 360).
Vector3 EulerFromQuaternion(const Quaternion& q);
// A rotation whose forward (+z) looks along `forward` with `up` as near to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Angle in degrees between two rotations.
float QuaternionAngle(const Quaternion& a, const Quaternion& b);
// Turns from `from` towards `to` by at most maxDegrees.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

inline const Quaternion kIdentityRotation{1, 0, 0, 0};

}  // namespace hexmoor::platform
