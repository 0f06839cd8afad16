/*
 * Assembles a small playable tile-placement scene in code, with cameras, input, hand panel, place
 * button and placement controller, and returns pointers to the parts a test needs. Build first
 * readies the deck and the cell templates, then creates and wires the objects between
 * BeginConstruction and EndConstruction, and deals the deck last. Order matters inside that span
 * too, because later objects take pointers to earlier ones: the drag zone needs the current
 * picture's cell, and the controller needs the button and its label. ScreenOf then uses the stored
 * camera to turn board positions into screen points.
 */
#include "placement/PlacementScene.h"

#include "board/BoardLayers.h"
#include "board/BuildingCellDetection.h"
#include "board/CellOfWorldDataConfig.h"
#include "board/HexOfWorld.h"
#include "board/HexOfWorldTemplate.h"
#include "board/SingletonHexCollection.h"
#include "board/StartHexSpawner.h"
#include "board/UIDragAndDropZone.h"
#include "board/UIHexPreview.h"
#include "board/UIHexPreviewCurrent.h"
#include "board/UIHexesCounter.h"
#include "input/InputManager.h"
#include "input/ZoomDetection.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace hexmoor::test {

using board::BoardLayers;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

// A screen-overlay element of the given size centred on a screen point (the canvas spans the screen).
GameObject* Element(const char* name, GameObject* parent, Vector2 center, Vector2 size) {
    // For a nested element the centre counts from the parent's corner, not the screen's. A child
    // centred at half the parent's size, with that same size, therefore covers the parent exactly;
    // the drop zone and the button label rely on this.
    GameObject* object = GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->Place({0.0f, 0.0f}, center, size);
    return object;
}

// A tile picture: a board cell far from the board, moved onto the picture layer by its UIHexPreview.
board::UIHexPreview* Picture(const char* name, const std::shared_ptr<platform::Template>& cells, Vector3 at,
                             board::UIHexPreview::HexPreviewType type) {
    // The cell and the object holding the UIHexPreview are separate and unparented. They are
    // linked only through the hex field, so moving one does not move the other.
    GameObject* cellObject = cells->Instantiate(at, platform::kIdentityRotation);
    cellObject->SetName(std::string(name) + " cell");
    GameObject* object = GameObject::Create(name);
    auto* picture = object->AddComponent<board::UIHexPreview>();
    picture->hex = cellObject->GetComponent<board::HexOfWorld>();
    picture->cameraObjectsMask = BoardLayers::Mask(BoardLayers::kHexPreview);
    picture->currentType = type;
    return picture;
}

}  // namespace

