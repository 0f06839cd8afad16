#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class GameObject;
}  // namespace hexmoor::platform

namespace hexmoor::services {

// A panel asking for a rating where the store has no in-app prompt; it opens on the mission
// popup's request, and closing it (either button) brings the victory popup back.
class RatePanel : public platform::Component {
public:
    platform::Ref<platform::GameObject> ratePanel;
    platform::Ref<platform::Button> closeRateButton;
    platform::Ref<platform::Button> rateGameButton;
    std::string iosURL;
    std::string iosID;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

    void OpenRatePanel();
    void RateGame();
    void CloseRatePanel();
};

}  // namespace hexmoor::services
