/*
 * Converts a screen point to a world point through the camera and spreads points evenly on a
 * horizontal circle; both functions work from their arguments alone and keep no state.
 */
#include "board/Coordinates.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace hexmoor::board {

platform::Vector3 Coordinates::GetWorldCoordinatesFromScreenCoordinates(const platform::Camera& camera,
                                                                         const platform::Vector2& screenPosition) {
    platform::Vector3 world =
        camera.ScreenToWorldPoint(platform::Vector3(screenPosition.x, screenPosition.y, camera.nearClipPlane));
    // The depth is dropped only after the conversion, which needs the near plane distance as its
    // input z.
    world.z = 0.0f;
    return world;
}

std::vector<platform::Vector3> Coordinates::GetRoundPositions(const platform::Vector3& center, float distance,
                                                              int elementsCount, float yOffset) {
    std::vector<platform::Vector3> points;
    if (elementsCount < 1) return points;
    points.reserve(static_cast<size_t>(elementsCount));
    const float step = 6.2831855f / static_cast<float>(elementsCount);
    for (int i = 0; i < elementsCount; ++i) {
        // With four elements the step is a quarter turn, so point 1 lies at center.z + distance;
        // the loop stops before the angle that would repeat point 0.
        const float theta = step * static_cast<float>(i);
        points.emplace_back(center.x + std::cos(theta) * distance, center.y + yOffset,
                            center.z + std::sin(theta) * distance);
    }
    return points;
}

}  // namespace hexmoor::board
