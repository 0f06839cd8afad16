#pragma once
#include <vector>

#include "board/HexSideData.h"
#include "platform/core/Ref.h"

namespace hexmoor::board {

// One side of one tile kind: the kind it shows and the kinds that may face it on a neighbour.
// An empty connector list puts no condition on the neighbour.
struct SideDataAndConditions {
    platform::Ref<HexSideData> sideData;
    std::vector<platform::Ref<HexSideData>> connectors;

    bool acceptsType(HexSideData::SideType type) const {
        for (const auto& c : connectors)
            if (const HexSideData* kind = c.get(); kind && kind->type == type) return true;
        return false;
    }
};

}  // namespace hexmoor::board
