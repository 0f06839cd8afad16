#pragma once
#include "platform/input/AxisControl.h"

namespace hexmoor::platform {

// A key or button: pressed at or above its press point (0.5), with the frames of its last press
// and release so that "this frame" queries work from anywhere in the frame.
class ButtonControl : public AxisControl {
public:
    static constexpr float kDefaultPressPoint = 0.5f;

    ButtonControl(std::string name, InputDevice* device, InputControl* parent)
        : AxisControl(std::move(name), device, parent, ControlKind::Button) {}

    bool isPressed() const { return ReadValue() >= kDefaultPressPoint; }
    bool wasPressedThisFrame() const;
    bool wasReleasedThisFrame() const;
    // Unscaled time of the last press and release.
    double pressTime() const { return pressTime_; }
    double releaseTime() const { return releaseTime_; }

    bool Set(double value) override;
    void ResetState() override {
        AxisControl::ResetState();
        pressFrame_ = releaseFrame_ = -1;
        pressTime_ = releaseTime_ = 0.0;
    }

private:
    int64_t pressFrame_ = -1;
    int64_t releaseFrame_ = -1;
    double pressTime_ = 0.0;
    double releaseTime_ = 0.0;
};

}  // namespace hexmoor::platform
