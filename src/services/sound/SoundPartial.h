#pragma once

namespace hexmoor::services {

// One sine component of an instrument's voice: a multiple of the note's frequency, its loudness,
// and how fast it dies away (amplitude falls by e every `decay` seconds; 0 holds it).
struct SoundPartial {
    float ratio = 1.0f;
    float gain = 1.0f;
    float decay = 0.0f;
};

}  // namespace hexmoor::services
