/*
 * Collects a snapshot of the running game into one JSON object by reading live scene objects,
 * loaded content, stored preferences, audio and the log. Build is the entry point: it fills the
 * simple top-level values itself, then asks one static method per section and several sibling dump
 * classes for the rest. The sections hold no shared state; where one needs a scene object it looks
 * it up afresh, and a missing object generally turns into null or an empty list instead of an
 * error. Deck, board and content entries go through TileJson, so a tile has the same shape
 * wherever it appears.
 */
#include "automation/StateDump.h"

#include "automation/BonusesDump.h"
#include "automation/FeedbackDump.h"
#include "automation/MenuStateDump.h"
#include "automation/ServicesDump.h"
#include "automation/TutorialDump.h"

#include "board/BoardLayers.h"
#include "board/BuildingCellDetection.h"
#include "board/CellOfWorldData.h"
#include "board/HexOfWorld.h"
#include "board/HexZoneToBuild.h"
#include "board/SingletonHexCollection.h"
#include "chains/ChainDetection.h"
#include "chains/Merge.h"
#include "chains/Overlay.h"
#include "chains/Traffic.h"
#include "board/UIDragAndDropZone.h"
#include "platform/ui/Toggle.h"
#include "chains/QuestsTracker.h"
#include "chains/UIChainsScoresTracker.h"
#include "platform/render/Camera.h"
#include "screens/UIPlaceButtonState.h"
#include "screens/UIScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "persistence/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "services/sound/AudioManager.h"
#include "services/sound/SoundsAndMusicController.h"
#include "services/vibration/VibrateManager.h"
#include "look/TileMeshFactory.h"
#include "platform/ui/Button.h"
#include "services/InstallerOfSelectedSkin.h"
#include "services/SkinSelector.h"
#include "services/SkinsData.h"
#include "services/WeatherConditions.h"

