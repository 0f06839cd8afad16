#pragma once
#include <nlohmann/json.hpp>

namespace hexmoor::automation {

// What the board shows in answer to the player, in the state dump (docs/automation.md): the sides
// of the waiting tile marked as conflicting and the effects of confirmations running now.
class FeedbackDump {
public:
    // `conflictSides` and `effects`.
    static nlohmann::json Build();
};

}  // namespace hexmoor::automation
