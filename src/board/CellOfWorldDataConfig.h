#pragma once
#include "board/CellOfWorldData.h"
#include "platform/core/Asset.h"

namespace hexmoor::board {

// One tile kind as the designer stored it (turn 0, all six sides). Deck lists, mission start decks,
// the free-play tile set and recipe results refer to these assets.
class CellOfWorldDataConfig : public platform::Asset {
public:
    CellOfWorldData data;
};

}  // namespace hexmoor::board
