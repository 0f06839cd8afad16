#pragma once
#include "platform/app/InputSink.h"
#include "platform/input/ButtonControl.h"
#include "platform/input/InputDevice.h"
#include "platform/input/Vector2Control.h"

namespace hexmoor::platform {

// The mouse: three buttons, the position in screen pixels (origin bottom left), the movement and
// the wheel steps of the current frame. "press" is an alias of the left button.
class Mouse : public InputDevice {
public:
    Mouse();
    static Mouse* current();

    ButtonControl leftButton;
    ButtonControl rightButton;
    ButtonControl middleButton;
    Vector2Control position;
    Vector2Control delta;
    Vector2Control scroll;

    ButtonControl& button(MouseButton which);
    bool IsLayout(std::string_view layout) const override;
    InputControl* TopLevelControl(std::string_view name) const override;

    void ApplyButton(MouseButton which, bool down, glm::vec2 at);
    void ApplyMove(glm::vec2 to);
    void ApplyWheel(glm::vec2 steps);
    void BeginFrame() override;
    void ReleaseAll() override;
};

}  // namespace hexmoor::platform
