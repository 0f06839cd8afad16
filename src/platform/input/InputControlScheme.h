#pragma once
#include <string>
#include <vector>

namespace hexmoor::platform {

// A named set of device requirements with the binding group it selects.
struct InputControlScheme {
    struct DeviceRequirement {
        std::string devicePath;  // "<Touchscreen>"
        bool isOptional = false;
        bool isOR = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<DeviceRequirement> devices;
};

}  // namespace hexmoor::platform
