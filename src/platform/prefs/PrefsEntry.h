#pragma once
#include <cstdint>
#include <string>

namespace hexmoor::platform {

// The two kinds of value the preferences store keeps.
enum class PrefsKind { Int, Text };

// One stored key and its value, as listed for the state dump.
struct PrefsEntry {
    std::string key;
    PrefsKind kind = PrefsKind::Int;
    int32_t intValue = 0;
    std::string textValue;
};

}  // namespace hexmoor::platform
