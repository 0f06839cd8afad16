/*
 * Makes a reverberated signal one sample at a time. The input feeds the combs side by side, and
 * their summed output passes through the all-passes in turn. Buffers and positions persist between
 * calls, so samples must arrive in order.
 */
#include "services/sound/Reverberator.h"

#include <algorithm>

namespace hexmoor::services {

namespace {
// Delay lengths in samples at 44.1 kHz, mutually prime so the echoes do not pile up.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPasses[] = {556, 441, 341, 225};
constexpr float kAllPassFeedback = 0.5f;
constexpr float kInputGain = 0.015f;
}  // namespace

Reverberator::Reverberator(int sampleRate, float room, float damp)
    : feedback_(0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f)), damp_(0.4f * std::clamp(damp, 0.0f, 1.0f)) {
    // Lengths scale with the rate to keep the echo times: at 22050 Hz the 1116-sample comb becomes
    // 558. At least one sample is kept, so the wrap never divides by zero.
    const float scale = static_cast<float>(sampleRate) / 44100.0f;
    for (int length : kCombs)
        combs_.push_back({std::vector<float>(static_cast<size_t>(std::max(1.0f, length * scale)), 0.0f)});
    for (int length : kAllPasses)
        allPasses_.push_back({std::vector<float>(static_cast<size_t>(std::max(1.0f, length * scale)), 0.0f)});
}

float Reverberator::Process(float input) {
    float out = 0.0f;
    const float in = input * kInputGain;
    for (Comb& c : combs_) {
        const float delayed = c.buffer[c.at];
        // A low-pass inside the loop: a larger `damp_` makes the highs fade faster with each echo.
        c.store = delayed * (1.0f - damp_) + c.store * damp_;
        c.buffer[c.at] = in + c.store * feedback_;
        c.at = (c.at + 1) % c.buffer.size();
        out += delayed;
    }
    for (AllPass& a : allPasses_) {
        const float delayed = a.buffer[a.at];
        a.buffer[a.at] = out + delayed * kAllPassFeedback;
        a.at = (a.at + 1) % a.buffer.size();
        out = delayed - out;
    }
    return out;
}

}  // namespace hexmoor::services
