/*
 * Puts a stored choice into the toggle without raising its change event, and only then listens for
 * flips and writes each one back, so restoring the switch never counts as a choice.
 */
#include "screens/StoredSwitch.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Toggle.h"

namespace hexmoor::screens {

using platform::PlayerPrefs;

void StoredSwitch::Awake() {
    if (!toggle) toggle = GetComponent<platform::Toggle>();
    if (!toggle) return;
    if (PlayerPrefs::HasKey(key)) toggle->SetIsOnWithoutNotify(PlayerPrefs::GetInt(key) != 0);
    toggle->onValueChanged.Subscribe(this, &StoredSwitch::Store);
}

void StoredSwitch::OnDestroy() {
    if (toggle) toggle->onValueChanged.Unsubscribe(this, &StoredSwitch::Store);
}

void StoredSwitch::Store(bool isOn) { PlayerPrefs::SetInt(key, isOn ? 1 : 0); }

}  // namespace hexmoor::screens
