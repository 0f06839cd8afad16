#include "board/HexCoord.h"

#include <cmath>
#include <functional>

namespace hexmoor::board {

HexCoord HexCoord::FromWorld(const platform::Vector3& point) {
    // Round in cube coordinates (q + r + s = 0) and mend the component that rounded furthest, so
    // that points near a corner land in the hexagon that holds them.
    const float rf = point.z / kRowStep;
    const float qf = point.x - 0.5f * rf;
    const float sf = -qf - rf;
    float q = std::round(qf), r = std::round(rf);
    const float s = std::round(sf);
    const float dq = std::fabs(q - qf), dr = std::fabs(r - rf), ds = std::fabs(s - sf);
    if (dq > dr && dq > ds) q = -r - s;
    else if (dr > ds) r = -q - s;
    return {static_cast<int32_t>(q), static_cast<int32_t>(r)};
}

float HexCoord::SideAngle(Side side) {
    switch (side) {
        case Side::TopLeft: return 120.0f;
        case Side::TopRight: return 60.0f;
        case Side::Left: return 180.0f;
        case Side::Right: return 0.0f;
        case Side::BottomLeft: return 240.0f;
        case Side::BottomRight: return 300.0f;
    }
    return 0.0f;
}

platform::Vector3 HexCoord::SideDirection(Side side) {
    const float a = glm::radians(SideAngle(side));
    return {std::cos(a), 0.0f, std::sin(a)};
}

size_t HexCoord::Hash::operator()(HexCoord c) const noexcept {
    const uint64_t packed = (static_cast<uint64_t>(static_cast<uint32_t>(c.q)) << 32) | static_cast<uint32_t>(c.r);
    return std::hash<uint64_t>{}(packed);
}

}  // namespace hexmoor::board
