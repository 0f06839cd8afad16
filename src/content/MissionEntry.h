#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chains/GlobalMissionConfig.h"

namespace hexmoor::content {

// One mission of the map: what its map button passes on and its goal configurations, in order.
struct MissionEntry {
    std::string missionName;
    // Phrase key of the mission's title: the mission index in digits.
    std::string titleKey;
    int32_t numberHexesInLevel = 0;
    int32_t numberQuestsInLevel = 1;
    std::vector<chains::GlobalMissionConfig*> goals;
};

}  // namespace hexmoor::content
