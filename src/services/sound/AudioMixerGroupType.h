#pragma once
#include <cstdint>

namespace hexmoor::services {

enum class AudioMixerGroupType : int32_t {
    BACKGROUND = 0,  // music
    SFX = 1,         // effects
};

}  // namespace hexmoor::services
