#pragma once
#include <vector>

#include "services/sound/SoundNoise.h"
#include "services/sound/SoundPartial.h"

namespace hexmoor::services {

// How a note sounds: sine partials and noise, faded in over `attack` and out over `release` seconds
// after the note's length. `detune` (cents) doubles every partial slightly sharp and flat for a
// softer, wider tone; `drop` bends the pitch down by that many semitones over the first 50 ms, as a
// struck piece of wood does.
struct SoundInstrument {
    std::vector<SoundPartial> partials;
    SoundNoise noise;
    float attack = 0.002f;
    float release = 0.05f;
    float detune = 0.0f;
    float drop = 0.0f;
};

}  // namespace hexmoor::services
