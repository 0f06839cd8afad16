/*
 * Assembles the main menu scene: a turning island as backdrop, the scene's service objects, and a
 * canvas whose pages are registered by key with MenuScreenController. Only the backdrop and the
 * main menu page are built at once. The map, settings and skins pages follow in two build steps
 * handed to SceneManager, and the second step also attaches what depends on the full list of
 * pages. The steps therefore have to run in the order they are added.
 */
#include "scenes/MainMenuScene.h"

#include <array>

#include "board/HexCoord.h"
#include "content/ContentDatabase.h"
#include "input/CameraRotator.h"
#include "persistence/AutoSave.h"
#include "persistence/DeleteFreeGameSaves.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "look/BoardGround.h"
#include "look/TileVisual.h"
#include "scenes/SceneryTile.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "content/GameContent.h"
#include "screens/BackdropReveal.h"
#include "screens/UIFadeIn.h"
#include "screens/UIScreenFreeGamePopup.h"
#include "screens/UiFactory.h"
#include "scenes/GlobalMapPage.h"
#include "scenes/MenuPages.h"
#include "screens/MenuEscapeKey.h"
#include "screens/MenuScreenController.h"
#include "screens/ScreensCatalog.h"
#include "screens/UIScreenMainMenu.h"
#include "screens/UIShowScreenStart.h"
#include "scenes/ServicesUi.h"
#include "services/analytics/Analytics_OnClickSendEvent.h"
#include "services/analytics/EventOnAwake.h"
#include "services/safearea/NotchClient.h"
#include "services/sound/StartPlayBackgroundMusic.h"

