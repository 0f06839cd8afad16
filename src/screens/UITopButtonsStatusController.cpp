/*
 * Passes the status raised by the close-game question and the bonuses panel on to the top buttons.
 * Both events lead to the same handler, so the latest one raised decides the state.
 */
#include "screens/UITopButtonsStatusController.h"

#include "bonuses/UIBonusesPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/CloseGame.h"

namespace hexmoor::screens {

// Listens only while enabled; a status raised in between is not replayed here.
void UITopButtonsStatusController::OnEnable() {
    CloseGame::SetTopButtonsStatusEvent.Subscribe(this, &UITopButtonsStatusController::TopButtonsStatus);
    bonuses::UIBonusesPanel::SetTopButtonsStatusEvent.Subscribe(this, &UITopButtonsStatusController::TopButtonsStatus);
}

void UITopButtonsStatusController::OnDisable() {
    CloseGame::SetTopButtonsStatusEvent.Unsubscribe(this, &UITopButtonsStatusController::TopButtonsStatus);
    bonuses::UIBonusesPanel::SetTopButtonsStatusEvent.Unsubscribe(this, &UITopButtonsStatusController::TopButtonsStatus);
}

void UITopButtonsStatusController::TopButtonsStatus(bool status) {
    for (size_t i = 0; i < topButtons.size(); ++i) {
        if (topButtons[i]) topButtons[i]->interactable = status;
        // The image list may be shorter than the button list; buttons without an image are still
        // switched.
        if (i < topButtonsImages.size() && topButtonsImages[i])
            topButtonsImages[i]->color.a = status ? 1.0f : 0.5f;  // its own tone, only dimmed
    }
}

}  // namespace hexmoor::screens
