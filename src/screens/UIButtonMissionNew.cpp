/*
 * Labels a marker with its mission number and, on a tap, checks the mission index against the
 * stored unlock value before handing the mission to MissionSelection.
 */
#include "screens/UIButtonMissionNew.h"

#include "persistence/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "screens/MissionSelection.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::screens {

using persistence::PrefsKeys;

void UIButtonMissionNew::Start() {
    if (levelNumber) levelNumber->text = std::to_string(missionIndex + 1);
}

void UIButtonMissionNew::OnPointerClick(platform::PointerEventData&) {
    auto* sounds = services::SoundsAndMusicController::Current();
    // Indexes start at 0, so the stored value works as a count: with 3 stored, indexes 0 to 2 open
    // and 3 is refused.
    if (missionIndex >= platform::PlayerPrefs::GetInt(PrefsKeys::LEVELS_UNLOCKED, PrefsKeys::LEVELS_UNLOCKED_ABSENT)) {
        if (sounds) sounds->PlayBlockButton();
        return;
    }
    if (sounds) sounds->PlayButtonPressed();
    OnMissionSelect();
}

// Does not check the lock itself; that happens only in OnPointerClick.
void UIButtonMissionNew::OnMissionSelect() {
    MissionSelection::Select(missionIndex, missionName, numberHexesInLevel, numberQuestsInLevel);
}

}  // namespace hexmoor::screens
