/*
 * Links controls into a tree and passes each change up from the changed control to its root, so a
 * device's change list also names the parents.
 */
#include "platform/input/InputControl.h"

#include "platform/core/Time.h"
#include "platform/input/InputDevice.h"

namespace hexmoor::platform {

const char* ControlKindName(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button: return "Button";
        case ControlKind::Axis: return "Axis";
        case ControlKind::Integer: return "Integer";
        case ControlKind::Double: return "Double";
        case ControlKind::Vector2: return "Vector2";
        case ControlKind::Touch: return "Touch";
    }
    return "?";
}

InputControl::InputControl(std::string name, ControlKind kind, InputDevice* device, InputControl* parent)
    : name_(std::move(name)), kind_(kind), device_(device), parent_(parent) {
    // Only the parent's child list is filled here; a control without a parent is not added to its
    // device.
    if (parent_) parent_->children_.push_back(this);
}

InputControl* InputControl::FindChild(std::string_view name) const {
    for (InputControl* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

std::string InputControl::path() const {
    // The device name comes in once, at the root, so a nested control yields
    // "/Device/parent/child".
    std::string p = parent_ ? parent_->path() : (device_ ? "/" + device_->name() : std::string());
    return p + "/" + name_;
}

void InputControl::MarkChanged() {
    for (InputControl* c = this; c; c = c->parent_) {
        c->lastChangeTime_ = Time::unscaledTime;
        c->lastChangeFrame_ = Time::frameCount;
        // The control itself is recorded before its ancestors.
        if (device_) device_->RecordChange(c);
    }
}

}  // namespace hexmoor::platform
