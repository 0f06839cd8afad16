#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {
class GameObject;
class RectTransform;
}  // namespace hexmoor::platform

namespace hexmoor::board {
class BuildingCellDetection;
class HexOfWorld;
class UIDragAndDropZone;
}  // namespace hexmoor::board

namespace hexmoor::screens {

// The animated hand of one tutorial screen, showing the gesture its instruction asks for. To lay a
// tile: the hand drags the tile in hand onto the board beside the newest tile; once a tile stands
// unconfirmed it taps that tile, and a ring pulses round the Place button while it is shown. To press
// a button: the hand presses it under a pulsing ring. The veil round the tile in hand dims the rest
// while a tile is to be dragged.
class TutorialGesture : public platform::Component {
public:
    enum class Kind { LayTile, PressButton };
    Kind kind = Kind::LayTile;
    platform::Ref<platform::RectTransform> hand;
    platform::Ref<platform::RectTransform> ring;
    // The tutorial canvas, in whose space the hand moves.
    platform::Ref<platform::RectTransform> canvasRect;
    // What PressButton presses.
    platform::Ref<platform::RectTransform> button;
    // Shown while the tile in hand is to be dragged.
    platform::Ref<platform::GameObject> veil;
    // Seconds of one round of the gesture.
    float period = 1.8f;
    // Canvas units the ring keeps inside the screen's edges.
    static constexpr float kRingInside = 2.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnHexAdded(board::HexOfWorld* hex);
    void FindBoard();
    void Drag(float phase);
    void Tap(glm::vec2 at, float phase);
    void Ring(platform::RectTransform* around, float phase, float margin);
    glm::vec2 CanvasPoint(glm::vec2 screen);
    glm::vec2 CanvasCentre(platform::RectTransform* rect);

    platform::Ref<board::BuildingCellDetection> controller_;
    platform::Ref<board::UIDragAndDropZone> zone_;
    // The newest tile on the board: the drag goes beside it. Shared, as the screen shown when it was
    // laid is not the one that shows the next drag.
    static inline platform::Ref<board::HexOfWorld> newest_;
    float clock_ = 0.0f;
};

}  // namespace hexmoor::screens
