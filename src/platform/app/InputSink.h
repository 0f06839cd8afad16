#pragma once
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace hexmoor::platform {

enum class MouseButton { Left, Right, Middle };

// Where the window (or a headless script) delivers raw input, in the order it happened.
// Positions are screen pixels with the origin at the bottom left and y up; the window converts
// from its own conventions before calling. Key names are the engine's own ("w", "space",
// "leftShift", "upArrow", "f11", ...), independent of SDL.
class InputSink {
public:
    virtual ~InputSink() = default;

    virtual void MouseButtonDown(MouseButton button, glm::vec2 position) = 0;
    virtual void MouseButtonUp(MouseButton button, glm::vec2 position) = 0;
    virtual void MouseMove(glm::vec2 position) = 0;
    // Wheel steps: y > 0 away from the user, x > 0 to the right.
    virtual void MouseWheel(glm::vec2 delta) = 0;

    virtual void KeyDown(std::string_view key) = 0;
    virtual void KeyUp(std::string_view key) = 0;

    // fingerId is the platform's identifier of one contact, stable from down to up.
    virtual void FingerDown(int64_t fingerId, glm::vec2 position, float pressure = 1.0f) = 0;
    virtual void FingerMove(int64_t fingerId, glm::vec2 position, float pressure = 1.0f) = 0;
    virtual void FingerUp(int64_t fingerId, glm::vec2 position) = 0;

    // Typed text (UTF-8), after the keyboard layout and dead keys did their work.
    virtual void TextInput(std::string_view utf8) {}

    // The window lost focus: everything held is released, so nothing stays stuck down.
    virtual void FocusLost() {}
};

}  // namespace hexmoor::platform
