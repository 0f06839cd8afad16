/*
 * Two static events, one from the board and one from the deck, lead to the same check of the tiles
 * left, and a third from the bonus panel switches the drag zone's image. The subscriptions last
 * from OnEnable to OnDisable, so both methods must list the same three events.
 */
#include "board/UIHexPreviewCurrent.h"

#include "board/BuildingCellDetection.h"
#include "board/SingletonHexCollection.h"
#include "bonuses/UIBonusesPanel.h"
#include "platform/ui/Image.h"

namespace hexmoor::board {

void UIHexPreviewCurrent::OnEnable() {
    BuildingCellDetection::CheckingStatusUIHexPreviewCurrentEvent.Subscribe(this, &UIHexPreviewCurrent::CheckingForHexesInLeft);
    SingletonHexCollection::CheckingStatusUIHexPreviewCurrentEvent.Subscribe(this, &UIHexPreviewCurrent::CheckingForHexesInLeft);
    bonuses::UIBonusesPanel::StatusUIHexPreviewCurrentEvent.Subscribe(this, &UIHexPreviewCurrent::StatusUIHexPreview);
}

void UIHexPreviewCurrent::OnDisable() {
    BuildingCellDetection::CheckingStatusUIHexPreviewCurrentEvent.Unsubscribe(this, &UIHexPreviewCurrent::CheckingForHexesInLeft);
    SingletonHexCollection::CheckingStatusUIHexPreviewCurrentEvent.Unsubscribe(this, &UIHexPreviewCurrent::CheckingForHexesInLeft);
    bonuses::UIBonusesPanel::StatusUIHexPreviewCurrentEvent.Unsubscribe(this, &UIHexPreviewCurrent::StatusUIHexPreview);
}

// Sets the panel's first state without waiting for an event.
void UIHexPreviewCurrent::Start() { CheckingForHexesInLeft(); }

void UIHexPreviewCurrent::CheckingForHexesInLeft() {
    if (!uiHexPreviewCurrent) return;
    auto* deck = SingletonHexCollection::Instance();
    // A missing deck counts as an empty one: the panel is hidden.
    uiHexPreviewCurrent->SetActive(deck && deck->LeftHexsInDeck() > 0);
}

void UIHexPreviewCurrent::StatusUIHexPreview(bool status) {
    if (dragAndDropZone) dragAndDropZone->SetEnabled(status);
}

}  // namespace hexmoor::board
