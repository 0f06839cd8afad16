#pragma once
#include <nlohmann/json.hpp>

namespace hexmoor::persistence {

// The saved state of one scene. It carries no fields yet: saving a scene only records that it was
// saved. Members written by a later version are ignored on reading.
struct GameSaveLoadDataForScene {
    friend void to_json(nlohmann::ordered_json& j, const GameSaveLoadDataForScene&) { j = nlohmann::ordered_json::object(); }
    friend void from_json(const nlohmann::json& j, GameSaveLoadDataForScene&) {
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a scene record must be an object", &j);
    }
};

}  // namespace hexmoor::persistence
