/*
 * Pairs each side with the neighbour side it touches and tests two touching sides against each
 * other, where the connectors of either one can refuse the match.
 */
#include "board/SideHelper.h"

#include "platform/core/Log.h"

namespace hexmoor::board {

Side SideHelper::GetAdjacedSide(Side side) {
    const int32_t v = SideValue(side);
    if (v < 0 || v >= kSideCount) {
        platform::Log::Error("Unexpected error!! SideHelper");
        return Side::BottomLeft;
    }
    // The pairs are 0-5, 1-4 and 2-3, so applying this twice gives back the side it started from.
    return static_cast<Side>(5 - v);
}

namespace {
// The facing side passes `demanding`'s connectors (demanding has at least one connector).
bool passes(const SideDataAndConditions& demanding, const SideDataAndConditions* other) {
    // A missing side and a side without a kind both fail here.
    const HexSideData* kind = other ? other->sideData.get() : nullptr;
    return kind && demanding.acceptsType(kind->type);
}
}  // namespace

bool SideHelper::isSideConnectionOkay(const SideDataAndConditions* own, const SideDataAndConditions* facing) {
    if (own && !own->connectors.empty() && !passes(*own, facing)) return false;
    if (facing && !facing->connectors.empty() && !passes(*facing, own)) return false;
    return true;
}

}  // namespace hexmoor::board
