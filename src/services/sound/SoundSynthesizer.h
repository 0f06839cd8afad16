#pragma once
#include <vector>

#include "services/sound/SoundClipDefinition.h"

namespace hexmoor::services {

// Turns a sound definition into mono samples: no audio files ship with the game.
class SoundSynthesizer {
public:
    static constexpr int kSampleRate = 48000;

    static std::vector<float> Render(const SoundClipDefinition& definition, int sampleRate = kSampleRate);
};

}  // namespace hexmoor::services
