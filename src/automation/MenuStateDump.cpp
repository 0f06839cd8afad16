/*
 * Gathers the menu side of the state dump from scene objects, saved preferences and loaded
 * content. Build joins the page key with four sections, each of which looks up its own sources, so
 * their order does not matter. Absence shows differently by section: the mission map becomes an
 * empty list without content, goals and summary become null without their objects, and the
 * settings are an object in every case.
 */
#include "automation/MenuStateDump.h"

#include "board/GameSettings.h"
#include "chains/UIButtonPopup.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/DisplaySettings.h"
#include "screens/MenuScreenController.h"
#include "screens/UIButtonMission.h"
#include "screens/UIButtonSettingInGame.h"
#include "screens/UIScreenFreeGameSummary.h"
#include "services/ads/Advertising.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::automation {

using nlohmann::json;
using persistence::PrefsKeys;
using platform::PlayerPrefs;

json MenuStateDump::Build() {
    auto* menu = platform::Engine::Get().FindObjectOfType<screens::MenuScreenController>();
    json state;
    // Null here means that no menu controller is in the scene.
    state["menuPage"] = menu ? json(menu->OpenKey()) : json(nullptr);
    state["missionMap"] = MissionMap();
    state["missionGoals"] = MissionGoals();
    state["freeGameSummary"] = FreeGameSummary();
    state["settings"] = Settings();
    return state;
}

json MenuStateDump::MissionMap() {
    json missions = json::array();
    // The content is asked for only once it is loaded; before that the map is an empty list, not
    // null.
    if (!content::GameContent::loaded()) return missions;
    const int unlocked = PlayerPrefs::GetInt(PrefsKeys::LEVELS_UNLOCKED, PrefsKeys::LEVELS_UNLOCKED_ABSENT);
    // What the map's buttons show when the map is in the scene, else what they would show.
    std::map<int, const screens::UIButtonMission*> buttons;
    // Keyed by mission index for the lookup below; if two buttons share an index, the later one
    // found is used.
    for (auto* button : platform::Engine::Get().FindObjectsOfType<screens::UIButtonMission>(true))
        buttons[button->missionIndex] = button;
    const auto& entries = content::GameContent::Get().missions();
    for (size_t i = 0; i < entries.size(); ++i) {
        const int index = static_cast<int>(i);
        // The stored value counts from 1 and the index from 0. With unlocked = 3, missions 0 and 1
        // are open, 2 is current, and 3 onwards are closed.
        std::string state = index < unlocked - 1 ? "open" : index == unlocked - 1 ? "current" : "closed";
        // Null means there is no button to ask, which differs from false, a button that is present
        // but not interactable.
        json clickable = nullptr;
        if (auto it = buttons.find(index); it != buttons.end()) {
            const screens::UIButtonMission* button = it->second;
            // The sprite on the button overrides the state worked out from the preferences, so the
            // dump follows what is drawn. A missing image or another sprite name keeps the
            // computed state.
            const std::string sprite = button->missionImage ? button->missionImage->sprite : "";
            if (sprite == "mapNodeOpen") state = "open";
            else if (sprite == "mapNodeCurrent") state = "current";
            else if (sprite == "mapNodeClosed") state = "closed";
            clickable = button->button ? json(button->button->interactable) : json(nullptr);
        }
        json goals = json::array();
        // Empty goal slots are skipped, so positions in this list need not match those in the
        // content.
        for (const auto* goal : entries[i].goals)
            if (goal) goals.push_back(goal->data.missionID);
        // The title is looked up under the index written as text: mission 4 uses the key "4".
        missions.push_back({{"index", index},
                            {"name", entries[i].missionName},
                            {"title", platform::Localization::Get(std::to_string(index))},
                            {"state", state},
                            {"clickable", clickable},
                            {"goals", goals}});
    }
    return missions;
}

json MenuStateDump::MissionGoals() {
    auto* popup = platform::Engine::Get().FindObjectOfType<chains::UIButtonPopup>(true);
    auto* settings = board::GameSettings::Instance();
    // The popup, the settings and the goal list are all needed; if one is missing the whole
    // section is null.
    if (!popup || !settings || !settings->globalMissionData) return nullptr;
    json rows = json::array();
    const auto& goals = *settings->globalMissionData;
    // Goals and popup rows are paired by position and the shorter list ends the loop: 3 goals with
    // 2 rows give 2 entries.
    for (size_t i = 0; i < goals.size() && i < popup->missionsDatas.size(); ++i) {
        const chains::MissionData& row = popup->missionsDatas[i];
        const std::string icon = row.missionIcon ? row.missionIcon->sprite : "";
        // Whether a goal is reached is judged by the icon on its row, not by progress: it must
        // equal the goal's completed icon. An empty goal slot still gives a row, with an empty id
        // and reached false.
        rows.push_back({{"id", goals[i] ? goals[i]->missionID : ""},
                        {"text", row.missionDescription ? row.missionDescription->text : ""},
                        {"icon", icon},
                        {"reached", goals[i] && icon == goals[i]->missionIconCompleted}});
    }
    // The popup can exist while its panel is hidden, so visibility is reported apart from the
    // rows.
    return {{"panelShown", popup->content && popup->content->activeInHierarchy()}, {"rows", rows}};
}

json MenuStateDump::FreeGameSummary() {
    auto* summary = platform::Engine::Get().FindObjectOfType<screens::UIScreenFreeGameSummary>();
    if (!summary) return nullptr;
    // The figures are those held by the summary screen itself, so the section exists only while
    // that screen can be found.
    const screens::UIScreenFreeGameSummary::Results& shown = summary->shown();
    json chains = json::array();
    for (const auto& [type, tiles] : shown.longestChains)
        chains.push_back({{"type", board::HexSideData::TypeName(type)}, {"tiles", tiles}});
    return {{"score", shown.score},
            {"questsCompleted", shown.questsCompleted},
            {"questsFailed", shown.questsFailed},
            {"longestChains", chains}};
}

json MenuStateDump::Settings() {
    using services::SoundsAndMusicController;
    auto* inGame = platform::Engine::Get().FindObjectOfType<screens::UIButtonSettingInGame>(true);
    // Null when there is no settings button or panel object, false when the panel exists but is
    // hidden.
    const json inGameShown = inGame && inGame->gameSetting ? json(inGame->gameSetting->activeInHierarchy()) : json(nullptr);
    // Music and sound default to 1, so they read as on until a 0 is stored; any other stored
    // number also counts as on.
    return {{"inGamePanelShown", inGameShown},
            {"language", platform::Localization::CurrentLanguage()},
            {"fullScreen", screens::DisplaySettings::fullScreen()},
            {"interstitials", services::Advertising::InterstitialsSwitchedOn()},
            {"music", PlayerPrefs::GetInt(PrefsKeys::Volume(SoundsAndMusicController::MUSIC_TOGGLE_NAME), 1) != 0},
            {"sound", PlayerPrefs::GetInt(PrefsKeys::Volume(SoundsAndMusicController::SOUND_TOGGLE_NAME), 1) != 0}};
}

}  // namespace hexmoor::automation
