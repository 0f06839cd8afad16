#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/ControlKind.h"

namespace hexmoor::platform {

class InputDevice;

// One readable part of a device: a button, an axis, a position, a whole touch. Controls form a tree
// under their device ("/Touchscreen/touch1/press"). Every change is stamped with the frame clock.
class InputControl {
public:
    InputControl(std::string name, ControlKind kind, InputDevice* device, InputControl* parent);
    virtual ~InputControl() = default;
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    const std::string& name() const { return name_; }
    ControlKind kind() const { return kind_; }
    InputDevice* device() const { return device_; }
    InputControl* parent() const { return parent_; }
    const std::vector<InputControl*>& children() const { return children_; }
    InputControl* FindChild(std::string_view name) const;
    // "/Mouse/leftButton"
    std::string path() const;

    // The value as one number (buttons 0 or 1, a vector's length) and as a 2D vector.
    virtual double ReadDouble() const = 0;
    virtual glm::vec2 ReadVector2() const { return {static_cast<float>(ReadDouble()), 0.0f}; }
    // How far the control is actuated; 0 means at rest.
    virtual float magnitude() const { return static_cast<float>(std::abs(ReadDouble())); }

    // Time (unscaled seconds) and frame of the last change.
    double lastChangeTime() const { return lastChangeTime_; }
    int64_t lastChangeFrame() const { return lastChangeFrame_; }

    // Back to rest with no history, without reporting a change (a fresh runtime).
    virtual void ResetState() {
        lastChangeTime_ = 0.0;
        lastChangeFrame_ = -1;
    }

protected:
    // Records the change on the control, its ancestors and the device's list of changes.
    void MarkChanged();

private:
    friend class InputDevice;
    std::string name_;
    ControlKind kind_;
    InputDevice* device_;
    InputControl* parent_;
    std::vector<InputControl*> children_;
    double lastChangeTime_ = 0.0;
    int64_t lastChangeFrame_ = -1;
};

}  // namespace hexmoor::platform
