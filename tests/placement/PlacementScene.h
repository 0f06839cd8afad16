#pragma once
// The placement pieces of the "Game" scene, built by code: the start tile, the deck's pictures and
// counter, the drag zone over the tile in hand, the Place button, the main camera, the input manager
// and the placement controller. Scenario tests play placements on it through injected input; the
// scene builder of the game can grow from it.
//
// The deck, the game mode and the settings are configuration assets and must exist (with the tile
// set in the settings) before Build; Build deals the deck.
#include <memory>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {
class Button;
class Camera;
class GameObject;
class Image;
class LocalizedText;
class Text;
}  // namespace hexmoor::platform

namespace hexmoor::input {
class InputManager;
}

namespace hexmoor::board {
class BuildingCellDetection;
class CellOfWorldDataConfig;
class HexOfWorld;
class UIDragAndDropZone;
class UIHexPreview;
class UIHexPreviewCurrent;
class UIHexesCounter;
}  // namespace hexmoor::board

namespace hexmoor::test {

class PlacementScene {
public:
    struct Options {
        // The kind of the start tile at the origin; none lets the start spawner pick from the tile set.
        const board::CellOfWorldDataConfig* startTile = nullptr;
        // Screen rectangle (centre and size, pixels) of the drag zone over the tile in hand.
        platform::Vector2 zoneCenter{640.0f, 90.0f};
        platform::Vector2 zoneSize{150.0f, 150.0f};
        platform::Vector2 placeButtonCenter{1120.0f, 90.0f};
        platform::Vector2 placeButtonSize{180.0f, 64.0f};
        float durationUpdateCameraAfterHexInstalling = 1.0f;
    };

    // Builds the scene into the active scene (Awake runs once every value is set).
    static PlacementScene Build(const Options& options);

    platform::Camera* camera = nullptr;
    input::InputManager* input = nullptr;
    board::HexOfWorld* startCell = nullptr;
    board::BuildingCellDetection* controller = nullptr;
    board::UIDragAndDropZone* zone = nullptr;
    platform::Image* zoneImage = nullptr;
    board::UIHexPreview* currentPicture = nullptr;
    board::UIHexPreview* nextPicture = nullptr;
    board::UIHexesCounter* counter = nullptr;
    board::UIHexPreviewCurrent* handPanel = nullptr;
    platform::GameObject* handPanelObject = nullptr;
    platform::Button* placeButton = nullptr;
    platform::LocalizedText* placeLabel = nullptr;
    std::shared_ptr<platform::Template> cellTemplate;
    std::shared_ptr<platform::Template> ghostTemplate;

    // The screen point of a world point (what the player touches to reach it).
    platform::Vector2 ScreenOf(const platform::Vector3& world) const;
};

}  // namespace hexmoor::test
