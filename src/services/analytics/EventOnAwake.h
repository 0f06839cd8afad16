#pragma once
#include <string>

#include "platform/core/Component.h"

namespace hexmoor::services {

// Sends a designer's event once per installation, when the component is first created; the key
// prefixKey + eventName remembers that it was sent.
class EventOnAwake : public platform::Component {
public:
    std::string eventName;
    bool oneshotEvent = true;
    std::string prefixKey;

    void Awake() override { LogEvent(); }
    // Sends nothing without a name (a component still being set up).
    void LogEvent();
};

}  // namespace hexmoor::services
