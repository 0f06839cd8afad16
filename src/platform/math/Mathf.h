#pragma once
#include <limits>

#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// Scalar helpers in the engine's style; angles in degrees.
struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
    static int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    // Interpolates from a to b; t is clamped to [0, 1].
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where `value` lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float value);
    // Interpolates between angles along the shorter way round.
    static float LerpAngle(float a, float b, float t);
    // Moves `current` towards `target` by at most maxDelta (never beyond the target).
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    // Hermite interpolation between from and to, t clamped.
    static float SmoothStep(float from, float to, float t);
    // Critically damped spring towards `target`, reaching it in about smoothTime seconds.
    // `velocity` carries state between calls; deltaTime < 0 means Time::deltaTime.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = -1.0f);
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed = Infinity, float deltaTime = -1.0f);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Equal within a few float steps of their magnitude (and of 1e-6 near zero).
    static bool Approximately(float a, float b);
    // Wraps t into [0, length).
    static float Repeat(float t, float length);
    // Goes 0 -> length -> 0 as t grows.
    static float PingPong(float t, float length);
    // The signed shortest turn from `current` to `target`, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
};

}  // namespace hexmoor::platform
