#pragma once

namespace hexmoor::services {

// Band-passed noise in a note: the band's centre slides from `from` to `to` Hz over the note (a
// whoosh), `q` sets how narrow it is, and with `decay` > 0 it dies away like a knock's rasp.
struct SoundNoise {
    float level = 0.0f;
    float from = 1000.0f;
    float to = 1000.0f;
    float q = 1.0f;
    float decay = 0.0f;
};

}  // namespace hexmoor::services
