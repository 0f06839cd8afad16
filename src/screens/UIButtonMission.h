#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class Image;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// A mission button of the map: picking it sets the game up for its mission and shows the mission
// popup.
class UIButtonMission : public platform::Component {
public:
    platform::Ref<platform::Button> button;
    int32_t missionIndex = 0;
    std::string missionName;
    int32_t numberHexesInLevel = 0;
    int32_t numberQuestsInLevel = 1;
    // The button's picture: open, closed or current.
    platform::Ref<platform::Image> missionImage;

    void OnMissionSelect();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace hexmoor::screens
