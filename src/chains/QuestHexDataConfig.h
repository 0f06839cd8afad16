#pragma once
#include "chains/HexQuestData.h"
#include "platform/core/Asset.h"

namespace hexmoor::chains {

// One quest kind as the designer stored it.
class QuestHexDataConfig : public platform::Asset {
public:
    HexQuestData questData;
};

}  // namespace hexmoor::chains
