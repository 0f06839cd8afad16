/*
 * Stores a two-component value that reads as a vector or, where one number is wanted, as its
 * length, so (3, 4) reads as 5.
 */
#pragma once
#include "platform/input/InputControl.h"

namespace hexmoor::platform {

// A 2D value: a position, a delta, a scroll.
class Vector2Control : public InputControl {
public:
    Vector2Control(std::string name, InputDevice* device, InputControl* parent)
        : InputControl(std::move(name), ControlKind::Vector2, device, parent) {}

    glm::vec2 ReadValue() const { return value_; }
    glm::vec2 ReadVector2() const override { return value_; }
    double ReadDouble() const override { return glm::length(value_); }
    float magnitude() const override { return glm::length(value_); }
    // An equal value returns false before MarkChanged, so writing the same vector twice marks only
    // one change. The comparison is exact, without a tolerance.
    bool Set(glm::vec2 value) {
        if (value == value_) return false;
        value_ = value;
        MarkChanged();
        return true;
    }

    void ResetState() override {
        InputControl::ResetState();
        value_ = glm::vec2(0.0f);
    }

private:
    glm::vec2 value_{0.0f};
};

}  // namespace hexmoor::platform
