#pragma once
#include <vector>

#include "platform/math/Rotation.h"

namespace hexmoor::platform {
class Camera;
}

namespace hexmoor::board {

// Two small coordinate operations: the world point under a screen point (touch input) and points on a
// circle (the bonus tile's candidates).
class Coordinates {
public:
    // The screen point (pixels, origin bottom left) taken at the camera's near clip distance, as a
    // world point with z set to 0.
    static platform::Vector3 GetWorldCoordinatesFromScreenCoordinates(const platform::Camera& camera,
                                                                     const platform::Vector2& screenPosition);

    // `elementsCount` points on a circle of radius `distance` in the x-z plane around `center`, lifted
    // by `yOffset`; point i lies at the angle 2*pi*i/elementsCount from +x towards +z. Empty below 1.
    static std::vector<platform::Vector3> GetRoundPositions(const platform::Vector3& center, float distance,
                                                            int elementsCount, float yOffset);
};

}  // namespace hexmoor::board
