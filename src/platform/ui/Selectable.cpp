/*
 * Turns pointer events and interactability into one of four states and eases a graphic's tint
 * towards that state's colour. The handlers here only change two flags and call ApplyTint, which
 * reads them through currentSelectionState and writes the tint. Update calls it again each frame,
 * so a fade begun by an event carries on without further events.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"

namespace hexmoor::platform {

void Selectable::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::Start() {
    // The graphic may have been added after the control.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint(true);
}

bool Selectable::IsInteractable() const { return interactable && groups_.AllowsInteraction(gameObject()); }

// The tests run from strongest to weakest: a control that cannot be used shows Disabled even while
// held. Pressed needs both flags, so a press dragged off the control shows Normal until the
// pointer comes back.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint(false);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != MouseButton::Left) return;
    pointerDown_ = true;
    ApplyTint(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != MouseButton::Left) return;
    pointerDown_ = false;
    ApplyTint(false);
}

void Selectable::OnEnable() { ApplyTint(true); }

void Selectable::OnDisable() {
    // Without this, a control disabled under the pointer could come back still highlighted or
    // pressed.
    pointerInside_ = pointerDown_ = false;
    ApplyTint(true);
}

void Selectable::Update() {
    // Groups above may change interactability at any time: follow the state every frame.
    ApplyTint(false);
}

void Selectable::ApplyTint(bool instant) {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    glm::vec4 target = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Highlighted: target = colors.highlightedColor; break;
        case SelectionState::Pressed: target = colors.pressedColor; break;
        case SelectionState::Disabled: target = colors.disabledColor; break;
        case SelectionState::Normal: break;
    }
    // A multiplier above 1 can push channels out of range: 0.8 times 1.5 is 1.2, held at 1.
    target = glm::clamp(target * colors.colorMultiplier, glm::vec4(0.0f), glm::vec4(1.0f));
    if (instant || colors.fadeDuration <= 0.0f || !isActiveAndEnabled()) {
        shownTint_ = target;
    } else {
        const float step = Time::unscaledDeltaTime / colors.fadeDuration;
        const glm::vec4 d = target - shownTint_;
        const float dist = std::max({std::abs(d.r), std::abs(d.g), std::abs(d.b), std::abs(d.a)});
        // The channel with the largest gap moves by step and the others in proportion, so all
        // arrive together: gaps of 0.5 and 0.2 with a step of 0.1 move by 0.1 and 0.04. A full
        // change from 0 to 1 takes fadeDuration, a smaller one less.
        shownTint_ = dist <= step || dist == 0.0f ? target : shownTint_ + d * (step / dist);
    }
    g->tint = shownTint_;
}

}  // namespace hexmoor::platform
