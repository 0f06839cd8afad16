#include "services/sound/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace hexmoor::services {

namespace {

constexpr double kTwoPi = 6.283185307179586;

float Envelope(const SoundEnvelope& e, double t, double length) {
    double level = e.sustain;
    if (t < e.attack) level = t / std::max(1e-6, static_cast<double>(e.attack));
    else if (t < e.attack + e.decay) level = 1.0 - (1.0 - e.sustain) * (t - e.attack) / std::max(1e-6, static_cast<double>(e.decay));
    const double untilEnd = length - t;
    if (untilEnd < e.release) level *= std::max(0.0, untilEnd / std::max(1e-6, static_cast<double>(e.release)));
    return static_cast<float>(level);
}

float Wave(SoundClipDefinition::Waveform w, double phase, uint32_t& noise) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case SoundClipDefinition::Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case SoundClipDefinition::Waveform::Square: return p < 0.5 ? 0.6f : -0.6f;
        case SoundClipDefinition::Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case SoundClipDefinition::Waveform::Sawtooth: return static_cast<float>(0.6 * (2.0 * p - 1.0));
        case SoundClipDefinition::Waveform::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return 0.0f;
}

}  // namespace

std::vector<float> SoundSynthesizer::Render(const SoundClipDefinition& d, int sampleRate) {
    const size_t count = static_cast<size_t>(std::max(0.0, static_cast<double>(d.duration)) * sampleRate);
    std::vector<float> out(count, 0.0f);
    if (d.frequencies.empty() || count == 0) return out;
    const size_t notes = d.frequencies.size();
    const double length = static_cast<double>(count) / sampleRate;
    double phase = 0.0;
    uint32_t noise = 0x9E3779B9u;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double progress = t / length;
        double hz = 0.0;
        float level = 0.0f;
        if (d.glide) {
            const double at = progress * static_cast<double>(notes - 1);
            const size_t a = std::min(static_cast<size_t>(at), notes - 1), b = std::min(a + 1, notes - 1);
            hz = d.frequencies[a] + (d.frequencies[b] - d.frequencies[a]) * (at - static_cast<double>(a));
            level = Envelope(d.envelope, t, length);
        } else {
            const double noteLength = length / static_cast<double>(notes);
            const size_t n = std::min(static_cast<size_t>(t / noteLength), notes - 1);
            hz = d.frequencies[n];
            level = hz > 0.0 ? Envelope(d.envelope, t - noteLength * static_cast<double>(n), noteLength) : 0.0f;
        }
        phase += hz / sampleRate;
        out[i] = d.volume * level * Wave(d.waveform, phase, noise);
    }
    return out;
}

}  // namespace hexmoor::services
