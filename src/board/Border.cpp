/*
 * Keeps a list of the enabled borders, from which the current one is picked, and tests positions
 * against the box between a border's two corner markers.
 */
#include "board/Border.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hexmoor::board {

namespace {
std::vector<platform::Ref<Border>>& enabledBorders() {
    static std::vector<platform::Ref<Border>> borders;
    return borders;
}
}  // namespace

// Drops references to destroyed borders, then returns the one enabled earliest among those left.
Border* Border::Active() {
    auto& borders = enabledBorders();
    std::erase_if(borders, [](const platform::Ref<Border>& b) { return !b; });
    return borders.empty() ? nullptr : borders.front().get();
}

void Border::OnEnable() { enabledBorders().emplace_back(this); }

void Border::OnDisable() {
    std::erase_if(enabledBorders(), [this](const platform::Ref<Border>& b) { return !b || b.get() == this; });
}

bool Border::isPositionInsideBorder(const platform::Vector3& position) {
    if (!topLeftPos || !bottomRightPos) {
        platform::Log::Error("Border: a corner marker is missing, no position is inside");
        return false;
    }
    const platform::Vector3 a = topLeftPos->transform()->position();
    const platform::Vector3 b = bottomRightPos->transform()->position();
    // The centre and size only record the last test; the answer below does not use them, and a
    // missing marker leaves them unchanged.
    boxCenter = (a + b) * 0.5f;
    boxSize = glm::abs(a - b);
    // Compare against the corners themselves rather than centre +- half size, so a point exactly on
    // an edge passes without rounding.
    const platform::Vector3 lo = glm::min(a, b);
    // Sorting per axis lets the markers stand in any opposite corners: x of 4 and -4 gives the
    // range -4 to 4, and 4 itself passes.
    const platform::Vector3 hi = glm::max(a, b);
    for (int axis = 0; axis < 3; ++axis)
        if (position[axis] < lo[axis] || position[axis] > hi[axis]) return false;
    return true;
}

}  // namespace hexmoor::board