namespace hexmoor::automation {

using nlohmann::json;
using board::HexSideData;

namespace {
// Adds one entry per side in kAllSides order. A side without data becomes null instead of being
// skipped, so an index keeps meaning the same side.
json SideNames(const board::CellOfWorldData& data) {
    json sides = json::array();
    for (board::Side s : board::kAllSides) {
        const HexSideData* kind = data.GetSideData(s);
        sides.push_back(kind ? json(std::string(HexSideData::TypeName(kind->type))) : json(nullptr));
    }
    return sides;
}

// The outer array has one list per side, empty when the side is missing, so index 2 here and index
// 2 in SideNames describe the same side. Null connectors are dropped, so positions inside an inner
// list are not connector slots.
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

json StateDump::TileJson(const board::CellOfWorldData& data) {
    // Each inner brace is a pair starting with a string, which makes the json library build an
    // object; one element of another shape would turn the whole result into an array.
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
    // Reports a mode only when exactly one GameMode is loaded. With none or several there is no
    // telling which one counts, so the value is null; the settings below follow the same rule.
    state["mode"] = modes.size() == 1 ? json(board::GameMode::ModeName(modes[0]->currentMode())) : json(nullptr);
    auto settings = engine.FindObjectsOfTypeAll<board::GameSettings>();
    if (settings.size() == 1) {
        state["style"] = board::GameStyleName(settings[0]->currentGameMode);
        state["missionIndex"] = settings[0]->currentMissionIndex;
    } else {
        state["style"] = nullptr;
        state["missionIndex"] = nullptr;
    }
    if (platform::Camera* camera = platform::Camera::main()) {
        const platform::Vector3 p = camera->transform()->position();
        const platform::Vector3 e = camera->transform()->eulerAngles();
        // The braces with three numbers become arrays, while the outer string-led pairs become an
        // object: {"position": [x, y, z], ...}.
        state["camera"] = {{"position", {p.x, p.y, p.z}}, {"euler", {e.x, e.y, e.z}}, {"fieldOfView", camera->fieldOfView}};
    } else {
        state["camera"] = nullptr;
    }
    state["deck"] = Deck();
    state["board"] = Board();
    state["zones"] = Zones();
    state["widgets"] = Widgets();
    // This is the tile put on the board but not yet accepted with the place button. OnOkay and a
    // discard both reset the reference, after which the value is null.
    auto* unconfirmed = board::BuildingCellDetection::lastCreatedCell.get();
    state["unconfirmed"] = unconfirmed ? json(unconfirmed->gameObject()->name()) : json(nullptr);
    state["placeButton"] = PlaceButton();
    // update merges the returned keys into the top level instead of nesting them, and a key
    // already present is overwritten. It accepts only an object, so a null or array result would
    // throw; the other two merges below depend on this too.
    state.update(FeedbackDump::Build());
    state["chains"] = Chains();
    state["toggles"] = Toggles();
    state["vehicles"] = Vehicles();
    auto* scores = engine.FindObjectOfType<chains::UIChainsScoresTracker>();
    state["score"] = scores ? json(scores->scores()) : json(nullptr);
    auto* quests = engine.FindObjectOfType<chains::QuestsTracker>();
    state["questsCompleted"] = quests ? json(quests->questsComplite) : json(nullptr);
    state["screens"] = json::array();
    for (auto* screen : engine.FindObjectsOfType<screens::UIScreen>())
        state["screens"].push_back(screen->gameObject()->name());
    state.update(ContentKinds());
    state.update(MenuStateDump::Build());
    state["audio"] = Audio();
    state["skins"] = Skins();
    state["bonuses"] = BonusesDump::Bonuses();
    state["bonusHex"] = BonusesDump::BonusHex();
    state["advertisement"] = BonusesDump::Advertisement();
    state["tutorial"] = TutorialDump::Tutorial();
    state["services"] = ServicesDump::Services();
    state["prefs"] = Prefs();
    // Read after the other sections, so a warning or error logged while they were being built can
    // still appear in this dump.
    state["log"] = LogLines();
    return state;
}

json StateDump::Deck() {
    auto decks = platform::Engine::Get().FindObjectsOfTypeAll<board::SingletonHexCollection>();
    // The section is null unless exactly one collection is loaded, so the code below can rely on a
    // single deck.
    if (decks.size() != 1) return nullptr;
    const board::SingletonHexCollection& deck = *decks.front();
    // The quest flags and quest configs run parallel to the tiles. The index is checked against
    // both lengths before use, and an unset flag or config gives null, meaning no quest.
    auto questOf = [&](size_t i) -> json {
        if (i >= deck.questsInDeck.size() || !deck.questsInDeck[i] || i >= deck.questsConfigsInDeck.size()) return nullptr;
        const auto& q = deck.questsConfigsInDeck[i];
        return q ? json(q->questData.questID) : json(nullptr);
    };
    // An index past the end or an empty slot gives null. With 5 tiles and currentIndex 4,
    // "current" is tile 4 and "next" asks for index 5, which is null.
    auto entry = [&](size_t i) -> json {
        if (i >= deck.hexesInDeck.size() || !deck.hexesInDeck[i]) return nullptr;
        json t = TileJson(*deck.hexesInDeck[i]);
        t["quest"] = questOf(i);
        return t;
    };
    json entries = json::array();
    for (size_t i = 0; i < deck.hexesInDeck.size(); ++i)
        entries.push_back({{"nameId", deck.hexesInDeck[i] ? json(deck.hexesInDeck[i]->nameId) : json(nullptr)},
                           {"quest", questOf(i)}});
    // The clamp comes before the cast because a negative int would become a huge size_t. A
    // currentIndex of -1 gives current 0 and next 1, while the "currentIndex" field still reports
    // -1.
    const size_t current = static_cast<size_t>(std::max(0, deck.currentIndex));
    // The tile in hand as the player holds it: the drag zone's picture, with its turn.
    json hand = nullptr;
    // Read from the picture's own data, whereas "current" reads the deck's entry. The check on the
    // tiles left keeps the hand null once the deck is used up, even if the picture is still
    // active.
    if (auto* zone = platform::Engine::Get().FindObjectOfType<board::UIDragAndDropZone>())
        if (const board::HexOfWorld* picture = zone->currentCellPreview.get();
            picture && picture->data && picture->gameObject()->activeInHierarchy() && deck.LeftHexsInDeck() > 0)
            hand = TileJson(*picture->data);
    return {{"currentIndex", deck.currentIndex}, {"left", deck.LeftHexsInDeck()},
            {"size", deck.hexesInDeck.size()}, {"current", entry(current)}, {"next", entry(current + 1)},
            {"hand", hand}, {"entries", entries}};
}

// Lists the tiles standing on the board, including the unconfirmed one, each as a TileJson record
// extended with name, place, quest and screen point.
json StateDump::Board() {
    json cells = json::array();
    platform::Camera* camera = platform::Camera::main();
    const auto* unconfirmed = board::BuildingCellDetection::lastCreatedCell.get();
    for (auto* cell : platform::Engine::Get().FindObjectsOfType<board::HexOfWorld>()) {
        // Board cells only: not the floating tile, not the tile pictures of the interface.
        if (cell->gameObject()->layer() != board::BoardLayers::kCellOfWorld || !cell->data) continue;
        // The floating tile carries a HexOfWorld just like a placed one, so it is recognised by
        // being the very object the controller holds as drugAndDropObject.
        if (auto* controller = platform::Engine::Get().FindObjectOfType<board::BuildingCellDetection>();
            controller && controller->drugAndDropObject.get() == cell)
            continue;
        json c = TileJson(*cell->data);
        const platform::Vector3 p = cell->transform()->position();
        c["name"] = cell->gameObject()->name();
        c["position"] = {p.x, p.y, p.z};
        // At most one entry is false. With no unconfirmed tile the pointer is null, which equals
        // no cell, so every entry reads true.
        c["confirmed"] = cell != unconfirmed;
        // Needs both the flag and the data: the flag alone gives nothing to read, and data without
        // the flag does not count as a quest.
        if (cell->isQuestHex && cell->questData)
            c["quest"] = {{"id", cell->questData->questID},
                          {"type", std::string(HexSideData::TypeName(cell->questData->sideType))},
                          {"current", cell->questData->currentScore},
                          {"require", cell->questData->requireScore}};
        else
            c["quest"] = nullptr;
        // Projects the tile's origin through the main camera and keeps x and y only. Without a
        // camera the key is still present, as null.
        if (camera) {
            const platform::Vector3 s = camera->WorldToScreenPoint(p);
            c["screen"] = {s.x, s.y};
        } else {
            c["screen"] = nullptr;
        }
        cells.push_back(c);
    }
    return cells;
}

json StateDump::Zones() {
    json zones = json::array();
    for (auto* zone : platform::Engine::Get().FindObjectsOfType<board::HexZoneToBuild>()) {
        const platform::Vector3 p = zone->transform()->position();
        // Appends one three-number array per zone; the numbers are not added to the outer list
        // singly.
        zones.push_back({p.x, p.y, p.z});
    }
    return zones;
}

// Walks every rectangle found and keeps those that are named, carry a graphic or a control, and
// are not fully faded out.
json StateDump::Widgets() {
    json widgets = json::array();
    for (auto* rect : platform::Engine::Get().FindObjectsOfType<platform::RectTransform>()) {
        platform::GameObject* go = rect->gameObject();
        // Widgets are what the player sees or presses: graphics and controls, not bare containers.
        if (go->name().empty() || (!go->GetComponent<platform::Graphic>() && !go->GetComponent<platform::Selectable>()))
            continue;
        // Only an effective alpha of zero or less hides a widget; one faded to 0.1 is still
        // listed.
        if (platform::CanvasGroup::EffectiveAlpha(go) <= 0.0f) continue;
        const glm::vec4 r = rect->screenRect();
        auto* selectable = go->GetComponent<platform::Selectable>();
        // A control answers for itself. A plain graphic has no such state, so it reports whether
        // its canvas groups allow interaction; a mere picture can therefore read true.
        widgets.push_back({{"name", go->name()},
                           {"rect", {r.x, r.y, r.z, r.w}},
                           {"interactable", selectable ? selectable->IsInteractable()
                                                       : platform::CanvasGroup::AllowsInteraction(go)}});
    }
    return widgets;
}

json StateDump::PlaceButton() {
    auto* controller = platform::Engine::Get().FindObjectOfType<board::BuildingCellDetection>(true);
    // A missing controller or button yields the same four keys as the normal result, so a reader
    // never has to test for their presence.
    if (!controller || !controller->buttonPlace)
        return {{"shown", false}, {"interactable", false}, {"phrase", nullptr}, {"state", nullptr}};
    platform::Button* button = controller->buttonPlace.get();
    // Stricter than the controller's own isPlaceButtonShown, which looks at the button's own
    // active flag only: an inactive parent or zero alpha also counts as not shown here.
    const bool shown = button->gameObject()->activeInHierarchy() &&
                       platform::CanvasGroup::EffectiveAlpha(button->gameObject()) > 0.0f;
    // This is the localization key, not the translated text. It is given even for a hidden button,
    // and UpdatePlaceButton leaves the key alone when there is no unconfirmed tile, so it may
    // belong to an earlier tile.
    json phrase = controller->placeTextLocalization ? json(controller->placeTextLocalization->key()) : json(nullptr);
    const auto* look = button->GetComponent<screens::UIPlaceButtonState>();
    // State and interactable are both tied to shown, so a hidden button never reports that it can
    // be pressed, whatever its own flag says.
    json state = shown && look ? json(screens::UIPlaceButtonState::StateName(look->state())) : json(nullptr);
    return {{"shown", shown}, {"interactable", shown && button->IsInteractable()}, {"phrase", phrase}, {"state", state}};
}

// Groups the chains by side type name. Without a tracker the result is an empty object; with one,
// each type from AllTypes has a key, holding an empty list if it has no chains. That keeps the two
// cases apart.
json StateDump::Chains() {
    json out = json::object();
    auto* tracker = platform::Engine::Get().FindObjectOfType<chains::ChainDetection>();
    if (!tracker) return out;
    for (HexSideData::SideType type : HexSideData::AllTypes()) {
        json list = json::array();
        if (const auto* chains = tracker->ChainsOf(type))
            for (const auto& chain : *chains) {
                if (!chain) continue;
                json tiles = json::array();
                // Members whose reference is empty are skipped. Tiles are given by object name,
                // the same value as "name" in the board section, which links the two.
                for (const auto& member : chain->chain)
                    if (member) tiles.push_back(member->gameObject()->name());
                list.push_back({{"tiles", tiles}, {"transport", chain->isChainWithMovingTransport}});
            }
        out[std::string(HexSideData::TypeName(type))] = list;
    }
    return out;
}

json StateDump::Toggles() {
    auto& engine = platform::Engine::Get();
    // Null means there is no toggle to ask, which differs from false, a toggle that is switched
    // off.
    auto state = [](const platform::Toggle* toggle) { return toggle ? json(toggle->isOn()) : json(nullptr); };
    const auto* overlay = engine.FindObjectOfType<chains::Overlay>();
    const auto* merge = engine.FindObjectOfType<chains::Merge>();
    // "merge" is the position of the switch and "merging" whether a merge is running at this
    // moment, so the two can differ.
    return {{"overlay", overlay ? state(overlay->isLayout.get()) : json(nullptr)},
            {"merge", merge ? state(merge->toggleMerge.get()) : json(nullptr)},
            {"merging", merge ? json(merge->isRunning()) : json(nullptr)}};
}

// Lists the vehicles of the river, road and rail chains with their routes; without a tracker the
// list is empty.
json StateDump::Vehicles() {
    json out = json::array();
    auto* tracker = platform::Engine::Get().FindObjectOfType<chains::ChainDetection>();
    if (!tracker) return out;
    using Type = HexSideData::SideType;
    // Only these side types are asked for vehicles. The loop dereferences the result of VehiclesOf
    // directly, so a type added here must have a vehicle list in the tracker.
    const std::pair<Type, const char*> kinds[] = {{Type::River, "Boat"}, {Type::Road, "Car"}, {Type::Rails, "Train"}};
    for (const auto& [type, kind] : kinds)
        for (const auto& vehicle : *tracker->VehiclesOf(type)) {
            const auto* traffic = vehicle ? vehicle->GetComponent<chains::Traffic>() : nullptr;
            if (!traffic) continue;
            json route = json::array();
            json tiles = json::array();
            for (const platform::Vector3& p : traffic->wayPoints) {
                route.push_back({p.x, p.y, p.z});
                // The lookup uses the vehicle's own side type. A way point with no tile adds null,
                // so routeTiles[i] always belongs to route[i]: three points with a miss in the
                // middle give name, null, name.
                const board::HexOfWorld* tile = tracker->HexSearchByWayPoint(p, type);
                tiles.push_back(tile ? json(tile->gameObject()->name()) : json(nullptr));
            }
            const platform::Vector3 at = vehicle->transform()->position();
            out.push_back({{"name", vehicle->name()}, {"kind", kind}, {"route", route}, {"routeTiles", tiles},
                           {"position", {at.x, at.y, at.z}}, {"driving", traffic->isMoveTransport},
                           {"cut", traffic->isCut()}});
        }
    return out;
}

json StateDump::ContentKinds() {
    // All four lists exist from the start, so the early return before content is loaded still
    // hands Build an object it can merge, with the same keys as a full result.
    json out = {{"sideKinds", json::array()}, {"tileKinds", json::array()}, {"questKinds", json::array()},
                {"recipes", json::array()}};
    if (!content::GameContent::loaded()) return out;
    const content::ContentDatabase& db = content::GameContent::Get();
    for (const HexSideData* kind : db.sideKinds())
        if (kind) out["sideKinds"].push_back({{"type", std::string(HexSideData::TypeName(kind->type))}, {"scores", kind->scores}});
    for (const auto* tile : db.tileKinds()) {
        json t = TileJson(tile->data);
        // A kind describes a tile in the content, not one turned by the player, so the angle from
        // TileJson is removed and the weight added instead.
        t.erase("angle");
        t["weight"] = tile->data.weight;
        out["tileKinds"].push_back(t);
    }
    // Flattens the groups into one list. The side type is taken from each quest's own data, not
    // from the key of its group.
    for (const auto& [type, quests] : db.quests())
        for (const auto& q : quests)
            if (q) out["questKinds"].push_back({{"questID", q->questData.questID},
                                         {"sideType", std::string(HexSideData::TypeName(q->questData.sideType))},
                                         {"requireScore", q->questData.requireScore},
                                         {"rewardHexesAmount", q->questData.rewardHexesAmount}});
    // A recipe is listed only when both ingredients and the result are set, since a name is read
    // through each of the three.
    if (const chains::HexesRecipesCollectionConfig* book = db.recipes())
        for (const auto& config : book->recipes)
            if (config && config->recipe.hexA && config->recipe.hexB && config->recipe.hexResult)
                out["recipes"].push_back({{"hexA", config->recipe.hexA->data.nameId},
                                          {"hexB", config->recipe.hexB->data.nameId},
                                          {"result", config->recipe.hexResult->data.nameId}});
    return out;
}

json StateDump::Audio() {
    using services::SoundsAndMusicController;
    json audio;
    audio["output"] = platform::AudioSystem::Get().outputDescription();
    // These defaults stay when there is no sound controller: null music and an empty mixer object,
    // which the switch test below can still query.
    audio["music"] = nullptr;
    audio["mixer"] = json::object();
    SoundsAndMusicController* sounds = SoundsAndMusicController::Current();
    platform::AudioSource* music =
        sounds && sounds->audioManagerBackground ? sounds->audioManagerBackground->audioSource.get() : nullptr;
    // Music counts only while it plays; a stopped source leaves null even though it has a clip.
    // The volume is the source's own, apart from the mixer levels listed below.
    if (music && music->clip && music->isPlaying())
        audio["music"] = {{"clip", music->clip->name()}, {"volume", music->volume()}};
    if (sounds && sounds->audioMixer)
        for (const auto& [parameter, decibels] : sounds->audioMixer->exposedParameters()) audio["mixer"][parameter] = decibels;
    // Must run after the mixer levels are copied, as it reads them back from the JSON. The
    // contains test comes first because indexing a missing key would insert null, and converting
    // null to float throws. A missing parameter, or one exactly at kSilenceDecibels, counts as
    // off.
    auto switchedOn = [&](const char* parameter) {
        return audio["mixer"].contains(parameter) && audio["mixer"][parameter].get<float>() > platform::AudioMixer::kSilenceDecibels;
    };
    audio["switches"] = {{"music", switchedOn(SoundsAndMusicController::BACKGROUND_VOLUME)},
                         {"sound", switchedOn(SoundsAndMusicController::SFX_VOLUME)},
                         {"vibration", services::VibrateManager::IsVibrate()}};
    audio["recentOneShots"] = platform::AudioSystem::Get().recentOneShots();
    return audio;
}

json StateDump::Skins() {
    json skins;
    // The stored choice from the preferences. "weather" below comes from the effects that are
    // active in the scene, so the two need not agree.
    skins["installed"] = platform::PlayerPrefs::GetString(persistence::PrefsKeys::CURRENT_WEATHER);
    skins["season"] = look::TileMeshFactory::season();
    skins["unlocked"] = json::array();
    const services::InstallerOfSelectedSkin* installer = services::InstallerOfSelectedSkin::Current();
    // Without an installer or its skin list, "unlocked" stays an empty array.
    if (const services::SkinsData* list = installer ? installer->skinsData.get() : nullptr)
        for (const auto& skin : list->skinsPhotoPanels)
            if (skin.isPurchasingSkin) skins["unlocked"].push_back(skin.key);
    // Null means the scene has no WeatherConditions; an empty string means it has one but neither
    // effect is active. Snow is tested first, so it wins if both are.
    skins["weather"] = nullptr;
    if (auto* weather = platform::Engine::Get().FindObjectOfType<services::WeatherConditions>()) {
        auto shown = [](const platform::GameObject* effect) { return effect && effect->activeInHierarchy(); };
        skins["weather"] = shown(weather->snowEffect.get()) ? "Snow" : shown(weather->rainEffect.get()) ? "Rain" : "";
    }
    skins["selector"] = nullptr;
    if (auto* selector = platform::Engine::Get().FindObjectOfType<services::SkinSelector>()) {
        // When the selected option has no panel, or the selector has no skin list, "key" and
        // "locked" become null; a false "locked" would wrongly claim an unlocked skin.
        const services::SkinsPhotoPanel* shown = selector->skinsData ? selector->skinsData->GetSkinsPhotoPanel(selector->selectedOption) : nullptr;
        skins["selector"] = {{"selectedOption", selector->selectedOption},
                             {"key", shown ? json(shown->key) : json(nullptr)},
                             {"locked", shown ? json(!shown->isPurchasingSkin) : json(nullptr)},
                             {"selectShown", selector->skinSelectButton && selector->skinSelectButton->gameObject()->activeInHierarchy()}};
    }
    return skins;
}

json StateDump::Prefs() {
    json prefs = json::object();
    for (const auto& entry : platform::PlayerPrefs::Entries()) {
        // Integer entries stay JSON numbers and any other kind is written as its text, so an
        // integer 3 appears as 3 and a text 3 as "3".
        if (entry.kind == platform::PrefsKind::Int) prefs[entry.key] = entry.intValue;
        else prefs[entry.key] = entry.textValue;
    }
    return prefs;
}

// Leaves out Info entries and writes each remaining one as level name, colon, message, in the
// order the log gives them.
json StateDump::LogLines() {
    json lines = json::array();
    for (const auto& e : platform::Log::Entries())
        if (e.level != platform::LogLevel::Info)
            lines.push_back(std::string(platform::Log::LevelName(e.level)) + ": " + e.message);
    return lines;
}

}  // namespace hexmoor::automation
