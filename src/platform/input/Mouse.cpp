/*
 * Holds the mouse's controls and updates them from events. Position and buttons persist between
 * frames, while delta and scroll add up during a frame and are zeroed by BeginFrame, which must
 * therefore run before the frame's events.
 */
#include "platform/input/Mouse.h"

#include "platform/input/InputSystem.h"

namespace hexmoor::platform {

Mouse::Mouse()
    : InputDevice("Mouse", "Mouse"),
      leftButton("leftButton", this, nullptr),
      rightButton("rightButton", this, nullptr),
      middleButton("middleButton", this, nullptr),
      position("position", this, nullptr),
      delta("delta", this, nullptr),
      scroll("scroll", this, nullptr) {
    for (InputControl* c : std::initializer_list<InputControl*>{&leftButton, &rightButton, &middleButton, &position,
                                                                 &delta, &scroll})
        AddControl(c);
}

Mouse* Mouse::current() { return &InputSystem::Get().mouse(); }

ButtonControl& Mouse::button(MouseButton which) {
    switch (which) {
        case MouseButton::Right: return rightButton;
        case MouseButton::Middle: return middleButton;
        case MouseButton::Left: break;
    }
    return leftButton;
}

bool Mouse::IsLayout(std::string_view layout) const { return layout == "Mouse" || layout == "Pointer"; }

InputControl* Mouse::TopLevelControl(std::string_view name) const {
    if (name == "press") name = "leftButton";
    return InputDevice::TopLevelControl(name);
}

// The position is set before the button, so whoever reads the press finds the pointer where it
// happened.
void Mouse::ApplyButton(MouseButton which, bool down, glm::vec2 at) {
    ApplyMove(at);
    button(which).Set(down ? 1.0 : 0.0);
}

void Mouse::ApplyMove(glm::vec2 to) {
    const glm::vec2 from = position.ReadValue();
    if (to == from) return;
    // Moves within a frame add up: from (0, 0) to (3, 0) and on to (5, 1) gives a delta of (5, 1),
    // not just the last step.
    delta.Set(delta.ReadValue() + (to - from));
    position.Set(to);
}

void Mouse::ApplyWheel(glm::vec2 steps) { scroll.Set(scroll.ReadValue() + steps); }

void Mouse::BeginFrame() {
    delta.Set({0.0f, 0.0f});
    scroll.Set({0.0f, 0.0f});
}

// Only the buttons are released; the position stays, as the pointer is still somewhere.
void Mouse::ReleaseAll() {
    leftButton.Set(0.0);
    rightButton.Set(0.0);
    middleButton.Set(0.0);
}

}  // namespace hexmoor::platform
