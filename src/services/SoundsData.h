#pragma once
#include <memory>
#include <string>

#include "services/AudioMixerGroupType.h"
#include "services/SoundClipDefinition.h"

namespace hexmoor::services {

// One named clip of the clip list.
struct SoundsData {
    std::string key;
    AudioMixerGroupType audioMixerGroupType = AudioMixerGroupType::SFX;
    // The sound; none plays nothing.
    std::shared_ptr<const SoundClipDefinition> audioClip;
    // Name of the mixer group the player is routed to while playing this clip.
    std::string audioMixerGroup;
};

}  // namespace hexmoor::services
