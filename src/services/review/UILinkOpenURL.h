#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace hexmoor::services {

// A tappable element that opens `androidUrl` in the system's browser (http and https only).
class UILinkOpenURL : public platform::Component, public platform::IPointerClickHandler {
public:
    std::string androidUrl;
    std::string iOSUrl;

    void OnPointerClick(platform::PointerEventData& eventData) override;
    void Open();
};

}  // namespace hexmoor::services
