/*
 * Builds the menu's mission map from a tile landscape far from the menu's island, with interface
 * elements pinned to world points in it. Build makes the landscape first, because the page, the
 * path dots and the mission nodes all need its camera. NodePosition alone decides where a mission
 * stands, for the dots as well as the buttons, so the path always meets its nodes. The saved
 * number of open missions sets the path's colours and the mission named in the caption.
 */
#include "scenes/GlobalMapPage.h"

#include <algorithm>
#include <cmath>

#include "board/HexCoord.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "look/TileVisual.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/MenuPages.h"
#include "scenes/SceneryTile.h"
#include "screens/LevelSelector.h"
#include "screens/UIButtonMission.h"
#include "screens/UIElementFolowObjects.h"
#include "screens/UIFadeIn.h"
#include "screens/UIScreenGlobalMap.h"
#include "screens/UiFactory.h"

namespace hexmoor::scenes {

using namespace platform;
using look::TileVisual;
using screens::UiFactory;
using Palette = UiFactory::Palette;

namespace {

// CellCentre spreads the cells by this factor and BuildLandscape scales the tiles by it. Applying
// it in only one of the two would open gaps or make tiles overlap.
constexpr float kTileScale = 1.5f;

// The same landscape every time: a tile kind and a turn from the cell's coordinates.
uint32_t CellHash(int q, int r, uint32_t salt) {
    // The casts let negative coordinates wrap as unsigned numbers, so no signed multiplication can
    // overflow. The salt draws separate values for one cell: BuildLandscape takes the kind with 1
    // and the turn with 2, so a kind is not tied to one turn.
    uint32_t h = static_cast<uint32_t>(q) * 73856093u ^ static_cast<uint32_t>(r) * 19349663u ^ salt * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

Vector3 CellCentre(int q, int r) {
    return Vector3(GlobalMapPage::kLandscapeX, 0.0f, 0.0f) + board::HexCoord(q, r).WorldPosition() * kTileScale;
}

Camera* BuildLandscape() {
    GameObject* cameraObject = GameObject::Create("Map Camera");
    cameraObject->transform()->SetPosition({GlobalMapPage::kLandscapeX, 13.0f, -7.2f});
    cameraObject->transform()->SetEulerAngles({61.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->depth = 1.0f;
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = {0.36f, 0.55f, 0.72f, 1.0f};
    camera->SetEnabled(false);

    GameObject* land = GameObject::Create("Map Landscape");
    const auto& tiles = content::GameContent::Get().freeModeHexes();
    // With no tiles the modulo below would divide by zero. The camera is still returned, since the
    // page and its nodes need it.
    if (tiles.empty()) return camera;
    // Sixteen rows of 29 cells. The range of q slides by half of r to offset the slant of hex
    // coordinates: row 0 runs from -14 to 14, row 9 from -18 to 10.
    for (int r = -6; r <= 9; ++r)
        for (int q = -14 - r / 2; q <= 14 - r / 2; ++q) {
            const auto* kind = tiles[CellHash(q, r, 1) % tiles.size()].get();
            if (!kind) continue;
            TileVisual* tile = SceneryTile::Create(*kind, land->transform());
            // CellCentre already contains kLandscapeX, so the parent must stay at the origin; an
            // offset there would carry the land away from the nodes, which are placed in world
            // space.
            tile->transform()->SetLocalPosition(CellCentre(q, r));
            tile->transform()->SetLocalEulerAngles({0.0f, 60.0f * static_cast<float>(CellHash(q, r, 2) % 6), 0.0f});
            tile->transform()->SetLocalScale(Vector3(kTileScale));
        }
    return camera;
}

// Where mission i stands: three rows winding back and forth, nearest row first.
Vector3 NodePosition(size_t i, size_t count) {
    // Five to a row above 10 missions keeps up to 15 in three rows. With 12 missions, mission 4
    // ends row 0 at x 6; mission 5 starts row 1 at x -6, which the flip below turns into 6, so the
    // path steps up to the next row instead of crossing the map.
    const size_t perRow = count > 10 ? 5 : 4;
    const size_t row = i / perRow, column = i % perRow;
    const float spacing = 3.0f;
    const float x = (static_cast<float>(column) - (perRow - 1) * 0.5f) * spacing;
    // Each row runs the other way, and the rows lean a little for a road's look.
    const float along = row % 2 == 0 ? x : -x;
    const float z = -3.3f + 3.3f * static_cast<float>(row) + 0.35f * std::sin(along * 0.7f);
    return {GlobalMapPage::kLandscapeX + along, 0.35f, z};
}

// An interface element that stays over a world point seen by the map camera.
void Follow(GameObject* element, const Vector3& at, Camera* camera, const std::string& markerName) {
    GameObject* marker = GameObject::Create(markerName);
    marker->transform()->SetPosition(at);
    auto* follower = element->AddComponent<screens::UIElementFolowObjects>();
    follower->SetLookAt(marker->transform());
    follower->cam = camera;
}

void Legend(GameObject* page) {
    GameObject* legend = UiFactory::Element(page, "MapLegend", {0.0f, 0.0f}, {190, 40}, {340, 48});
    UiFactory::Panel(legend, Palette::panel, 18.0f)->raycastTarget = false;
    // Sprites and phrases pair up by index, and the sprite names must match those Build gives to
    // LevelSelector, or the legend would explain pictures the nodes do not show.
    const char* sprites[] = {"mapNodeOpen", "mapNodeCurrent", "mapNodeClosed"};
    const char* phrases[] = {"MapLegendOpen", "MapLegendCurrent", "MapLegendClosed"};
    for (int i = 0; i < 3; ++i) {
        GameObject* dot = UiFactory::Element(legend, std::string("MapLegendIcon") + std::to_string(i), {0.0f, 0.5f},
                                             {24.0f + 110.0f * i, 0}, {26, 26});
        auto* image = UiFactory::Panel(dot, {1, 1, 1, 1}, 0.0f);
        image->sprite = sprites[i];
        image->raycastTarget = false;
        Text* label = UiFactory::Label(legend, std::string("MapLegendText") + std::to_string(i), "", 17.0f, {0.0f, 0.5f},
                                       {82.0f + 110.0f * i, 0}, {76, 30}, Palette::text, phrases[i]);
        label->alignment = Text::Alignment::MiddleLeft;
    }
}

}  // namespace

GameObject* GlobalMapPage::Build(GameObject* canvas, const char* mainMenuKey) {
    Camera* camera = BuildLandscape();
    GameObject* page = UiFactory::Stretched(canvas, "GlobalMap");
    // Hidden while it is built: the page wakes with its buttons in place.
    page->SetActive(false);
    page->AddComponent<screens::UIFadeIn>();
    // A light veil over the landscape, so the nodes stand out from its colours.
    UiFactory::Panel(page, {0.03f, 0.05f, 0.08f, 0.22f}, 0.0f)->raycastTarget = false;
    auto* map = page->AddComponent<screens::UIScreenGlobalMap>();
    map->mainMenuKey = mainMenuKey;
    map->mapCamera = camera;
    const auto& settings = content::GameContent::Get().settings();
    map->numberHexesOutsideTutorial = settings.numberHexesOutsideTutorial;
    map->numberQuestsOutsideTutorial = settings.numberQuestsOutsideTutorial;
    auto* selector = page->AddComponent<screens::LevelSelector>();
    selector->openLevel = {"mapNodeOpen"};
    selector->closedLevel = {"mapNodeClosed"};
    selector->currentLevel = "mapNodeCurrent";

    // The path first, so the nodes lie over it.
    const auto& missions = content::GameContent::Get().missions();
    const int unlocked = PlayerPrefs::GetInt(persistence::PrefsKeys::LEVELS_UNLOCKED,
                                             persistence::PrefsKeys::LEVELS_UNLOCKED_ABSENT);
    constexpr int kDots = 4;
    // Written as i + 1 < size because size - 1 would wrap round for an empty list. With 3 missions
    // unlocked, the legs into missions 1 and 2 are walked and the leg into mission 3 is faint.
    for (size_t i = 0; i + 1 < missions.size(); ++i) {
        const Vector3 from = NodePosition(i, missions.size()), to = NodePosition(i + 1, missions.size());
        // The road to an open mission is walked; the road on into closed ones is faint.
        const bool walked = static_cast<int>(i + 1) < unlocked;
        for (int d = 1; d <= kDots; ++d) {
            // Dividing by kDots + 1 puts the dots at 0.2, 0.4, 0.6 and 0.8 of the leg, leaving
            // both ends free for the nodes.
            const float t = static_cast<float>(d) / (kDots + 1);
            GameObject* dot = UiFactory::Element(page, "PathDot", {0.5f, 0.5f}, {0, 0}, {15, 15});
            auto* image = UiFactory::Panel(dot, walked ? glm::vec4{1.0f, 0.93f, 0.70f, 1.0f} : glm::vec4{0.16f, 0.18f, 0.22f, 0.75f}, 0.0f);
            image->sprite = "circle";
            image->raycastTarget = false;
            Follow(dot, from + (to - from) * t, camera, "Map Path Point");
        }
    }
    for (size_t i = 0; i < missions.size(); ++i) {
        const content::MissionEntry& entry = missions[i];
        platform::Button* button = UiFactory::Button(page, "mission" + std::to_string(i), "", {0.5f, 0.5f}, {0, 0},
                                                     {66, 66}, {1, 1, 1, 1});
        // A closed node keeps its own picture solid: its colour says it is closed.
        button->colors.disabledColor = {0.92f, 0.92f, 0.92f, 1.0f};
        auto* image = button->GetComponent<Image>();
        image->cornerRadius = 0.0f;
        // The button is made without a phrase, so its number is written here, counted from 1. The
        // label has to be the button's first child; the check covers only a child without a Text.
        if (auto* label = button->gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<Text>()) {
            label->text = std::to_string(i + 1);
            label->color = Palette::text;
        }
        auto* mission = button->gameObject()->AddComponent<screens::UIButtonMission>();
        mission->button = button;
        mission->missionIndex = static_cast<int32_t>(i);
        mission->missionName = entry.missionName;
        mission->numberHexesInLevel = entry.numberHexesInLevel;
        mission->numberQuestsInLevel = entry.numberQuestsInLevel;
        mission->missionImage = image;
        // Both lists are filled in mission order, so one index means the same mission in either of
        // them and in missionIndex.
        map->missions.emplace_back(mission);
        selector->levelButtons.emplace_back(button);
        Follow(button->gameObject(), NodePosition(i, missions.size()), camera, "Map Mission " + std::to_string(i));
    }

    map->back = MenuPages::Bar(page, "MapTitle");
    Legend(page);
    // The mission to play next, named at the foot of the map.
    if (!missions.empty()) {
        // The check for an empty list also protects std::clamp, whose upper bound must not be
        // below 1. The result is an index: 0 unlocked gives mission 0, and 20 unlocked out of 12
        // gives mission 11.
        const int next = std::clamp(unlocked, 1, static_cast<int>(missions.size())) - 1;
        GameObject* caption = UiFactory::Element(page, "MapNextMission", {1.0f, 0.0f}, {-235, 40}, {430, 56});
        UiFactory::Panel(caption, Palette::panel, 18.0f)->raycastTarget = false;
        UiFactory::Label(caption, "MapNextCaption", "", 15.0f, {0.5f, 1.0f}, {0, -13}, {420, 20}, Palette::button,
                         "MapLegendCurrent");
        // The phrase key is the index counted from 0, so the mission whose node shows 3 takes its
        // title from phrase "2".
        UiFactory::Label(caption, "MapNextTitle", "", 20.0f, {0.5f, 0.0f}, {0, 16}, {420, 28}, Palette::text,
                         std::to_string(next));
    }
    return page;
}

}  // namespace hexmoor::scenes
