#pragma once
#include "board/Side.h"
#include "board/SideDataAndConditions.h"

namespace hexmoor::board {

// Side arithmetic and the side-against-side test of the connection rule.
class SideHelper {
public:
    // The side of the neighbour that touches `side`: 5 - side. Any other value is logged and gives
    // BottomLeft.
    static Side GetAdjacedSide(Side side);

    // Whether a tile side `own` may face the neighbour's side `facing`. Each side with connectors
    // demands that the other side's kind is one of them; a side without connectors demands nothing.
    // A missing side (nullptr) shows no kind and has no connectors; kinds are compared by SideType.
    static bool isSideConnectionOkay(const SideDataAndConditions* own, const SideDataAndConditions* facing);
};

}  // namespace hexmoor::board
