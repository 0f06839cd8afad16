#pragma once
#include <nlohmann/json.hpp>

namespace hexmoor::automation {

// The menus' part of the state dump: the menu page shown, the mission map, the goals of the mission
// played, the summary of a played-out free game and the player's settings (docs/automation.md).
class MenuStateDump {
public:
    // {"menuPage", "missionMap", "missionGoals", "freeGameSummary", "settings"}.
    static nlohmann::json Build();

private:
    static nlohmann::json MissionMap();
    static nlohmann::json MissionGoals();
    static nlohmann::json Settings();
    static nlohmann::json FreeGameSummary();
};

}  // namespace hexmoor::automation
