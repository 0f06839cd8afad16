#pragma once
#include <vector>

#include "services/sound/SoundReverb.h"
#include "services/sound/SoundTrack.h"

namespace hexmoor::services {

// A sound described by instruments and notes, synthesized when it is first needed: no audio files
// ship with the game. Times are in beats of `tempo` (60: beats are seconds). A looping sound's
// notes that ring past its end sound again at its start, so the loop has no seam.
struct SoundClipDefinition {
    float tempo = 60.0f;
    float duration = 1.0f;  // beats
    bool loop = false;
    // The clip is scaled so that its loudest sample reaches this level (dB below full scale).
    float peakDecibels = -6.0f;
    SoundReverb reverb;
    std::vector<SoundTrack> tracks;

    float SecondsPerBeat() const { return 60.0f / tempo; }
};

}  // namespace hexmoor::services
