#pragma once
#include <memory>
#include <string>

#include "services/sound/AudioMixerGroupType.h"

namespace hexmoor::platform {
class AudioClip;
struct AudioMixerGroup;
}  // namespace hexmoor::platform

namespace hexmoor::services {

// One named clip of the clip list.
struct SoundsData {
    std::string key;
    AudioMixerGroupType audioMixerGroupType = AudioMixerGroupType::SFX;
    // The sound; none plays nothing.
    std::shared_ptr<platform::AudioClip> audioClip;
    // The mixer group the player is routed to while playing this clip (owned by the content's mixer).
    platform::AudioMixerGroup* audioMixerGroup = nullptr;
};

}  // namespace hexmoor::services
