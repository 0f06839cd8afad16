#pragma once
#include <nlohmann/json.hpp>

namespace hexmoor::automation {

// The bonuses and the advertisement in the state dump (docs/automation.md): the panel's bonus in
// progress, chosen and outlined tiles, counters and cooldowns; the wild tile's counter, stage and
// candidates; the advertisement on the screen.
class BonusesDump {
public:
    static nlohmann::json Bonuses();
    static nlohmann::json BonusHex();
    static nlohmann::json Advertisement();
};

}  // namespace hexmoor::automation
