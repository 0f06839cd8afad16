/*
 * Provides scalar, angle and vector helpers for interpolation, wrapping, stepping and smoothing.
 * The angle methods work in degrees and build on Repeat through DeltaAngle. SmoothDamp keeps its
 * motion in the caller's velocity, which must be passed back unchanged on the next call.
 */
#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"

namespace hexmoor::platform {

float Mathf::InverseLerp(float a, float b, float value) {
    // Equal ends would divide by zero.
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float Mathf::Repeat(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    // floor rounds down for negatives too: -30 with length 360 gives 330.
    const float r = t - std::floor(t / length) * length;
    // Rounding can make a tiny negative t come out as exactly length; the clamp keeps the result
    // below it.
    return Clamp(r, 0.0f, std::nextafter(length, 0.0f));
}

float Mathf::PingPong(float t, float length) {
    if (length <= 0.0f) return 0.0f;
    const float r = Repeat(t, length * 2.0f);
    // For t 5 and length 3, Repeat gives 5 within 6, and the result is 3 - 2 = 1.
    return length - std::abs(r - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // Takes the shorter way round: from 350 to 10 the wrapped difference is 20, from 10 to 350 it
    // is 340 and becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta rather than target, so 350 towards 10 by 5 gives 355 instead of
    // turning back.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 at 1000, and has a fixed floor so
    // that values near zero can still match.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8.0f * 1.1920929e-7f);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // A negative step stands for the current frame's time.
    if (deltaTime < 0.0f) deltaTime = Time::deltaTime;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits the gap to be closed, and so the speed: maxSpeed 10 and smoothTime 0.5 allow at most
    // 5.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0.0f ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

Vector3 Mathf::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                          float maxSpeed, float deltaTime) {
    if (deltaTime < 0.0f) deltaTime = Time::deltaTime;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float len = glm::length(change);
    // Scales the whole vector, so the limit shortens the gap without turning its direction.
    if (len > maxChange && len > 0.0f) change *= maxChange / len;
    const Vector3 movedTarget = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 result = movedTarget + (change + temp) * decay;
    // A positive dot product means the result lies beyond the target as seen from the start, so it
    // snaps there and stops.
    if (glm::dot(target - current, result - target) > 0.0f) {
        result = target;
        velocity = Vector3(0.0f);
    }
    return result;
}

Vector3 Mathf::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    // The zero test also covers a negative step, where the length check fails and the division
    // would be 0 by 0.
    if (len <= maxDistanceDelta || len == 0.0f) return target;
    return current + d / len * maxDistanceDelta;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Mathf::RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
int Mathf::FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
int Mathf::CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

}  // namespace hexmoor::platform
