#pragma once
#include "board/Side.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {

// The board's fixed layout: pointy-top hexagons on the x-z plane whose neighbouring centres lie
// 1.0 world unit apart (so the inner radius is 0.5 and the corner radius 1/sqrt(3)).
class HexGeometry {
public:
    static constexpr float kNeighbourDistance = 1.0f;
    static constexpr float kInnerRadius = 0.5f;
    static constexpr float kOuterRadius = 0.57735027f;
    static constexpr float kRowStep = 0.8660254f;  // z distance between rows

    // The offset from a cell's centre to the centre of the place beyond `side`.
    static constexpr platform::Vector3 NeighbourOffset(Side side) {
        switch (side) {
            case Side::TopLeft: return {-0.5f, 0.0f, kRowStep};
            case Side::TopRight: return {0.5f, 0.0f, kRowStep};
            case Side::Left: return {-1.0f, 0.0f, 0.0f};
            case Side::Right: return {1.0f, 0.0f, 0.0f};
            case Side::BottomLeft: return {-0.5f, 0.0f, -kRowStep};
            case Side::BottomRight: return {0.5f, 0.0f, -kRowStep};
        }
        return {0.0f, 0.0f, 0.0f};
    }
};

}  // namespace hexmoor::board
