#pragma once
#include "board/CellOfWorldDataConfig.h"
#include "platform/core/Ref.h"

namespace hexmoor::chains {

// One overlay recipe: dropping one ingredient on the other turns the board tile into the result.
struct HexesRecipeData {
    platform::Ref<board::CellOfWorldDataConfig> hexA;
    platform::Ref<board::CellOfWorldDataConfig> hexB;
    platform::Ref<board::CellOfWorldDataConfig> hexResult;
};

}  // namespace hexmoor::chains
