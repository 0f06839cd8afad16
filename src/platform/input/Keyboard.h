#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/input/ButtonControl.h"
#include "platform/input/InputDevice.h"

namespace hexmoor::platform {

// The keyboard: one button per key, by the engine's key names ("a".."z", "digit0".."digit9" or
// "0".."9", "space", "enter", "escape", "tab", "backspace", "leftShift", "upArrow", "f1".."f12", ...)
// and "anyKey", pressed while any key is.
class Keyboard : public InputDevice {
public:
    Keyboard();
    static Keyboard* current();

    ButtonControl anyKey;

    // The key of that name; an unknown name is logged once and reads as never pressed.
    ButtonControl& key(std::string_view name);
    ButtonControl& operator[](std::string_view name) { return key(name); }
    ButtonControl* FindKey(std::string_view name) const;
    static const std::vector<std::string>& KeyNames();

    InputControl* TopLevelControl(std::string_view name) const override;
    // Returns false for an unknown key name.
    bool ApplyKey(std::string_view name, bool down);
    void ReleaseAll() override;
    void ResetState() override {
        InputDevice::ResetState();
        pressedCount_ = 0;
    }

private:
    std::vector<std::unique_ptr<ButtonControl>> keys_;
    std::unordered_map<std::string, ButtonControl*> byName_;
    std::unique_ptr<ButtonControl> unknown_;  // never pressed, answers for unknown names
    int pressedCount_ = 0;
};

}  // namespace hexmoor::platform
