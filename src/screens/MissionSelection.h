#pragma once
#include <cstdint>
#include <string>

namespace hexmoor::screens {

// What picking a mission on the map does, alike for both map layouts: the game is set up for the
// mission (deck, style, goals) and the mission popup is shown over the map.
class MissionSelection {
public:
    static void Select(int32_t missionIndex, const std::string& missionName, int32_t numberHexesInLevel,
                       int32_t numberQuestsInLevel);
};

}  // namespace hexmoor::screens
