/*
 * Copies a control's current value into the field that matches its kind, leaving the others at
 * their defaults, and reduces any kind to one magnitude.
 */
#include "platform/input/InputValue.h"

#include <cmath>

#include "platform/input/TouchControl.h"

namespace hexmoor::platform {

InputValue InputValue::Read(const InputControl& control) {
    InputValue v;
    v.kind = control.kind();
    switch (control.kind()) {
        case ControlKind::Vector2: v.vector = control.ReadVector2(); break;
        case ControlKind::Touch: v.touch = static_cast<const TouchControl&>(control).ReadValue(); break;
        default: v.scalar = control.ReadDouble(); break;
    }
    return v;
}

// ConvertTo compares this with 0.5 to read a bool, so an axis at -0.75 counts as true.
float InputValue::magnitude() const {
    switch (kind) {
        case ControlKind::Vector2: return glm::length(vector);
        case ControlKind::Touch: return touch.isPressed ? 1.0f : 0.0f;
        default: return static_cast<float>(std::abs(scalar));
    }
}

}  // namespace hexmoor::platform
