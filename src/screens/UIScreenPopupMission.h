#pragma once
#include <vector>

#include "chains/MissionGoalRows.h"
#include "platform/core/Ref.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
class LocalizedText;
}  // namespace hexmoor::platform
namespace hexmoor::screens {
class MenuScreenController;
}

namespace hexmoor::screens {

// The popup before a mission, shown over the map: the mission's title and goals, and the button that
// starts it.
class UIScreenPopupMission : public UIScreen {
public:
    platform::Ref<platform::LocalizedText> titleMissionLocalization;
    std::vector<chains::MissionData> missionsDatas;
    platform::Ref<platform::Button> startMission;
    platform::Ref<platform::Button> continueMission;
    chains::MissionGoalRows::Amounts lastAmount{0, 0, 0};
    platform::Ref<MenuScreenController> menuScreenController;

    void OnStartButtonClick();
    void OnContinueButtonClick();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hexmoor::screens
