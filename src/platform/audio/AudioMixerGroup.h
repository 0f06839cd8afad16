#pragma once
#include <cstdint>
#include <string>

namespace hexmoor::platform {

// One group of a mixer: the players routed to it are scaled by the group's volume parameter.
struct AudioMixerGroup {
    uint32_t id = 0;  // unique in the process; the mixing thread knows the group by it
    std::string name;
    // The exposed parameter (in dB) that sets the group's volume; empty: always 0 dB.
    std::string volumeParameter;
};

}  // namespace hexmoor::platform
