/*
 * Keeps the stored choice, VibrateManager's flag and the look of the switch in step. Awake shows
 * the stored choice through SetSwitch; later changes of the toggle arrive in VibrationChange,
 * which updates all three.
 */
#include "services/vibration/OnOffVibration.h"

#include "persistence/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Toggle.h"
#include "services/OnOffSwitchLook.h"
#include "services/sound/SoundsAndMusicController.h"
#include "services/vibration/VibrateManager.h"

namespace hexmoor::services {

using persistence::PrefsKeys;
using platform::PlayerPrefs;

void OnOffVibration::Awake() {
    if (!toggle) toggle = GetComponent<platform::Toggle>();
    if (toggle) toggle->onValueChanged.Subscribe(this, &OnOffVibration::VibrationChange);
    // With no stored choice vibration starts as on, and the 1 is written so that the next Awake
    // takes the other branch.
    if (!PlayerPrefs::HasKey(PrefsKeys::VIBRATE)) {
        PlayerPrefs::SetInt(PrefsKeys::VIBRATE, 1);
        VibrateManager::SetIsVibrate(PlayerPrefs::GetInt(PrefsKeys::VIBRATE, 1) != 0);
        SetSwitch(true);
    } else {
        SetSwitch(PlayerPrefs::GetInt(PrefsKeys::VIBRATE) != 0);
    }
}

void OnOffVibration::OnDestroy() {
    if (toggle) toggle->onValueChanged.Unsubscribe(this, &OnOffVibration::VibrationChange);
}

void OnOffVibration::VibrationChange(bool isOn) {
    PlayerPrefs::SetInt(PrefsKeys::VIBRATE, isOn ? 1 : 0);
    // Has to come before the event below: VibratePop answers it and returns at once while the flag
    // is still off.
    VibrateManager::SetIsVibrate(isOn);
    OnOffSwitchLook::Show(isOn, onButton, offButton, onText, offText);
    if (isOn) PlayVibrationEvent.Invoke();
    if (auto* sounds = SoundsAndMusicController::Current()) sounds->PlayButtonPressed();
}

// Set without the handler: opening the page must neither buzz nor click.
void OnOffVibration::SetSwitch(bool isOn) {
    if (toggle) toggle->SetIsOnWithoutNotify(isOn);
    OnOffSwitchLook::Show(isOn, onButton, offButton, onText, offText);
}

}  // namespace hexmoor::services
