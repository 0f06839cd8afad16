#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"

namespace hexmoor::board {

class HexOfWorld;

// The interface zone over the tile in hand: pointer events on it become the drag events of the game.
class UIDragAndDropZone : public platform::Component {
public:
    // Press on the zone (screen position).
    static inline platform::Event<platform::Vector2> OnDrugAndDropPressed;
    // The pointer left the zone away from the press position (whether the zone is pressed).
    static inline platform::Event<bool> OnPointerExitZone;
    // The pointer entered the zone (whether the zone is pressed).
    static inline platform::Event<bool> OnPointerEnterZone;
    // A press on the zone ended away from where it began (screen position of the release).
    static inline platform::Event<platform::Vector2> OnDrugAndDropRelesed;
    // The tile-in-hand picture finished a turn while a tile is unconfirmed (the unconfirmed tile).
    static inline platform::Event<HexOfWorld*> OnFinishRotate;

    bool isPointerInside = false;
    bool isPressed = false;
    // The cell of the tile-in-hand picture.
    platform::Ref<HexOfWorld> currentCellPreview;
    // Screen position (x, y, 0) where the last press on the zone began.
    platform::Vector3 lastPosition{0.0f};
};

}  // namespace hexmoor::board
