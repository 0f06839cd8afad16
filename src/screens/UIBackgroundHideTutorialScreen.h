#pragma once
#include "platform/core/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::screens {

// The full-screen background of a tutorial screen that is read and tapped away.
class UIBackgroundHideTutorialScreen : public platform::Component, public platform::IPointerClickHandler {
public:
    void OnPointerClick(platform::PointerEventData& eventData) override;
};

}  // namespace hexmoor::screens
