#pragma once

namespace hexmoor::services {

// Loudness over the life of a note: rises over `attack` seconds, falls to `sustain` (0..1) over
// `decay`, holds, and fades out over the last `release` seconds.
struct SoundEnvelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};

}  // namespace hexmoor::services
