#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "persistence/GameSaveLoadDataForScene.h"

namespace hexmoor::persistence {

// The content of the save file: one record per saved scene and the scene that was active at the last
// save (empty: none).
struct GameSaveLoadData {
    std::map<std::string, GameSaveLoadDataForScene> saveLoadData;
    std::string lastScene;

    friend void to_json(nlohmann::ordered_json& j, const GameSaveLoadData& d) {
        j = nlohmann::ordered_json::object();
        j["saveLoadData"] = nlohmann::ordered_json::object();
        for (const auto& [scene, record] : d.saveLoadData) j["saveLoadData"][scene] = record;
        j["lastScene"] = d.lastScene;
    }
    // A missing or null member reads as empty; a member of the wrong type makes the record unreadable.
    friend void from_json(const nlohmann::json& j, GameSaveLoadData& d) {
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "the save record must be an object", &j);
        d = {};
        if (auto it = j.find("saveLoadData"); it != j.end() && !it->is_null()) {
            if (!it->is_object()) throw nlohmann::json::type_error::create(302, "saveLoadData must be an object", &j);
            for (const auto& [scene, record] : it->items()) d.saveLoadData[scene] = record.get<GameSaveLoadDataForScene>();
        }
        if (auto it = j.find("lastScene"); it != j.end() && !it->is_null()) d.lastScene = it->get<std::string>();
    }
};

}  // namespace hexmoor::persistence
