#include "board/Coordinates.h"

#include <cmath>

namespace hexmoor::board {

std::vector<platform::Vector3> Coordinates::GetRoundPositions(const platform::Vector3& center, float distance,
                                                              int elementsCount, float yOffset) {
    std::vector<platform::Vector3> points;
    if (elementsCount < 1) return points;
    points.reserve(static_cast<size_t>(elementsCount));
    const float step = 6.2831855f / static_cast<float>(elementsCount);
    for (int i = 0; i < elementsCount; ++i) {
        const float theta = step * static_cast<float>(i);
        points.emplace_back(center.x + std::cos(theta) * distance, center.y + yOffset,
                            center.z + std::sin(theta) * distance);
    }
    return points;
}

}  // namespace hexmoor::board
