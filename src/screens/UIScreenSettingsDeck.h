#pragma once
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
}

namespace hexmoor::screens {

class MenuScreenController;

// The seasons page of the menu: the skins, each with its picture and how it is unlocked, and the
// way back to the main menu.
class UIScreenSettingsDeck : public UIScreen {
public:
    // One per skin, in the skin list's order.
    std::vector<platform::Ref<platform::Button>> decksSkins;
    platform::Ref<platform::Button> back;
    std::string mainMenuKey;
    platform::Ref<MenuScreenController> menuScreenController;

    void OnBack();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hexmoor::screens
