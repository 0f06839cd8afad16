/*
 * Holds an on/off state that a group may constrain. Clicks and setters meet in Set, which may
 * refuse, then stores the state, has the group switch the others off, updates the mark and
 * notifies. The toggle is registered with its group while enabled and leaves it when disabled or
 * destroyed.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/ToggleGroup.h"

namespace hexmoor::platform {

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (group_) group_->UnregisterToggle(this);
    group_ = group;
    // A disabled toggle only remembers its group, and OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(this);
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool sendCallback) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // The one toggle on in a group that must keep one on stays on.
    if (!on && g && !g->allowSwitchOff && isActiveAndEnabled() && g->ActiveToggles().size() == 1) return;
    // Stored before the group is told: the toggle being switched off then finds two on and passes
    // the test above. Its event also comes before this one's.
    isOn_ = on;
    if (on && g && isActiveAndEnabled()) g->NotifyToggleOn(this, sendCallback);
    ShowMark();
    if (sendCallback) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.get()) mark->tint.a = isOn_ ? 1.0f : 0.0f;
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != MouseButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
    ShowMark();
}

// The builder may set the check mark after the toggle was enabled.
void Toggle::Start() {
    Selectable::Start();
    ShowMark();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

}  // namespace hexmoor::platform
