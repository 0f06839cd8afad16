#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::platform {
class Text;
}

namespace hexmoor::screens {

// A mission marker of the second map layout, pressed directly: a closed mission refuses with the
// blocked-button sound, an open one is picked as a map button picks it.
class UIButtonMissionNew : public platform::Component, public platform::IPointerClickHandler {
public:
    int32_t missionIndex = 0;
    std::string missionName;
    int32_t numberHexesInLevel = 0;
    int32_t numberQuestsInLevel = 1;
    // Shows the mission number.
    platform::Ref<platform::Text> levelNumber;

    void OnMissionSelect();
    void OnPointerClick(platform::PointerEventData& eventData) override;

    void Start() override;
};

}  // namespace hexmoor::screens