// When both the deck and options.startTile are absent, or the deck is empty, startKind stays null
// and the templates are created with null start data.
PlacementScene PlacementScene::Build(const Options& options) {
    PlacementScene scene;
    auto& engine = platform::Engine::Get();
    auto* deck = board::SingletonHexCollection::Instance();
    board::CellOfWorldDataConfig* startKind = nullptr;
    if (deck) {
        // Must run before hexesAvailable is read, since the front entry supplies the default start
        // kind.
        deck->InitStartHexesInDeck();
        if (!deck->hexesAvailable.empty()) startKind = deck->hexesAvailable.front().get();
    }
    // An explicit start tile wins over the deck's front entry. The cast is needed because
    // startData is filled from a non-const pointer.
    if (options.startTile) startKind = const_cast<board::CellOfWorldDataConfig*>(options.startTile);

    board::HexOfWorldTemplate::Options cellOptions;
    cellOptions.name = "HexOfWorld";
    cellOptions.startData = startKind;
    scene.cellTemplate = board::HexOfWorldTemplate::Create(cellOptions);
    cellOptions.name = "Ghost";
    // cellOptions keeps this setting from here on, so the picture template copied from it later
    // also has no place zones. Only cellTemplate keeps the option's default.
    cellOptions.withPlaceZones = false;
    scene.ghostTemplate = board::HexOfWorldTemplate::Create(cellOptions);

    engine.BeginConstruction();

    // The camera looks down on the board at the origin from behind, as the game's camera does.
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // From height 7, a 55 degree pitch meets y = 0 about 4.9 units ahead (7 / tan 55), at z near
    // -0.1, so the origin sits almost at the centre of the view.
    cameraObject->transform()->SetPosition({0.0f, 7.0f, -5.0f});
    cameraObject->transform()->SetEulerAngles({55.0f, 0.0f, 0.0f});
    scene.camera = cameraObject->AddComponent<platform::Camera>();
    scene.camera->cullingMask = ~BoardLayers::Mask(BoardLayers::kHexPreview);

    GameObject* inputObject = GameObject::Create("InputManager");
    scene.input = inputObject->AddComponent<input::InputManager>();
    inputObject->AddComponent<input::ZoomDetection>();

    // The start tile.
    if (options.startTile) {
        // startCell is assigned on this branch only; with the spawner, Build leaves it as
        // PlacementScene initialises it.
        GameObject* start = scene.cellTemplate->Instantiate(Vector3(0.0f), platform::kIdentityRotation);
        start->SetName("Start Hex");
        scene.startCell = start->GetComponent<board::HexOfWorld>();
    } else {
        auto* spawner = GameObject::Create("StartHexSpawner")->AddComponent<board::StartHexSpawner>();
        spawner->hexPrefub = scene.cellTemplate;
    }

    // The pictures of the tile in hand and the next tile, seen by their own camera only.
    board::HexOfWorldTemplate::Options pictureOptions = cellOptions;
    pictureOptions.name = "Picture";
    auto pictures = board::HexOfWorldTemplate::Create(pictureOptions);
    scene.currentPicture = Picture("Current Hex", pictures, {200.0f, 0.0f, 0.0f}, board::UIHexPreview::HexPreviewType::Current);
    scene.nextPicture = Picture("Next Hex", pictures, {203.0f, 0.0f, 0.0f}, board::UIHexPreview::HexPreviewType::Next);
    GameObject* pictureCameraObject = GameObject::Create("Hex Preview Camera");
    // x = 201.5 is midway between the pictures at 200 and 203, so both are framed symmetrically.
    pictureCameraObject->transform()->SetPosition({201.5f, 4.0f, -3.0f});
    pictureCameraObject->transform()->SetEulerAngles({50.0f, 0.0f, 0.0f});
    auto* pictureCamera = pictureCameraObject->AddComponent<platform::Camera>();
    pictureCamera->cullingMask = BoardLayers::Mask(BoardLayers::kHexPreview);
    // The higher depth draws this camera after the main one, and clearing only depth keeps the
    // board's image behind the pictures. The view covers 0.4 to 0.6 of the screen width and a
    // quarter of its height.
    pictureCamera->depth = 1.0f;
    pictureCamera->clearFlags = platform::Camera::ClearFlags::Depth;
    pictureCamera->rect = {0.4f, 0.0f, 0.2f, 0.25f};

    // The interface.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<platform::Canvas>();

    scene.handPanelObject = Element("Current Hex Panel", canvasObject, options.zoneCenter, options.zoneSize);
    GameObject* zoneObject = Element("DragAndDropZone", scene.handPanelObject, options.zoneSize * 0.5f, options.zoneSize);
    scene.zoneImage = zoneObject->AddComponent<platform::Image>();
    scene.zoneImage->color = {1.0f, 1.0f, 1.0f, 0.05f};
    scene.zone = zoneObject->AddComponent<board::UIDragAndDropZone>();
    // Picture has already set hex, so the zone and the current picture share one cell.
    scene.zone->currentCellPreview = scene.currentPicture->hex;

    auto* panelController = GameObject::Create("UIHexPreviewCurrent");
    scene.handPanel = panelController->AddComponent<board::UIHexPreviewCurrent>();
    scene.handPanel->uiHexPreviewCurrent = scene.handPanelObject;
    scene.handPanel->dragAndDropZone = scene.zoneImage;

    // With a zone 100 high, the panel's top is 50 above its centre and the counter's centre is 70
    // above. Being 32 high, the counter spans 54 to 86, leaving a gap of 4.
    GameObject* counterObject = Element("Hexes Left", canvasObject, options.zoneCenter + Vector2(0.0f, options.zoneSize.y * 0.5f + 20.0f),
                                        {120.0f, 32.0f});
    auto* counterText = counterObject->AddComponent<platform::Text>();
    counterText->raycastTarget = false;
    scene.counter = counterObject->AddComponent<board::UIHexesCounter>();
    scene.counter->hexesLeftCounter = counterText;

    GameObject* buttonObject = Element("Button Place", canvasObject, options.placeButtonCenter, options.placeButtonSize);
    buttonObject->AddComponent<platform::Image>();
    scene.placeButton = buttonObject->AddComponent<platform::Button>();
    GameObject* labelObject = Element("Label", buttonObject, options.placeButtonSize * 0.5f, options.placeButtonSize);
    // The label covers the whole button, so it must not take pointer hits meant for the button
    // beneath.
    labelObject->AddComponent<platform::Text>()->raycastTarget = false;
    scene.placeLabel = labelObject->AddComponent<platform::LocalizedText>();
    scene.placeLabel->SetKey(board::BuildingCellDetection::PLACE_ID_LOCALIZATION);

    // The placement controller: the drag plane is the board's (y = 0, facing up).
    GameObject* models = GameObject::Create("Model Container");
    GameObject* modelRotation = GameObject::Create("Model");
    modelRotation->transform()->SetParent(models->transform(), false);
    GameObject* controllerObject = GameObject::Create("BuildingCellDetection");
    scene.controller = controllerObject->AddComponent<board::BuildingCellDetection>();
    // The camera is about 8.6 units from the origin, so 100 reaches the board easily yet falls
    // short of the picture cells near x = 200.
    scene.controller->rayLength = 100.0f;
    scene.controller->layerMask = BoardLayers::Mask(BoardLayers::kCellOfWorld) | BoardLayers::Mask(BoardLayers::kPlaceZone);
    scene.controller->buttonPlace = scene.placeButton;
    scene.controller->placeTextLocalization = scene.placeLabel;
    scene.controller->ghostPrefub = scene.ghostTemplate;
    // The controller receives only the outer object; the inner one follows it as a child.
    scene.controller->modelContainer = models;
    scene.controller->durationUpdateCameraAfterHexInstalling = options.durationUpdateCameraAfterHexInstalling;

    engine.EndConstruction();

    // The game scene deals the deck when it starts, once the pictures exist.
    if (deck) deck->Init();
    return scene;
}

// Needs a scene whose camera Build has set. The depth is dropped, so the result cannot show
// whether the point lies in front of the camera.
Vector2 PlacementScene::ScreenOf(const Vector3& world) const {
    const Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

}  // namespace hexmoor::test
