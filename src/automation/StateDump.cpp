#include "automation/StateDump.h"

#include "board/CellOfWorldData.h"
#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "content/ContentDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::automation {

using nlohmann::json;
using board::HexSideData;

namespace {
const content::ContentDatabase* g_content = nullptr;

json SideNames(const board::CellOfWorldData& data) {
    json sides = json::array();
    for (board::Side s : board::kAllSides) {
        const HexSideData* kind = data.GetSideData(s);
        sides.push_back(kind ? json(std::string(HexSideData::TypeName(kind->type))) : json(nullptr));
    }
    return sides;
}

json ConnectorNames(const board::CellOfWorldData& data) {
    json all = json::array();
    for (board::Side s : board::kAllSides) {
        json list = json::array();
        if (const auto* side = data.GetSide(s))
            for (const auto& c : side->connectors)
                if (c) list.push_back(std::string(HexSideData::TypeName(c->type)));
        all.push_back(list);
    }
    return all;
}
}  // namespace

void StateDump::SetContent(const content::ContentDatabase* database) { g_content = database; }

json StateDump::TileJson(const board::CellOfWorldData& data) {
    return {{"nameId", data.nameId}, {"angle", data.currentAngle}, {"sides", SideNames(data)},
            {"connectors", ConnectorNames(data)}};
}

json StateDump::Build() {
    json state;
    auto* scene = platform::Engine::Get().activeScene();
    state["scene"] = scene ? scene->name() : "";
    state["frame"] = platform::Time::frameCount;
    state["time"] = platform::Time::time;
    auto& engine = platform::Engine::Get();
    auto modes = engine.FindObjectsOfTypeAll<board::GameMode>();
    state["mode"] = modes.size() == 1 ? json(board::GameMode::ModeName(modes[0]->currentMode())) : json(nullptr);
    auto settings = engine.FindObjectsOfTypeAll<board::GameSettings>();
    if (settings.size() == 1) {
        state["style"] = board::GameStyleName(settings[0]->currentGameMode);
        state["missionIndex"] = settings[0]->currentMissionIndex;
    } else {
        state["style"] = nullptr;
        state["missionIndex"] = nullptr;
    }
    state.update(ContentKinds());
    state["prefs"] = Prefs();
    state["log"] = LogLines();
    return state;
}

json StateDump::ContentKinds() {
    json out = {{"sideKinds", json::array()}, {"tileKinds", json::array()}, {"questKinds", json::array()}};
    if (!g_content) return out;
    for (const HexSideData* kind : g_content->sideKinds())
        if (kind) out["sideKinds"].push_back({{"type", std::string(HexSideData::TypeName(kind->type))}, {"scores", kind->scores}});
    for (const auto* tile : g_content->tileKinds()) {
        json t = TileJson(tile->data);
        t.erase("angle");
        t["weight"] = tile->data.weight;
        out["tileKinds"].push_back(t);
    }
    for (const auto& [type, quests] : g_content->quests())
        for (const auto& q : quests)
            if (q) out["questKinds"].push_back({{"questID", q->questData.questID},
                                         {"sideType", std::string(HexSideData::TypeName(q->questData.sideType))},
                                         {"requireScore", q->questData.requireScore},
                                         {"rewardHexesAmount", q->questData.rewardHexesAmount}});
    return out;
}

json StateDump::Prefs() {
    json prefs = json::object();
    for (const auto& entry : platform::PlayerPrefs::Entries()) {
        if (entry.kind == platform::PrefsKind::Int) prefs[entry.key] = entry.intValue;
        else prefs[entry.key] = entry.textValue;
    }
    return prefs;
}

json StateDump::LogLines() {
    json lines = json::array();
    for (const auto& e : platform::Log::Entries())
        if (e.level != platform::LogLevel::Info)
            lines.push_back(std::string(platform::Log::LevelName(e.level)) + ": " + e.message);
    return lines;
}

}  // namespace hexmoor::automation
