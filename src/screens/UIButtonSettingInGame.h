#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
}

namespace hexmoor::screens {

// The settings button of the board screen: the in-game settings panel is hidden when play starts and
// shown by the button (UIBackgroundHideSettingInGame closes it).
class UIButtonSettingInGame : public platform::Component {
public:
    platform::Ref<platform::GameObject> gameSetting;
    // The button on this component's own object.
    platform::Ref<platform::Button> settingButton;

    void ShowSettings();

    void Start() override;
    void OnDestroy() override;
};

}  // namespace hexmoor::screens
