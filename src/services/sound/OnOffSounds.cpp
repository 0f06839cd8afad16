/*
 * Ties a settings switch to a group of mixer parameters and a stored 1 or 0. Start restores the
 * switch, or turns the sound on and stores that when no choice exists. Later changes arrive
 * through VolumeChange, which updates the mixer, the stored value and the look together.
 */
#include "services/sound/OnOffSounds.h"

#include "persistence/PrefsKeys.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Toggle.h"
#include "services/OnOffSwitchLook.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::services {

using platform::PlayerPrefs;

// The key follows the object's name: an object called "Music" uses "VolumeMusic", and renaming it
// would lose the stored choice.
std::string OnOffSounds::Key() const { return persistence::PrefsKeys::Volume(gameObject()->name()); }

void OnOffSounds::Start() {
    if (!toggle) toggle = GetComponent<platform::Toggle>();
    if (toggle) toggle->onValueChanged.Subscribe(this, &OnOffSounds::VolumeChange);
    const std::string key = Key();
    if (!PlayerPrefs::HasKey(key)) {
        SetParameters(SoundsAndMusicController::ON_DECIBELS);
        PlayerPrefs::SetInt(key, 1);
        SetSwitch(true);
    } else {
        SetSwitch(PlayerPrefs::GetInt(key) != 0);
    }
}

void OnOffSounds::OnDestroy() {
    if (toggle) toggle->onValueChanged.Unsubscribe(this, &OnOffSounds::VolumeChange);
}

void OnOffSounds::VolumeChange(bool isOn) {
    // The click is requested before the levels change, and only if a sound controller exists.
    if (auto* sounds = SoundsAndMusicController::Current()) sounds->PlayButtonPressed();
    SetParameters(isOn ? SoundsAndMusicController::ON_DECIBELS : SoundsAndMusicController::OFF_DECIBELS);
    PlayerPrefs::SetInt(Key(), isOn ? 1 : 0);
    OnOffSwitchLook::Show(isOn, onButton, offButton, onText, offText);
}

void OnOffSounds::SetParameters(float decibels) {
    // Without a mixer no level changes, but VolumeChange still stores the choice.
    if (!audioMixer) return;
    for (const std::string& parameter : exposetName) audioMixer->SetFloat(parameter, decibels);
}

// The page opening must not click: the switch is set without its handler, whose work (mixer and
// key) already matches the stored state.
void OnOffSounds::SetSwitch(bool isOn) {
    if (toggle) toggle->SetIsOnWithoutNotify(isOn);
    OnOffSwitchLook::Show(isOn, onButton, offButton, onText, offText);
}

}  // namespace hexmoor::services
