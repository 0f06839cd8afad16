/*
 * Lists the toggles that registered and switches the others off when one turns on. Control passes
 * back and forth: NotifyToggleOn calls Toggle::Set on the others, which asks ActiveToggles whether
 * it may switch off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace hexmoor::platform {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    for (const auto& t : toggles_)
        if (t.get() == toggle) return;
    toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const auto& t : toggles_)
        if (t) out.push_back(t.get());
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // toggles() returns a copy, so a listener that registers or unregisters a toggle does not
    // disturb this loop.
    for (Toggle* t : toggles())
        if (t != toggle && t->isOn()) t->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to switch off the last toggle that is
    // on.
    allowSwitchOff = true;
    for (Toggle* t : toggles()) t->Set(false, sendCallback);
    allowSwitchOff = allowed;
}

}  // namespace hexmoor::platform
