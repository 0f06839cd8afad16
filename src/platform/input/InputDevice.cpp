/*
 * Finds a device's controls by name or path and collects the changed ones until a caller takes
 * them.
 */
#include "platform/input/InputDevice.h"

#include <algorithm>

#include "platform/input/InputControl.h"

namespace hexmoor::platform {

// The base accepts only the exact layout name; a subclass may widen this.
bool InputDevice::IsLayout(std::string_view layout) const { return layout == layout_; }

InputControl* InputDevice::TopLevelControl(std::string_view name) const {
    for (InputControl* c : controls_)
        if (c->name() == name) return c;
    return nullptr;
}

InputControl* InputDevice::FindControl(std::string_view relativePath) const {
    size_t slash = relativePath.find('/');
    InputControl* c = TopLevelControl(relativePath.substr(0, slash));
    // For "touch1/press", "touch1" is found at the top level and "press" among its children; a
    // missing part ends the walk with null.
    while (c && slash != std::string_view::npos) {
        relativePath.remove_prefix(slash + 1);
        slash = relativePath.find('/');
        c = c->FindChild(relativePath.substr(0, slash));
    }
    return c;
}

void InputDevice::ResetState() {
    std::vector<InputControl*> stack(controls_.begin(), controls_.end());
    while (!stack.empty()) {
        InputControl* c = stack.back();
        stack.pop_back();
        c->ResetState();
        stack.insert(stack.end(), c->children().begin(), c->children().end());
    }
    // Cleared last, so changes recorded during the resets are dropped too.
    changes_.clear();
}

void InputDevice::RecordChange(InputControl* control) {
    // A control is listed once, at the place of its first change.
    if (std::find(changes_.begin(), changes_.end(), control) == changes_.end()) changes_.push_back(control);
}

std::vector<InputControl*> InputDevice::TakeChanges() {
    std::vector<InputControl*> out;
    // The swap leaves the device's list empty for the next round.
    out.swap(changes_);
    return out;
}

}  // namespace hexmoor::platform
