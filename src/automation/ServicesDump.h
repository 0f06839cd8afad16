#pragma once
#include <nlohmann/json.hpp>

namespace hexmoor::automation {

// The device services' part of the state dump (docs/automation.md): what analytics sent, the
// pending notifications, the review prompt's state, the safe area and the links opened.
class ServicesDump {
public:
    static nlohmann::json Services();
};

}  // namespace hexmoor::automation
