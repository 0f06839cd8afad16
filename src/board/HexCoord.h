#pragma once
#include <cstddef>
#include <cstdint>

#include "board/Side.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {

// A place on the board in axial coordinates: the one home of the board's layout. The tiles are
// pointy-top hexagons on the x-z plane whose neighbouring centres lie one world unit apart; +q runs
// towards Right (+x), +r towards TopRight (+0.5 x, +0.866 z).
class HexCoord {
public:
    // Centre to the middle of a side, and centre to a corner (1/sqrt(3)).
    static constexpr float kInnerRadius = 0.5f;
    static constexpr float kOuterRadius = 0.57735027f;
    // The z distance between rows.
    static constexpr float kRowStep = 0.8660254f;

    int32_t q = 0;
    int32_t r = 0;

    constexpr HexCoord() = default;
    constexpr HexCoord(int32_t q, int32_t r) : q(q), r(r) {}

    // The step to the place beyond `side`.
    static constexpr HexCoord Direction(Side side) {
        switch (side) {
            case Side::TopLeft: return {-1, 1};
            case Side::TopRight: return {0, 1};
            case Side::Left: return {-1, 0};
            case Side::Right: return {1, 0};
            case Side::BottomLeft: return {0, -1};
            case Side::BottomRight: return {1, -1};
        }
        return {0, 0};
    }
    constexpr HexCoord Neighbour(Side side) const {
        const HexCoord d = Direction(side);
        return {q + d.q, r + d.r};
    }

    // The number of steps from here to `other`.
    constexpr int32_t DistanceTo(HexCoord other) const {
        const int32_t dq = other.q - q, dr = other.r - r, ds = -dq - dr;
        return (Abs(dq) + Abs(dr) + Abs(ds)) / 2;
    }

    // The centre on the board plane (y = 0).
    constexpr platform::Vector3 WorldPosition() const {
        return {static_cast<float>(q) + 0.5f * static_cast<float>(r), 0.0f, kRowStep * static_cast<float>(r)};
    }
    // From a centre to the centre of the place beyond `side`.
    static constexpr platform::Vector3 NeighbourOffset(Side side) { return Direction(side).WorldPosition(); }
    // The place whose hexagon holds the point (its height is ignored).
    static HexCoord FromWorld(const platform::Vector3& point);

    // The angle in degrees, from +x towards +z, and the unit direction from a centre to the middle
    // of a side.
    static float SideAngle(Side side);
    static platform::Vector3 SideDirection(Side side);

    friend constexpr bool operator==(HexCoord a, HexCoord b) = default;

    struct Hash {
        size_t operator()(HexCoord c) const noexcept;
    };

private:
    static constexpr int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
};

}  // namespace hexmoor::board
