#pragma once
#include <memory>
#include <vector>

#include "services/sound/SoundInstrument.h"
#include "services/sound/SoundNote.h"

namespace hexmoor::services {

// The notes one instrument plays in a sound, and how loud the instrument is in the mix.
struct SoundTrack {
    std::shared_ptr<const SoundInstrument> instrument;
    float gain = 1.0f;
    std::vector<SoundNote> notes;
};

}  // namespace hexmoor::services
