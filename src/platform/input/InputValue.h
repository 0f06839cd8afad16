#pragma once
#include <type_traits>

#include <glm/glm.hpp>

#include "platform/input/ControlKind.h"
#include "platform/input/TouchState.h"

namespace hexmoor::platform {

class InputControl;

// A control's value read whole, after processors, convertible to what the caller asks for.
struct InputValue {
    ControlKind kind = ControlKind::Axis;
    double scalar = 0.0;
    glm::vec2 vector{0.0f};
    TouchState touch;

    static InputValue Read(const InputControl& control);
    float magnitude() const;
    bool isScalar() const { return kind != ControlKind::Vector2 && kind != ControlKind::Touch; }

    // Returns false when the value cannot be read as T (a vector as a float, say).
    template <class T>
    bool ConvertTo(T& out) const {
        if constexpr (std::is_same_v<T, glm::vec2>) {
            if (kind != ControlKind::Vector2) return false;
            out = vector;
        } else if constexpr (std::is_same_v<T, TouchState>) {
            if (kind != ControlKind::Touch) return false;
            out = touch;
        } else if constexpr (std::is_same_v<T, bool>) {
            out = magnitude() >= 0.5f;
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (!isScalar()) return false;
            out = static_cast<T>(scalar);
        } else {
            static_assert(std::is_same_v<T, void>, "input values read as float, double, int, bool, glm::vec2 or TouchState");
        }
        return true;
    }
};

}  // namespace hexmoor::platform
