#pragma once
#include <vector>

#include "services/sound/SoundClipDefinition.h"

namespace hexmoor::services {

// Turns a sound definition into mono samples, scaled to the definition's peak level.
class SoundSynthesizer {
public:
    static constexpr int kSampleRate = 48000;

    static std::vector<float> Render(const SoundClipDefinition& definition, int sampleRate = kSampleRate);

private:
    // Adds one note into `out` from sample `at` (wrapping round for a loop).
    static void AddNote(std::vector<float>& out, bool loop, size_t at, const SoundInstrument& instrument,
                        const SoundNote& note, float heldSeconds, float gain, int sampleRate, uint32_t& noiseState);
    static void AddReverb(std::vector<float>& out, bool loop, const SoundReverb& reverb, int sampleRate);
};

}  // namespace hexmoor::services
