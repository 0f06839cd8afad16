/*
 * Ties the button found in Awake to the sound controller until OnDestroy; without a button it does
 * nothing.
 */
#include "services/sound/UIButtonSound.h"

#include "platform/ui/Button.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::services {

void UIButtonSound::Awake() {
    button = GetComponent<platform::Button>();
    if (button) button->onClick.Subscribe(this, &UIButtonSound::Clicked);
}

void UIButtonSound::OnDestroy() {
    if (button) button->onClick.Unsubscribe(this, &UIButtonSound::Clicked);
}

void UIButtonSound::Clicked() {
    // Looked up at each click; no active controller means no sound.
    if (auto* sounds = SoundsAndMusicController::Current()) sounds->PlayButtonPressed();
}

}  // namespace hexmoor::services
