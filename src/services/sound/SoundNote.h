#pragma once

namespace hexmoor::services {

// One note of a track: when it starts and how long it is held (in beats), its pitch and loudness.
struct SoundNote {
    float start = 0.0f;
    float length = 1.0f;
    float frequency = 440.0f;
    float velocity = 1.0f;
};

}  // namespace hexmoor::services
