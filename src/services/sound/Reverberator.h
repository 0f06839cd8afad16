#pragma once
#include <vector>

namespace hexmoor::services {

// A small room: eight damped feedback combs in parallel and four all-passes in series (the
// Schroeder-Moorer design), tuned for the given sample rate. Mono in, wet signal out.
class Reverberator {
public:
    Reverberator(int sampleRate, float room, float damp);
    float Process(float input);

private:
    struct Comb {
        std::vector<float> buffer;
        size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        size_t at = 0;
    };
    std::vector<Comb> combs_;
    std::vector<AllPass> allPasses_;
    float feedback_;
    float damp_;
};

}  // namespace hexmoor::services
