#pragma once
#include "platform/input/InputControl.h"

namespace hexmoor::platform {

// A single number: an axis, a pressure, and (as Integer/Double kinds) ids, phases and times.
class AxisControl : public InputControl {
public:
    AxisControl(std::string name, InputDevice* device, InputControl* parent, ControlKind kind = ControlKind::Axis)
        : InputControl(std::move(name), kind, device, parent) {}

    double ReadDouble() const override { return value_; }
    float ReadValue() const { return static_cast<float>(value_); }
    // Returns whether the value changed.
    virtual bool Set(double value) {
        if (value == value_) return false;
        value_ = value;
        MarkChanged();
        return true;
    }

    void ResetState() override {
        InputControl::ResetState();
        value_ = 0.0;
    }

private:
    double value_ = 0.0;
};

}  // namespace hexmoor::platform
