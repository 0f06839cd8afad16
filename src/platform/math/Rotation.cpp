/*
 * Converts between quaternions, Euler angles in degrees and look directions, and measures or
 * limits the turn between two rotations. EulerFromQuaternion reads its angles from the matrix of
 * the same y * x * z product that QuaternionFromEuler builds, so the two must change together.
 * RotateTowards sizes its slerp step with QuaternionAngle.
 */
#include "platform/math/Rotation.h"

#include <cmath>

namespace hexmoor::platform {

namespace {
float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle would otherwise read as almost 360: -0.00001 becomes 0, while -90
    // becomes 270.
    if (r >= 360.0f - 1e-4f) r = 0.0f;
    return r;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion QuaternionFromEuler(const Vector3& d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vector3 EulerFromQuaternion(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // R = Ry * Rx * Rz; m[col][row]. Element (row 1, col 2) = -sin(x).
    float sx = -m[2][1];
    // Rounding can carry the element just past 1, where asin gives NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put all of the remaining turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forwardIn, const Vector3& upIn) {
    if (glm::length(forwardIn) < 1e-6f) return kIdentityRotation;
    Vector3 f = glm::normalize(forwardIn);
    Vector3 up = upIn;
    // An up along forward would make the cross product vanish; looking straight up with up = +y
    // therefore uses +z.
    if (std::abs(glm::dot(glm::normalize(up), f)) > 0.9999f) up = std::abs(f.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{0, 0, 1};
    Vector3 r = glm::normalize(glm::cross(up, f));
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

float QuaternionAngle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    d = glm::min(d, 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = QuaternionAngle(from, to);
    if (angle <= 1e-5f) return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3; the test above keeps a zero angle out of
    // the division.
    float t = glm::min(1.0f, maxDegrees / angle);
    return glm::slerp(from, to, t);
}

}  // namespace hexmoor::platform
