/*
 * Takes a mission picked on the map through the game's set-up to its popup, which is shown only if
 * the set-up succeeded.
 */
#include "screens/MissionSelection.h"

#include "screens/UIScreenGlobalMap.h"
#include "screens/UIScreenPopupMission.h"
#include "screens/GameLaunch.h"
#include "screens/ScreensHelper.h"

namespace hexmoor::screens {

void MissionSelection::Select(int32_t missionIndex, const std::string& missionName, int32_t numberHexesInLevel,
                              int32_t numberQuestsInLevel) {
    // Stored before the set-up, so it keeps the new index even when SelectMission fails.
    UIScreenGlobalMap::currentMissionIndex = missionIndex;
    if (!GameLaunch::SelectMission(missionIndex, missionName, numberHexesInLevel, numberQuestsInLevel)) return;
    ScreensHelper<UIScreenPopupMission>::Show(false);
}

}  // namespace hexmoor::screens
