#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "services/sound/SoundEnvelope.h"

namespace hexmoor::services {

// A sound described by parameters and synthesized at start-up: no audio files ship with the game.
struct SoundClipDefinition {
    enum class Waveform { Sine, Square, Triangle, Sawtooth, Noise };

    Waveform waveform = Waveform::Sine;
    // The notes in order, in Hz; 0 is a rest. With `glide` the pitch slides from note to note over the
    // whole clip and the envelope shapes the clip once; otherwise the notes share the duration equally
    // and each is struck with the envelope.
    std::vector<float> frequencies;
    bool glide = false;
    // Length of the whole clip in seconds (one pass of a looping music phrase).
    float duration = 0.2f;
    SoundEnvelope envelope;
    // Peak amplitude, 0..1.
    float volume = 0.5f;

    static constexpr std::string_view WaveformName(Waveform w) {
        switch (w) {
            case Waveform::Sine: return "sine";
            case Waveform::Square: return "square";
            case Waveform::Triangle: return "triangle";
            case Waveform::Sawtooth: return "sawtooth";
            case Waveform::Noise: return "noise";
        }
        return "unknown";
    }
    static constexpr std::optional<Waveform> WaveformFromName(std::string_view name) {
        for (auto w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Sawtooth, Waveform::Noise})
            if (WaveformName(w) == name) return w;
        return std::nullopt;
    }
};

}  // namespace hexmoor::services
