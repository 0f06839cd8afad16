#pragma once
#include <nlohmann/json.hpp>

namespace hexmoor::board {
class CellOfWorldData;
}

namespace hexmoor::automation {

// The state of the running game as JSON, for scripts, tools and tests (docs/automation.md).
class StateDump {
public:
    static nlohmann::json Build();

    // One tile record: nameId, angle, sides (six side type names in side value order), connectors.
    static nlohmann::json TileJson(const board::CellOfWorldData& data);

private:
    static nlohmann::json Deck();
    static nlohmann::json Board();
    static nlohmann::json Zones();
    static nlohmann::json Widgets();
    static nlohmann::json PlaceButton();
    static nlohmann::json Chains();
    static nlohmann::json Toggles();
    static nlohmann::json Vehicles();
    static nlohmann::json ContentKinds();
    static nlohmann::json Audio();
    static nlohmann::json Skins();
    static nlohmann::json Prefs();
    static nlohmann::json LogLines();
};

}  // namespace hexmoor::automation
