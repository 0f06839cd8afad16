#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class LocalizedText;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::services {

// On a text label: moves the return reminder, with the label's phrase as its text, to 24 hours
// from now each time it starts.
class NotificationGame : public platform::Component {
public:
    static constexpr const char* OFFLINE_TEXT_ID_LOCALIZATION = "OfflineText";
    static constexpr double REMINDER_MINUTES = 1440.0;

    platform::Ref<platform::Text> label;
    platform::Ref<platform::LocalizedText> localization;
    std::string offlineText;

    void Start() override;
};

}  // namespace hexmoor::services
