#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "board/HexSideData.h"

namespace hexmoor::chains {

// The quest of one tile: the chain of `sideType` through the tile must reach `requireScore` exactly.
class HexQuestData {
public:
    std::string questID;
    int32_t requireScore = 0;
    board::HexSideData::SideType sideType = board::HexSideData::SideType::Forest;
    // Tiles added to the deck when the quest is completed.
    int32_t rewardHexesAmount = 0;
    // Sprite name of the icon on the tile's quest label and in the task entry.
    std::string questIcon;
    int32_t currentScore = 0;

    // A fresh quest of the same kind: currentScore starts at 0.
    std::shared_ptr<HexQuestData> Copy() const {
        auto copy = std::make_shared<HexQuestData>(*this);
        copy->currentScore = 0;
        return copy;
    }
};

}  // namespace hexmoor::chains
