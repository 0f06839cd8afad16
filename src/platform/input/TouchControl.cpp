/*
 * Assembles a touch from child controls, reads them back as one TouchState and copies them from
 * another touch. The children hold the data, so a snapshot is gathered afresh at each read, and a
 * copy goes through their Set methods.
 */
#include "platform/input/TouchControl.h"

namespace hexmoor::platform {

// Every child gets this control as its parent and shares its device.
TouchControl::TouchControl(std::string name, InputDevice* device, InputControl* parent)
    : InputControl(std::move(name), ControlKind::Touch, device, parent),
      press("press", device, this),
      position("position", device, this),
      delta("delta", device, this),
      pressure("pressure", device, this),
      phase("phase", device, this, ControlKind::Integer),
      touchId("touchId", device, this, ControlKind::Integer),
      startTime("startTime", device, this, ControlKind::Double),
      startPosition("startPosition", device, this) {}

// The parts are read one after another, so a read made between two writes of an update mixes old
// and new values.
TouchState TouchControl::ReadValue() const {
    TouchState s;
    s.touchId = static_cast<int>(touchId.ReadDouble());
    s.phase = currentPhase();
    s.isPressed = press.isPressed();
    s.position = position.ReadValue();
    s.delta = delta.ReadValue();
    s.startPosition = startPosition.ReadValue();
    s.startTime = startTime.ReadDouble();
    s.pressure = pressure.ReadValue();
    return s;
}

void TouchControl::CopyFrom(const TouchControl& other) {
    // Identity and start first, press last: whoever reacts to the press sees a complete touch.
    touchId.Set(other.touchId.ReadDouble());
    startTime.Set(other.startTime.ReadDouble());
    startPosition.Set(other.startPosition.ReadValue());
    position.Set(other.position.ReadValue());
    delta.Set(other.delta.ReadValue());
    pressure.Set(other.pressure.ReadDouble());
    phase.Set(other.phase.ReadDouble());
    press.Set(other.press.ReadDouble());
}

}  // namespace hexmoor::platform
