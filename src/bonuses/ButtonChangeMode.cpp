/*
 * Switches on each click between camera control and the editing mode that was left, which lastMode
 * keeps between the two clicks. After a switch the label names the mode the next click leads to.
 */
#include "bonuses/ButtonChangeMode.h"

#include "platform/ui/Button.h"
#include "platform/ui/LocalizedText.h"

namespace hexmoor::bonuses {

using Mode = board::GameMode::Mode;

void ButtonChangeMode::Awake() {
    gameMode = board::GameMode::Instance();
    if (!button) button = GetComponent<platform::Button>();
    if (button) button->onClick.Subscribe(this, &ButtonChangeMode::ChangeMode);
    if (text) text->SetKey(CAMERA_ID_LOCALIZATION);
}

void ButtonChangeMode::OnDestroy() {
    if (button) button->onClick.Unsubscribe(this, &ButtonChangeMode::ChangeMode);
}

void ButtonChangeMode::ChangeMode() {
    if (!gameMode) return;
    const Mode mode = gameMode->currentMode();
    if (mode == Mode::EditCell || mode == Mode::DrugAndDropStart) {
        lastMode = mode;
        gameMode->setCurrentMode(Mode::CameraControl);
        if (text) text->SetKey(EDIT_ID_LOCALIZATION);
    } else if (mode == Mode::CameraControl) {
        // Before any editing mode has been left, lastMode is still CameraControl, so this sets the
        // mode already in force.
        gameMode->setCurrentMode(lastMode);
        if (text) text->SetKey(CAMERA_ID_LOCALIZATION);
    }
}

}  // namespace hexmoor::bonuses
