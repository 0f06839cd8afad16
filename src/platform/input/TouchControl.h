#pragma once
#include "platform/input/AxisControl.h"
#include "platform/input/ButtonControl.h"
#include "platform/input/TouchState.h"
#include "platform/input/Vector2Control.h"

namespace hexmoor::platform {

// One touch slot (or the primary touch): a composite whose children are readable on their own
// ("<Touchscreen>/touch1/press") and which reads whole as a TouchState.
class TouchControl : public InputControl {
public:
    TouchControl(std::string name, InputDevice* device, InputControl* parent);

    ButtonControl press;
    Vector2Control position;
    Vector2Control delta;
    AxisControl pressure;
    AxisControl phase;    // TouchPhase as a number
    AxisControl touchId;  // 0 while the slot has never held a touch
    AxisControl startTime;
    Vector2Control startPosition;

    TouchState ReadValue() const;
    TouchPhase currentPhase() const { return static_cast<TouchPhase>(static_cast<int>(phase.ReadDouble())); }
    bool isInProgress() const { return ReadValue().isInProgress(); }

    double ReadDouble() const override { return press.ReadDouble(); }
    glm::vec2 ReadVector2() const override { return position.ReadValue(); }
    float magnitude() const override { return press.magnitude(); }

    // Copies every part of another touch (the primary touch mirrors its slot).
    void CopyFrom(const TouchControl& other);
};

}  // namespace hexmoor::platform
