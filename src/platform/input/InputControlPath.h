#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace hexmoor::platform {

class InputControl;
class InputDevice;

// Control paths: "<Layout>/control/child" (a device layout: Mouse, Keyboard, Touchscreen, Pointer),
// "/DeviceName/control", "*/control"; a part may end in '*' ("<Touchscreen>/touch*/press").
class InputControlPath {
public:
    // Every control of the devices that the path names, in device order. `error` is set for a
    // malformed path.
    static std::vector<InputControl*> Resolve(std::string_view path, const std::vector<InputDevice*>& devices,
                                              std::string* error = nullptr);
    static bool Matches(std::string_view pattern, std::string_view name);
};

}  // namespace hexmoor::platform
