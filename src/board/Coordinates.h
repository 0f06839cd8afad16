#pragma once
#include <concepts>
#include <vector>

#include "platform/math/Rotation.h"

namespace hexmoor::board {

// The camera side of Coordinates: any camera that converts a screen point (x, y in pixels from the
// bottom left, z = distance from the camera) to a world point and knows its near clip distance,
// as a field or as a getter.
template <class C>
concept ScreenToWorldCamera = requires(const C& camera, platform::Vector3 point) {
    { camera.ScreenToWorldPoint(point) } -> std::convertible_to<platform::Vector3>;
} && (requires(const C& camera) { { camera.nearClipPlane } -> std::convertible_to<float>; } ||
      requires(const C& camera) { { camera.nearClipPlane() } -> std::convertible_to<float>; });

// Two small coordinate operations: the world point under a screen point (touch input) and points on a
// circle (the bonus tile's candidates).
class Coordinates {
public:
    // The screen point taken at the camera's near clip distance, as a world point with z set to 0.
    template <ScreenToWorldCamera C>
    static platform::Vector3 GetWorldCoordinatesFromScreenCoordinates(const C& camera,
                                                                     const platform::Vector2& screenPosition) {
        float nearClip = 0.0f;
        if constexpr (requires { { camera.nearClipPlane() } -> std::convertible_to<float>; })
            nearClip = camera.nearClipPlane();
        else
            nearClip = camera.nearClipPlane;
        platform::Vector3 world = camera.ScreenToWorldPoint(platform::Vector3(screenPosition.x, screenPosition.y, nearClip));
        world.z = 0.0f;
        return world;
    }

    // `elementsCount` points on a circle of radius `distance` in the x-z plane around `center`, lifted
    // by `yOffset`; point i lies at the angle 2*pi*i/elementsCount from +x towards +z. Empty below 1.
    static std::vector<platform::Vector3> GetRoundPositions(const platform::Vector3& center, float distance,
                                                            int elementsCount, float yOffset);
};

}  // namespace hexmoor::board
