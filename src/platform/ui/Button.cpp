/*
 * Raises onClick for a left click or a direct Press, provided the button is active, enabled and
 * interactable.
 */
#include "platform/ui/Button.h"

#include "platform/ui/PointerEventData.h"

namespace hexmoor::platform {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != MouseButton::Left) return;
    Press();
}

}  // namespace hexmoor::platform
