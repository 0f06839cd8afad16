#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/analytics/AnalyticsEventer_Parameter.h"

namespace hexmoor::platform {
class Button;
}

namespace hexmoor::services {

// Sends a designer's event when its button is pressed.
class Analytics_OnClickSendEvent : public platform::Component {
public:
    std::string eventName;
    std::vector<AnalyticsEventer_Parameter> parameters;
    // The button that sends it (bound at design time; the one on this object when unset).
    platform::Ref<platform::Button> button;

    void Awake() override;
    void OnDestroy() override;
    void LogEvent();
    void OnClick();
};

}  // namespace hexmoor::services
