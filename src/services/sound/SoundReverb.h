#pragma once

namespace hexmoor::services {

// The room a sound is played in: `mix` of reverberation (0 dry), `room` size and `damp`ing of its
// highs (0..1), and the seconds of tail a one-shot keeps after its last note.
struct SoundReverb {
    float mix = 0.0f;
    float room = 0.5f;
    float damp = 0.5f;
    float tail = 0.8f;
};

}  // namespace hexmoor::services
