#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
class Camera;
}  // namespace hexmoor::platform
namespace hexmoor::screens {
class MenuScreenController;
}

namespace hexmoor::screens {

class UIButtonMission;

// The mission map page of the main menu: the missions' buttons along a path over a landscape.
class UIScreenGlobalMap : public UIScreen {
public:
    // The mission last picked on the map.
    static inline int32_t currentMissionIndex = -1;

    // In mission order.
    std::vector<platform::Ref<UIButtonMission>> missions;
    platform::Ref<platform::Button> back;
    std::string mainMenuKey;
    platform::Ref<MenuScreenController> menuScreenController;
    int32_t numberHexesOutsideTutorial = 15;
    int32_t numberQuestsOutsideTutorial = 1;
    // The camera over the map's landscape: drawn only while the page is shown.
    platform::Ref<platform::Camera> mapCamera;

    void OnBackPressed();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace hexmoor::screens
