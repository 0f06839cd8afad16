/*
 * Steps through the mission list and rebuilds the current mission's goals as copies, so the
 * configurations keep their own data, and answers queries on tutorials and free play.
 */
#include "board/GameSettings.h"

#include <algorithm>

namespace hexmoor::board {

void GameSettings::SelectNextMission() {
    // From the initial index -1 the first call selects mission 0; on the last mission the index
    // stays and its goals are copied afresh.
    if (currentMissionIndex + 1 < static_cast<int32_t>(allGlobalMapMissions.size())) ++currentMissionIndex;
    LoadCurrentMissionGoals();
}

void GameSettings::LoadCurrentMissionGoals() {
    if (!globalMissionData) globalMissionData.emplace();
    globalMissionData->clear();
    if (currentMissionIndex < 0 || currentMissionIndex >= static_cast<int32_t>(allGlobalMapMissions.size())) return;
    for (const auto& config : allGlobalMapMissions[static_cast<size_t>(currentMissionIndex)])
        if (config) globalMissionData->push_back(config->data.Copy());
}

bool GameSettings::isLevelWithTutorial(int32_t missionIndex) const {
    return std::find(levelsWithTutorial.begin(), levelsWithTutorial.end(), missionIndex) != levelsWithTutorial.end();
}

bool GameSettings::isFreeModeNow() {
    const GameSettings* settings = Instance();
    return settings && settings->currentGameMode == GameStyle::FreeMode;
}

}  // namespace hexmoor::board
