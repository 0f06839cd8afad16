#pragma once
#include <nlohmann/json.hpp>

namespace hexmoor::automation {

// The tutorial's part of the state dump (docs/automation.md).
class TutorialDump {
public:
    // {"active", "currentScreen", "shown": {"index", "text", "button"} or null, "blockers":
    // {"bonusButtons", "topButtons"}, "bonusPictures", "mistakes"}; null before a tutorial exists.
    static nlohmann::json Tutorial();
};

}  // namespace hexmoor::automation