namespace hexmoor::scenes {

using namespace platform;
using look::TileVisual;
using screens::UiFactory;

namespace {

// These keys link two places: BuildMainMenuPage gives them to the menu as targets, and Build
// registers the pages under them. Both must use the same constant for a button to find its page.
constexpr const char* kMainMenuKey = "MainMenu";
constexpr const char* kMapKey = "GlobalMap";
constexpr const char* kSettingsKey = "Settings";
constexpr const char* kSkinsKey = "SkinsDeck";

// A small island of random tiles on a turntable behind the menu.
void BuildBackdrop() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The island stands left of the menu card.
    cameraObject->transform()->SetPosition({3.6f, 6.5f, -7.5f});
    cameraObject->transform()->SetEulerAngles({38.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    // The island comes out of the sky's colour once the menu is up.
    GameObject* veil = UiFactory::Stretched(UiFactory::Canvas("BackdropVeil", -1), "Veil");
    // The veil copies the camera's background colour, so while opaque it looks like empty sky. It
    // ignores raycasts so that it cannot take clicks meant for the menu.
    UiFactory::Panel(veil, camera->backgroundColor, 0.0f)->raycastTarget = false;
    auto* reveal = cameraObject->AddComponent<screens::BackdropReveal>();
    reveal->worldCamera = camera;
    reveal->veil = veil->AddComponent<CanvasGroup>();
    // Late-afternoon sun from behind the player's left shoulder: tops lit, sides in soft shade.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>()->shadows = Light::Shadows::Soft;
    // The island turns on ground that fades into the haze round it.
    look::BoardGround::Create(10.0f);

    auto* turntable = GameObject::Create("Island");
    // The rotator sits on the island, not on the camera. Only the tiles are its children, so the
    // sun and the ground stay still while they turn.
    turntable->AddComponent<input::CameraRotator>()->speed = 6;
    const auto& tiles = content::GameContent::Get().freeModeHexes();
    // An empty list would leave no valid index to draw below. The camera, light and ground already
    // exist by now, so the menu just appears without an island.
    if (tiles.empty()) return;
    const int radius = 3;
    for (int q = -radius; q <= radius; ++q)
        for (int r = -radius; r <= radius; ++r) {
            const board::HexCoord place(q, r);
            // The two loops cover a slanted block of 49 cells; dropping those more than 3 steps
            // from the centre leaves a hexagon of 37.
            if (place.DistanceTo({}) > radius) continue;
            // The upper bound of the integer Range is exclusive, so the size itself is never drawn
            // as an index. The same holds for the turn below, which goes from 0 to 300 degrees in
            // steps of 60.
            const board::CellOfWorldDataConfig* kind = tiles[static_cast<size_t>(Random::Range(0, static_cast<int>(tiles.size())))].get();
            if (!kind) continue;
            TileVisual* tile = SceneryTile::Create(*kind, turntable->transform());
            tile->transform()->SetLocalPosition(place.WorldPosition());
            tile->transform()->SetLocalEulerAngles({0.0f, 60.0f * Random::Range(0, 6), 0.0f});
        }
}

// The main menu page: the title over a card of the menu's four ways on.
GameObject* BuildMainMenuPage(GameObject* canvas) {
    GameObject* page = UiFactory::Stretched(canvas, "MainMenu");
    // Hidden while it is built: the page wakes with its buttons in place.
    page->SetActive(false);
    page->AddComponent<screens::UIFadeIn>();
    auto* menu = page->AddComponent<screens::UIScreenMainMenu>();
    menu->globalMapKey = kMapKey;
    menu->gameSettingKey = kSettingsKey;
    menu->skinsDeckKey = kSkinsKey;
    menu->popupFreeGameKey = "FreeGame";
    // The card's place comes from UIScreenMainMenu because Build passes the same position and
    // anchor to the "are you sure" question, which keeps the two lined up.
    GameObject* card = UiFactory::Element(page, "MenuCard", screens::UIScreenMainMenu::cardAnchor,
                                         screens::UIScreenMainMenu::cardPosition, screens::UIScreenMainMenu::cardSize);
    UiFactory::Panel(card, UiFactory::Palette::panel, 22.0f);
    // The title belongs to the page, not the card: it hangs from the top of the screen and shares
    // only the card's horizontal anchor. It is literal text, while the tagline below is looked up
    // by phrase.
    UiFactory::Label(page, "Title", "Hexmoor", 76.0f, {screens::UIScreenMainMenu::cardAnchor.x, 1.0f}, {0, -80},
                     {700, 100}, UiFactory::Palette::text);
    UiFactory::Label(card, "Tagline", "", 20.0f, {0.5f, 1.0f}, {0, -36}, {460, 30}, UiFactory::Palette::text, "MenuTagline");
    menu->globalMap = UiFactory::Button(card, "globalMap", "MenuMissions", {0.5f, 1.0f}, {0, -112}, {340, 70});
    menu->freeGame = UiFactory::Button(card, "freeGame", "MenuFreeGame", {0.5f, 1.0f}, {0, -200}, {340, 64},
                                       UiFactory::Palette::accent);
    menu->deck = UiFactory::Button(card, "deck", "MenuSkins", {0.5f, 1.0f}, {0, -284}, {340, 64},
                                   UiFactory::Palette::panelLight);
    menu->settings = UiFactory::Button(card, "settings", "MenuSettings", {0.5f, 1.0f}, {0, -368}, {340, 64},
                                       UiFactory::Palette::panelLight);
    auto* settingsEvent = menu->settings->gameObject()->AddComponent<services::Analytics_OnClickSendEvent>();
    settingsEvent->eventName = "settings_open";
    settingsEvent->parameters = {{"from", "MainMenu"}};
    return page;
}

}  // namespace

void MainMenuScene::Build() {
    BuildBackdrop();
    // Connects the popup's delete event to the save code, which gets only a pointer to it. This
    // comes before the component is added below, so the event is already in place when the
    // component wakes.
    persistence::DeleteFreeGameSaves::collaborators.deleteRequested = &screens::UIScreenFreeGamePopup::DeleteFreeGameSavesEvent;
    GameObject::Create("StartPlayBackgroundMusic")->AddComponent<services::StartPlayBackgroundMusic>();
    GameObject::Create("DeleteFreeGameSaves")->AddComponent<persistence::DeleteFreeGameSaves>();
    GameObject::Create("AutoSave")->AddComponent<persistence::AutoSave>();
    GameObject* canvas = UiFactory::Canvas("MainMenuCanvas");
    auto* controller = canvas->AddComponent<screens::MenuScreenController>();
    // Pages hidden until the menu opens one; the start opens the main menu.
    GameObject* mainMenu = BuildMainMenuPage(canvas);
    controller->screensData.push_back({kMainMenuKey, mainMenu});
    // The other pages a step a frame behind the loading screen: the map's landscape is the most work.
    auto& scenes = SceneManager::Get();
    // The steps run after Build has returned, so the lambdas copy the canvas and controller
    // pointers; capturing by reference would leave them pointing at dead locals. The canvas must
    // outlive the steps.
    scenes.AddBuildStep([=] { controller->screensData.push_back({kMapKey, GlobalMapPage::Build(canvas, kMainMenuKey)}); });
    scenes.AddBuildStep([=] {
        controller->screensData.push_back({kSettingsKey, MenuPages::BuildSettings(canvas, kMainMenuKey)});
        controller->screensData.push_back({kSkinsKey, MenuPages::BuildSkins(canvas, kMainMenuKey)});
        // Added only once all four pages are registered, so the menu cannot open while a button's
        // target is still absent from screensData. The NotchClient loop below relies on the same
        // order: a page registered after it would get no NotchClient.
        canvas->AddComponent<screens::UIShowScreenStart>();
        canvas->AddComponent<screens::MenuEscapeKey>()->questionTemplate = screens::ScreensCatalog::AreYouSure(
            screens::UIScreenMainMenu::cardPosition, screens::UIScreenMainMenu::cardAnchor);
        for (const auto& page : controller->screensData) page.screenPanel->AddComponent<services::NotchClient>();
        ServicesUi::BuildReminder(canvas);
        // Once per installation: the first menu ever shown.
        auto* firstOpen = canvas->AddComponent<services::EventOnAwake>();
        // AddComponent returns before these fields are filled, so the event is sent by the
        // explicit LogEvent call, after the prefix and name are set.
        firstOpen->prefixKey = "Analytics_";
        firstOpen->eventName = "first_open";
        firstOpen->LogEvent();
    });
}

}  // namespace hexmoor::scenes
