#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hexmoor::board {

// The six sides of a tile. The values are not in ring order: clockwise from the top the sides are
// TopLeft, TopRight, Right, BottomRight, BottomLeft, Left. The opposite side is always 5 - value.
// Board cells reach this type as HexOfWorld::Side.
enum class Side : int32_t {
    TopLeft = 0,
    TopRight = 1,
    Left = 2,
    Right = 3,
    BottomLeft = 4,
    BottomRight = 5,
};

inline constexpr int kSideCount = 6;

// Every loop over the sides runs in value order.
inline constexpr std::array<Side, kSideCount> kAllSides{Side::TopLeft, Side::TopRight, Side::Left,
                                                       Side::Right,   Side::BottomLeft, Side::BottomRight};

constexpr int32_t SideValue(Side side) { return static_cast<int32_t>(side); }

constexpr std::string_view SideName(Side side) {
    switch (side) {
        case Side::TopLeft: return "TopLeft";
        case Side::TopRight: return "TopRight";
        case Side::Left: return "Left";
        case Side::Right: return "Right";
        case Side::BottomLeft: return "BottomLeft";
        case Side::BottomRight: return "BottomRight";
    }
    return "Unknown";
}

constexpr std::optional<Side> SideFromName(std::string_view name) {
    for (Side s : kAllSides)
        if (SideName(s) == name) return s;
    return std::nullopt;
}

}  // namespace hexmoor::board
