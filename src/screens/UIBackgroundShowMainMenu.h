#pragma once
#include "platform/core/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::screens {

// The background behind the menu's free-game popup: a tap beside the popup closes it.
class UIBackgroundShowMainMenu : public platform::Component, public platform::IPointerClickHandler {
public:
    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace hexmoor::screens
