#include "scenes/GameScene.h"

#include "board/BoardLayers.h"
#include "board/Border.h"
#include "board/BuildingCellDetection.h"
#include "board/GameSettings.h"
#include "board/HexOfWorld.h"
#include "board/HexOfWorldTemplate.h"
#include "board/ReInitializeHexCollection.h"
#include "board/SingletonHexCollection.h"
#include "board/StartHexSpawner.h"
#include "board/UIDragAndDropZone.h"
#include "board/UIHexPreview.h"
#include "board/UIHexPreviewCurrent.h"
#include "board/UIHexPreviewHover.h"
#include "board/UIHexesCounter.h"
#include "chains/ChainDetection.h"
#include "chains/ConfirmationEffects.h"
#include "chains/HexTaskGameUI.h"
#include "chains/Merge.h"
#include "chains/Overlay.h"
#include "chains/QuestsTracker.h"
#include "chains/UIButtonPopup.h"
#include "chains/UIChainsScoresTracker.h"
#include "input/CameraBoardBounds.h"
#include "input/CameraControlPC.h"
#include "persistence/AutoSave.h"
#include "persistence/SaveDataTransport.h"
#include "persistence/SaveLoadFreeGame.h"
#include "input/InputManager.h"
#include "input/ScrollAndPinch.h"
#include "input/UIResetCamera.h"
#include "input/ZoomDetection.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "screens/UiFactory.h"
#include "screens/UIElementFolowObjects.h"
#include "screens/UIPlaceButtonState.h"
#include "scenes/BoardToggles.h"
#include "scenes/BonusesUi.h"
#include "scenes/VehicleTemplates.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "scenes/MenuPages.h"
#include "scenes/ServicesUi.h"
#include "scenes/TutorialUi.h"
#include "scenes/ViewportToElement.h"
#include "screens/MissionScreens.h"
#include "screens/ScreensCatalog.h"
#include "look/BoardGround.h"
#include "look/ConflictSideMarks.h"
#include "look/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"
#include "services/WeatherConditions.h"
#include "services/sound/StartPlayBackgroundMusic.h"
#include "services/sound/UIButtonSound.h"

