#pragma once
#include "platform/core/Component.h"

namespace hexmoor::services {

// On an interface panel: keeps it inside the screen's safe area, set when it starts.
class NotchClient : public platform::Component {
public:
    void Start() override { ApplySafeArea(); }
    void ApplySafeArea();
};

}  // namespace hexmoor::services
