#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::board {
class BuildingCellDetection;
}

namespace hexmoor::screens {

// The full-screen background behind the in-game mission popup: a tap closes the popup, and turns a
// completed mission into the victory popup.
class UIBackgroundHideMissionGame : public platform::Component, public platform::IPointerClickHandler {
public:
    static inline platform::Event<> WinGameEvent;

    platform::Ref<board::BuildingCellDetection> buildingCellDetection;

    // What a tap does.
    void HidePopup();
    void OnPointerClick(platform::PointerEventData& eventData) override { HidePopup(); }
};

}  // namespace hexmoor::screens