namespace hexmoor::scenes {

using namespace platform;
using screens::UiFactory;
using board::BoardLayers;
using Palette = UiFactory::Palette;

float GameScene::boardHalfSize = 30.0f;

namespace {

// Where the tile pictures stand: far from the board, on the picture layer, each seen by its camera.
const Vector3 kCurrentPictureAt{200.0f, 0.0f, 0.0f};
const Vector3 kNextPictureAt{210.0f, 0.0f, 0.0f};

struct Hud {
    GameObject* canvas = nullptr;
    GameObject* handPanel = nullptr;
    GameObject* nextPanel = nullptr;
    GameObject* hexesLeftBadge = nullptr;
    Button* placeButton = nullptr;
    LocalizedText* placeLabel = nullptr;
    Image* zoneImage = nullptr;
    board::UIDragAndDropZone* zone = nullptr;
};

Camera* BuildCamera() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetEulerAngles({55.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    camera->cullingMask = ~BoardLayers::Mask(BoardLayers::kHexPreview);
    // The start view frames the start tile and its places above the tray, big enough to aim at.
    cameraObject->transform()->SetPosition(input::CameraBoardBounds::FramingPosition(
        {0.0f, 0.0f}, {0.0f, 0.0f}, cameraObject->transform()->rotation(), camera->fieldOfView, camera->aspect()));
    cameraObject->AddComponent<input::CameraBoardBounds>();
    auto* desktop = cameraObject->AddComponent<input::CameraControlPC>();
    // Speeds a player can follow: a key held for a second crosses a few tiles, not the board.
    desktop->minPanSpeed = 1.5f;
    desktop->maxPanSpeed = 5.0f;
    desktop->rotateSpeed = 2.0f;
    const float half = GameScene::boardHalfSize;
    desktop->widthLimit = {-half, half};
    desktop->lenghtLimit = {-half - 8.0f, half};
    desktop->heightLimit = {3.0f, 22.0f};
    return camera;
}

void BuildBorder() {
    const float half = GameScene::boardHalfSize;
    GameObject* border = GameObject::Create("Border");
    GameObject* topLeft = GameObject::Create("Border TopLeft");
    topLeft->transform()->SetParent(border->transform(), false);
    topLeft->transform()->SetLocalPosition({-half, 0.0f, half});
    GameObject* bottomRight = GameObject::Create("Border BottomRight");
    bottomRight->transform()->SetParent(border->transform(), false);
    bottomRight->transform()->SetLocalPosition({half, 0.0f, -half});
    auto* component = border->AddComponent<board::Border>();
    component->topLeftPos = topLeft;
    component->bottomRightPos = bottomRight;
}

// Rain and snow over the part of the board in view; the installed skin decides which one falls.
void BuildWeather() {
    GameObject* go = GameObject::Create("WeatherConditions");
    go->SetActive(false);
    auto* weather = go->AddComponent<services::WeatherConditions>();
    if (content::GameContent::loaded()) weather->skinsData = content::GameContent::Get().skins();
    auto effect = [&](look::ParticlePresets::Kind kind) {
        ParticleSystem* ps = look::ParticlePresets::Create(kind, go->transform());
        ps->transform()->SetLocalPosition({0.0f, 6.0f, 0.0f});
        // Seen from the board camera's height: drops a little thicker than a close-up's.
        if (kind == look::ParticlePresets::Kind::Rain) {
            ps->startSize = 0.045f;
            ps->startColor.a = 0.7f;
        }
        return ps->gameObject();
    };
    weather->rainEffect = effect(look::ParticlePresets::Kind::Rain);
    weather->snowEffect = effect(look::ParticlePresets::Kind::Snow);
    go->SetActive(true);
}

// A board cell far from the board, shown in the interface by its own camera in a panel.
board::UIHexPreview* BuildPicture(const std::string& name, const std::shared_ptr<Template>& cells, Vector3 at,
                                  board::UIHexPreview::HexPreviewType type, GameObject* panel,
                                  Camera** cardCamera = nullptr) {
    GameObject* cellObject = cells->Instantiate(at, kIdentityRotation);
    cellObject->SetName(name + " Cell");
    auto* picture = GameObject::Create(name)->AddComponent<board::UIHexPreview>();
    picture->hex = cellObject->GetComponent<board::HexOfWorld>();
    picture->cameraObjectsMask = BoardLayers::Mask(BoardLayers::kHexPreview);
    picture->currentType = type;

    GameObject* cameraObject = GameObject::Create(name + " Camera");
    cameraObject->transform()->SetPosition(at + Vector3(0.0f, 1.55f, -1.1f));
    cameraObject->transform()->SetEulerAngles({54.0f, 0.0f, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = 40.0f;
    camera->cullingMask = BoardLayers::Mask(BoardLayers::kHexPreview);
    camera->depth = 1.0f;
    // The tray is an opaque card: the picture's camera fills its panel before drawing the tile (the
    // interface draws over the pictures, so the card cannot be an interface panel).
    camera->clearFlags = Camera::ClearFlags::SolidColor;
    camera->backgroundColor = Palette::panelLight;
    // Rounded as every other card; the board shows in the corners.
    camera->backgroundCornerRadius = 20.0f;
    cameraObject->AddComponent<ViewportToElement>()->element = panel->GetComponent<RectTransform>();
    if (cardCamera) *cardCamera = camera;
    return picture;
}

Hud BuildHud() {
    Hud hud;
    hud.canvas = UiFactory::Canvas("GameCanvas");

    // The tile in hand: its panel is the drag zone; the next tile sits beside it, smaller.
    hud.handPanel = UiFactory::Element(hud.canvas, "Current Hex Panel", {0.5f, 0.0f}, {0.0f, 110.0f}, {200.0f, 190.0f});

    GameObject* zoneObject = UiFactory::Stretched(hud.handPanel, "DragAndDropZone");
    hud.zoneImage = zoneObject->AddComponent<Image>();
    hud.zoneImage->color = {1.0f, 1.0f, 1.0f, 0.0f};
    hud.zoneImage->cornerRadius = 24.0f;
    hud.zone = zoneObject->AddComponent<board::UIDragAndDropZone>();

    hud.nextPanel = UiFactory::Element(hud.canvas, "Next Hex Panel", {0.5f, 0.0f}, {170.0f, 80.0f}, {120.0f, 110.0f});
    UiFactory::Label(hud.nextPanel, "NextLabel", "", 16.0f, {0.5f, 0.0f}, {0.0f, -12.0f}, {110.0f, 22.0f},
                     Palette::darkText, "HudNext");

    // Tiles left, on a badge at the hand panel's corner.
    GameObject* badge = UiFactory::Element(hud.handPanel, "Hexes Left Badge", {1.0f, 1.0f}, {-6.0f, -6.0f}, {58.0f, 40.0f});
    hud.hexesLeftBadge = badge;
    UiFactory::Panel(badge, Palette::button, 20.0f)->raycastTarget = false;
    Text* counterText = UiFactory::Label(badge, "Hexes Left", "", 22.0f, {0.5f, 0.5f}, {0, 0}, {58.0f, 40.0f},
                                         Palette::buttonText);
    counterText->gameObject()->AddComponent<board::UIHexesCounter>()->hexesLeftCounter = counterText;

    // The Place button: its colour and sign tell fits, does not fit and fails a quest apart.
    const glm::vec2 placeSize{170.0f, 42.0f};
    hud.placeButton = UiFactory::Button(hud.canvas, "buttonPlace", "", {0.5f, 0.0f}, {-190.0f, 80.0f}, placeSize,
                                        Palette::accent);
    hud.placeButton->GetComponent<Image>()->color = {1.0f, 1.0f, 1.0f, 1.0f};
    auto* placeState = hud.placeButton->gameObject()->AddComponent<screens::UIPlaceButtonState>();
    placeState->button = hud.placeButton;
    // Sign and label keep to the button's top band; the quest caption takes a second line below.
    placeState->sign = UiFactory::Label(hud.placeButton->gameObject(), "placeSign", "", 24.0f, {0.0f, 1.0f},
                                        {20.0f, -placeSize.y * 0.5f}, {28.0f, 36.0f}, Palette::buttonText);
    Text* caption = UiFactory::Label(hud.placeButton->gameObject(), "placeQuestFails", "", 16.0f, {0.5f, 0.0f},
                                     {0.0f, 12.0f}, {placeSize.x - 6.0f, 20.0f}, {0.32f, 0.07f, 0.02f, 1.0f},
                                     "PlaceFailsQuest");
    caption->gameObject()->SetActive(false);
    placeState->caption = caption->gameObject();
    // Confirming knocks the tile down (the place sound): no button tick on top of it.
    Engine::Get().DestroyImmediate(hud.placeButton->GetComponent<services::UIButtonSound>());
    auto* labelObject = hud.placeButton->gameObject()->transform()->GetChild(0)->gameObject();
    // The label beside the sign.
    labelObject->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {12.0f, -placeSize.y * 0.5f},
                                                      {placeSize.x - 34.0f, placeSize.y});
    hud.placeLabel = labelObject->AddComponent<LocalizedText>();
    hud.placeLabel->SetKey(board::BuildingCellDetection::PLACE_ID_LOCALIZATION);
    return hud;
}

void BuildScorePanel(GameObject* canvas) {
    GameObject* panel = UiFactory::Element(canvas, "ScorePanel", {0.0f, 1.0f}, {110.0f, -44.0f}, {190.0f, 64.0f});
    UiFactory::Panel(panel, Palette::panel, 18.0f)->raycastTarget = false;
    UiFactory::Label(panel, "ScoreCaption", "", 15.0f, {0.5f, 1.0f}, {0.0f, -12.0f}, {180.0f, 20.0f}, Palette::text,
                     "HudScore");
    Text* score = UiFactory::Label(panel, "scoresIndicator", "0", 30.0f, {0.5f, 0.0f}, {0.0f, 22.0f}, {180.0f, 36.0f},
                                   Palette::button);
    auto* tracker = panel->AddComponent<chains::UIChainsScoresTracker>();
    tracker->scoresIndicator = score;
    tracker->iconNumberPoints = GameScene::FlyingPointsLabel();
}

void BuildTaskPanel(GameObject* canvas, chains::QuestsTracker* tracker) {
    GameObject* panel = UiFactory::Element(canvas, "containerHexTask", {0.0f, 1.0f}, {110.0f, -96.0f}, {190.0f, 400.0f},
                                           {0.5f, 1.0f});
    auto* layout = panel->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 6.0f;
    tracker->containerHexTask = panel;
    tracker->hexTaskGameUI = std::make_shared<Template>("hexTaskGameUI", [](GameObject& root) {
        root.AddComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, 0.0f}, {190.0f, 44.0f});
        UiFactory::Panel(&root, Palette::panelLight, 14.0f)->raycastTarget = false;
        auto* task = root.AddComponent<chains::HexTaskGameUI>();
        GameObject* icon = UiFactory::Element(&root, "questIcon", {0.0f, 0.5f}, {26.0f, 0.0f}, {30.0f, 30.0f});
        auto* iconImage = icon->AddComponent<Image>();
        iconImage->cornerRadius = 15.0f;
        iconImage->raycastTarget = false;
        task->questIcon = iconImage;
        task->score = UiFactory::Label(&root, "score", "", 20.0f, {0.5f, 0.5f}, {18.0f, 0.0f}, {130.0f, 40.0f},
                                       Palette::darkText);
    });
}

}  // namespace

std::shared_ptr<Template> GameScene::FlyingPointsLabel() {
    return std::make_shared<Template>("iconNumberPoints", [](GameObject& root) {
        root.AddComponent<RectTransform>()->Place({0.0f, 0.0f}, {0.0f, 0.0f}, {120.0f, 48.0f});
        root.AddComponent<CanvasGroup>();
        // Dark copies around the face outline it, so it reads over the sky and the board alike.
        const glm::vec2 outline[] = {{-2, -2}, {2, -2}, {-2, 2}, {2, 2}, {0, 0}};
        for (const glm::vec2& offset : outline) {
            const bool face = offset == glm::vec2(0.0f);
            GameObject* text = GameObject::Create(face ? "Points" : "Outline");
            text->transform()->SetParent(root.transform(), false);
            text->AddComponent<RectTransform>()->Stretch(offset, -offset);
            auto* label = text->AddComponent<Text>();
            label->fontSize = 34.0f;
            label->color = face ? Palette::button : glm::vec4(0.10f, 0.08f, 0.05f, 0.9f);
            label->raycastTarget = false;
        }
    });
}

void GameScene::Build() {
    auto* deck = board::SingletonHexCollection::Instance();
    board::CellOfWorldDataConfig* startKind = nullptr;
    if (deck) {
        deck->InitStartHexesInDeck();
        if (!deck->hexesAvailable.empty()) startKind = deck->hexesAvailable.front().get();
    }
    board::HexOfWorldTemplate::Options cellOptions;
    cellOptions.name = "HexOfWorld";
    cellOptions.startData = startKind;
    auto cellTemplate = board::HexOfWorldTemplate::Create(cellOptions);
    cellOptions.name = "Ghost";
    cellOptions.withPlaceZones = false;
    auto ghostTemplate = board::HexOfWorldTemplate::Create(cellOptions);
    cellOptions.name = "Picture";
    auto pictureTemplate = board::HexOfWorldTemplate::Create(cellOptions);

    Camera* mainCamera = BuildCamera();
    // Late-afternoon sun from behind the player's left shoulder: tops lit, sides in soft shade.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<Light>()->shadows = Light::Shadows::Soft;
    // The board stands on ground that grows with it and fades into the haze.
    look::BoardGround::Create(8.0f, mainCamera->GetComponent<input::CameraBoardBounds>());
    BuildWeather();
    // Started without the start scene (tests, tools), the scene makes its own input manager.
    if (!FindObjectOfType<input::InputManager>()) {
        GameObject* inputObject = GameObject::Create("InputManager");
        inputObject->AddComponent<input::InputManager>();
        inputObject->AddComponent<input::ZoomDetection>();
    }
    // The touch camera's ground plane: the board's plane through the origin, facing up.
    GameObject::Create("Ground")->AddComponent<input::ScrollAndPinch>();
    BuildBorder();
    GameObject::Create("StartHexSpawner")->AddComponent<board::StartHexSpawner>()->hexPrefub = cellTemplate;

    Hud hud = BuildHud();
    Camera* handCamera = nullptr;
    board::UIHexPreview* current = BuildPicture("Current Hex", pictureTemplate, kCurrentPictureAt,
                                                board::UIHexPreview::HexPreviewType::Current, hud.handPanel, &handCamera);
    BuildPicture("Next Hex", pictureTemplate, kNextPictureAt, board::UIHexPreview::HexPreviewType::Next, hud.nextPanel)
        ->panel = hud.nextPanel;
    hud.zone->currentCellPreview = current->hex;
    // Beside the zone, not on it: the look must settle back while the zone is hidden.
    auto* hover = GameObject::Create("UIHexPreviewHover")->AddComponent<board::UIHexPreviewHover>();
    hover->zone = hud.zone;
    hover->picture = current->hex->gameObject();
    hover->cardCamera = handCamera;
    hover->cardHoverColor = {1.0f, 0.99f, 0.95f, 1.0f};
    auto* handController = GameObject::Create("UIHexPreviewCurrent")->AddComponent<board::UIHexPreviewCurrent>();
    handController->uiHexPreviewCurrent = hud.handPanel;
    handController->dragAndDropZone = hud.zoneImage;

    GameObject* models = GameObject::Create("Model Container");
    GameObject::Create("Model")->transform()->SetParent(models->transform(), false);
    auto* controller = GameObject::Create("BuildingCellDetection")->AddComponent<board::BuildingCellDetection>();
    controller->rayLength = 100.0f;
    controller->layerMask = BoardLayers::Mask(BoardLayers::kCellOfWorld) | BoardLayers::Mask(BoardLayers::kPlaceZone);
    controller->buttonPlace = hud.placeButton;
    // The Place button stays just below the tile it would place.
    auto* placeFollower = hud.placeButton->gameObject()->AddComponent<screens::UIElementFolowObjects>();
    placeFollower->FollowPlaceButton();
    // The badge stands out of the hand panel's corner.
    placeFollower->avoidElements = {hud.handPanel->GetComponent<RectTransform>(),
                                    hud.nextPanel->GetComponent<RectTransform>(),
                                    hud.hexesLeftBadge->GetComponent<RectTransform>()};
    controller->placeTextLocalization = hud.placeLabel;
    controller->ghostPrefub = ghostTemplate;
    controller->modelContainer = models;
    controller->durationUpdateCameraAfterHexInstalling = 1.0f;
    GameObject::Create("ConflictSideMarks")->AddComponent<look::ConflictSideMarks>();

    // The rest is built a step a frame behind the loading screen; nothing of the scene wakes before
    // the last step, so the objects made so far wait for the steps that need them.
    auto tracker = std::make_shared<Ref<chains::ChainDetection>>();
    auto& scenes = SceneManager::Get();
    scenes.AddBuildStep([=] {
        // The chain tracker before the quest tracker: a confirmation is paid before goals are tested.
        auto* chainsTracker = GameObject::Create("ChainDetection")->AddComponent<chains::ChainDetection>();
        *tracker = chainsTracker;
        using SideType = board::HexSideData::SideType;
        chainsTracker->boatPrefub = VehicleTemplates::For(SideType::River);
        chainsTracker->carPrefub = VehicleTemplates::For(SideType::Road);
        chainsTracker->trainPrefub = VehicleTemplates::For(SideType::Rails);
        const BoardToggles::Built toggles = BoardToggles::Build(hud.canvas);
        const content::ContentDatabase* db = content::GameContent::loaded() ? &content::GameContent::Get() : nullptr;
        // The merge sits beside the chain tracker and reads its chains; the overlay holds the recipe book.
        auto* merge = chainsTracker->gameObject()->AddComponent<chains::Merge>();
        merge->hexPrefub = cellTemplate;
        merge->bonusConfig = db ? db->bonusHex() : nullptr;
        merge->toggleMerge = toggles.merge;
        auto* overlay = GameObject::Create("Overlay")->AddComponent<chains::Overlay>();
        overlay->isLayout = toggles.overlay;
        overlay->allRecipes = db ? db->recipes() : nullptr;
        overlay->InitCashedRecipes();
        auto* quests = GameObject::Create("QuestsTracker")->AddComponent<chains::QuestsTracker>();
        quests->chainDetection = chainsTracker;
        hud.placeButton->GetComponent<screens::UIPlaceButtonState>()->quests = quests;
        quests->gameObject()->AddComponent<chains::ConfirmationEffects>()->tracker = quests;
        BuildScorePanel(hud.canvas);
        BuildTaskPanel(hud.canvas, quests);
        BonusesUi::BuildPanel(hud.canvas);
        BonusesUi::BuildBonusHex(hud.canvas, false);
        BonusesUi::BuildChangeModeButton(hud.canvas);
    });
    scenes.AddBuildStep([=] {
        chains::ChainDetection* chainsTracker = tracker->get();
        // Free play is saved tile by tile and rebuilt when it is resumed.
        GameObject* saveObject = GameObject::Create("SaveLoadFreeGame");
        auto* save = saveObject->AddComponent<persistence::SaveLoadFreeGame>();
        save->parentCell = cellTemplate;
        save->chainDetection = chainsTracker;
        save->boatPrefub = chainsTracker->boatPrefub;
        save->carPrefub = chainsTracker->carPrefub;
        save->trainPrefub = chainsTracker->trainPrefub;
        saveObject->AddComponent<persistence::SaveDataTransport>();
        // The save file may bring the next start back to this scene, which resumes a free game; a map
        // mission is not kept, so a mission's scene is never recorded.
        if (board::GameSettings* settings = board::GameSettings::Instance();
            settings && settings->currentGameMode == board::GameStyle::FreeMode)
            saveObject->AddComponent<persistence::AutoSave>();

        // The quit button, the top-button greying and the end-of-game popups.
        screens::ScreensCatalog::BuildGameControls(hud.canvas);
        // Beside the quit button: back to the view the game began with.
        Button* recenter = UiFactory::Button(hud.canvas, "buttonReset", "HudRecenter", {1.0f, 1.0f}, {-230.0f, -40.0f},
                                             {150.0f, 52.0f}, Palette::panelLight);
        auto* frame = recenter->gameObject()->AddComponent<input::UIResetCamera>();
        frame->cam = mainCamera;
        frame->framing = mainCamera->GetComponent<input::CameraBoardBounds>();
        frame->framing->frameButton = frame;
        GameObject* settingsPanel = MenuPages::BuildInGameSettings(hud.canvas, -390.0f);
        chains::UIButtonPopup* goals = screens::MissionScreens::BuildGamePopup(hud.canvas, controller);
        // The goals and settings panels over every button of the board screen.
        GameObject* panels = UiFactory::Stretched(hud.canvas, "HudPanels");
        goals->content->transform()->SetParent(panels->transform(), false);
        settingsPanel->transform()->SetParent(panels->transform(), false);
    });
    scenes.AddBuildStep([=] {
        // The tutorial (made once, kept for the run), and the top buttons it greys.
        TutorialUi::Build();
        std::vector<Ref<Image>> topImages;
        for (const char* name : {"closeGameButton", "buttonReset", "buttonSettings"})
            if (Transform* button = hud.canvas->transform()->Find(name))
                topImages.emplace_back(button->gameObject()->GetComponent<Image>());
        TutorialUi::BuildGameParts(hud.canvas, topImages);
        // Nor does the Place button sit under another widget of the board screen.
        for (const char* name : {"BonusesPanel", "UIBonusHex", "ButtonChangeMode", "ScorePanel", "containerHexTask",
                                 "toggleOverlay", "toggleMerge", "closeGameButton", "buttonReset", "buttonSettings"})
            if (Transform* widget = hud.canvas->transform()->Find(name))
                placeFollower->avoidElements.emplace_back(widget->gameObject()->GetComponent<RectTransform>());
        // The camera keeps the tiles it goes to in the part of the view these widgets leave free.
        auto* bounds = mainCamera->GetComponent<input::CameraBoardBounds>();
        bounds->interfaceWidgets = placeFollower->avoidElements;
        if (Transform* goals = hud.canvas->transform()->Find("buttonMissionPopup"))
            bounds->interfaceWidgets.emplace_back(goals->gameObject()->GetComponent<RectTransform>());
        // Nor under the tutorial's instructions, which stand over the board.
        for (const Ref<RectTransform>& card : TutorialUi::Cards()) placeFollower->avoidElements.push_back(card);
        ServicesUi::BuildRatePanel(hud.canvas);
        // The top buttons keep clear of a notch.
        ServicesUi::KeepTopInsideSafeArea(hud.canvas);

        GameObject::Create("StartPlayBackgroundMusic")->AddComponent<services::StartPlayBackgroundMusic>();

        // Created last, so the deck is dealt once every picture and counter of the scene is awake.
        GameObject::Create("ReInitializeHexCollection")->AddComponent<board::ReInitializeHexCollection>();
    });
}

}  // namespace hexmoor::scenes
