/*
 * Turns pointer events on the zone into static events and compares positions to tell a tap from a
 * drag: the press position is stored, and an exit or release at exactly that point raises no
 * event. Apart from that, each finished turn of the preview is carried over to the unconfirmed
 * tile on the board.
 */
#include "board/UIDragAndDropZone.h"

#include "board/BuildingCellDetection.h"
#include "board/GameMode.h"
#include "board/HexOfWorld.h"

namespace hexmoor::board {

using platform::Vector3;

void UIDragAndDropZone::Awake() {
    if (HexOfWorld* preview = currentCellPreview.get()) {
        preview->OnFinishRotation.Subscribe(this, &UIDragAndDropZone::OnFinishRotation);
        // Remembers the cell actually subscribed to, so OnDestroy unsubscribes from that one even
        // if currentCellPreview has been pointed elsewhere since.
        subscribedPreview_ = preview;
    }
    BuildingCellDetection::OnNewHexAddedToBoard.Subscribe(this, &UIDragAndDropZone::NewHexAddedToBoard);
}

void UIDragAndDropZone::OnDestroy() {
    if (HexOfWorld* preview = subscribedPreview_.get())
        preview->OnFinishRotation.Unsubscribe(this, &UIDragAndDropZone::OnFinishRotation);
    BuildingCellDetection::OnNewHexAddedToBoard.Unsubscribe(this, &UIDragAndDropZone::NewHexAddedToBoard);
}

void UIDragAndDropZone::OnPointerDown(platform::PointerEventData& eventData) {
    isPressed = true;
    // Listeners run before the next line, so during this event lastPosition still holds the
    // previous press.
    OnDrugAndDropPressed.Invoke(eventData.position);
    lastPosition = Vector3(eventData.position, 0.0f);
    if (GameMode* mode = GameMode::Instance()) mode->setCurrentMode(GameMode::Mode::DrugAndDropStart);
}

void UIDragAndDropZone::OnPointerEnter(platform::PointerEventData&) {
    isPointerInside = true;
    OnPointerEnterZone.Invoke(isPressed);
}

void UIDragAndDropZone::OnPointerExit(platform::PointerEventData& eventData) {
    isPointerInside = false;
    if (Vector3(eventData.position, 0.0f) == lastPosition) return;
    OnPointerExitZone.Invoke(isPressed);
}

void UIDragAndDropZone::OnPointerUp(platform::PointerEventData& eventData) {
    isPressed = false;
    if (Vector3(eventData.position, 0.0f) == lastPosition) {
        // A tap on the tile in hand drags nothing: the board goes back to the mode it had, or both
        // cameras would stay stopped in the drag mode for good.
        if (GameMode* mode = GameMode::Instance(); mode && mode->currentMode() == GameMode::Mode::DrugAndDropStart)
            mode->setCurrentMode(BuildingCellDetection::lastCreatedCell ? GameMode::Mode::EditCell
                                                                         : GameMode::Mode::CameraControl);
        return;
    }
    OnDrugAndDropRelesed.Invoke(eventData.position);
}

void UIDragAndDropZone::OnFinishRotation(platform::Quaternion rotation) {
    // Stored before the null check, so a turn made with no unconfirmed tile on the board is still
    // recorded.
    BuildingCellDetection::lastCreatedCellRotation = rotation;
    HexOfWorld* tile = BuildingCellDetection::lastCreatedCell.get();
    if (!tile) return;
    tile->transform()->SetRotation(rotation);
    if (HexOfWorld* preview = currentCellPreview.get(); preview && preview->data) tile->UpdateData(preview->data);
    // Raised last, when the tile already has the new rotation and any data taken from the preview.
    OnFinishRotate.Invoke(tile);
}

}  // namespace hexmoor::board
