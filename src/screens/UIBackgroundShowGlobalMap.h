#pragma once
#include "platform/core/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::screens {

// A background of the menu whose tap goes back to the mission map, with every popup hidden.
class UIBackgroundShowGlobalMap : public platform::Component, public platform::IPointerClickHandler {
public:
    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace hexmoor::screens
