#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace hexmoor::platform {

// A push button: raises onClick when pressed and released on it with the left button or a finger,
// while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    // Clicks the button as the player would (ignored while not interactable).
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace hexmoor::platform
