#pragma once
#include <vector>

#include "chains/MissionData.h"
#include "platform/core/Template.h"

namespace hexmoor::platform {
class GameObject;
}
namespace hexmoor::board {
class BuildingCellDetection;
}
namespace hexmoor::chains {
class UIButtonPopup;
}

namespace hexmoor::screens {

// The mission widgets in the game's look: the goal cards of the menu's popup before a mission and of
// the board screen's mission button. Widgets are named after the fields that hold them (rows as
// "goalRow0", "goalText0", "goalIcon0"...), so scripts find them by name.
class MissionScreens {
public:
    // Goal rows a card can show: no mission has more goals.
    static constexpr int ROWS = 3;

    // The board screen's mission button "buttonMissionPopup" (top centre of `canvas`) and its panel
    // "missionPopup": a dimmed background "missionPopupBackground" that closes it on a tap (turning
    // a completed mission into the victory popup) under a card of the mission's goals.
    static chains::UIButtonPopup* BuildGamePopup(platform::GameObject* canvas, board::BuildingCellDetection* controller);

    // The popup before a mission, over the map (UIScreenPopupMission).
    static platform::Template PopupMission();

    // `ROWS` goal rows from `top` (pixels below the card's top edge) downwards.
    static std::vector<chains::MissionData> GoalRows(platform::GameObject* card, float top, float width);
};

}  // namespace hexmoor::screens
