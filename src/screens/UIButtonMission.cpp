/*
 * Links a button's click to MissionSelection, passing on the mission data held by this component,
 * with the subscription lasting from Awake to OnDestroy.
 */
#include "screens/UIButtonMission.h"

#include "screens/MissionSelection.h"
#include "platform/ui/Button.h"

namespace hexmoor::screens {

void UIButtonMission::Awake() {
    // A button assigned beforehand is kept; only an empty reference falls back to this object's
    // own.
    if (!button) button = GetComponent<platform::Button>();
    if (button) button->onClick.Subscribe(this, &UIButtonMission::OnMissionSelect);
}

void UIButtonMission::OnDestroy() {
    if (button) button->onClick.Unsubscribe(this, &UIButtonMission::OnMissionSelect);
}

void UIButtonMission::OnMissionSelect() {
    MissionSelection::Select(missionIndex, missionName, numberHexesInLevel, numberQuestsInLevel);
}

}  // namespace hexmoor::screens
