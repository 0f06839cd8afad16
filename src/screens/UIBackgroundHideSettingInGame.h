#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::screens {

// The full-screen background behind the in-game settings panel: a tap on it closes the panel.
class UIBackgroundHideSettingInGame : public platform::Component, public platform::IPointerClickHandler {
public:
    platform::Ref<platform::GameObject> settingPanel;

    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace hexmoor::screens
