#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Rotation.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/PointerEventData.h"

namespace hexmoor::board {

class HexOfWorld;

// The interface zone over the tile in hand: pointer events on it become the drag events of the game.
class UIDragAndDropZone : public platform::Component,
                          public platform::IPointerDownHandler,
                          public platform::IPointerUpHandler,
                          public platform::IPointerEnterHandler,
                          public platform::IPointerExitHandler,
                          public platform::IBeginDragHandler,
                          public platform::IDragHandler,
                          public platform::IEndDragHandler,
                          public platform::IDropHandler {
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

    void Awake() override;
    void OnDestroy() override;
    // Hidden under the pointer, the zone hears no exit: it is left then.
    void OnDisable() override { isPointerInside = false; }

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    void OnPointerEnter(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;
    // The drag is read from the pointer events above.
    void OnBeginDrag(platform::PointerEventData&) override {}
    void OnDrag(platform::PointerEventData&) override {}
    void OnEndDrag(platform::PointerEventData&) override {}
    void OnDrop(platform::PointerEventData&) override {}

    // The tile-in-hand picture finished a turn (its world rotation).
    void OnFinishRotation(platform::Quaternion rotation);

private:
    void NewHexAddedToBoard(HexOfWorld*) {}
    platform::Ref<HexOfWorld> subscribedPreview_;
};

}  // namespace hexmoor::board
