#pragma once
#include "platform/core/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::screens {

// The background behind the mission popup of the map: a tap beside the popup closes it.
class UIBackgroundHidePopupMission : public platform::Component, public platform::IPointerClickHandler {
public:
    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace hexmoor::screens
