/*
 * Renders a sound definition into mono samples. Render sizes the buffer, AddNote mixes each note
 * into it, AddReverb adds the room, and the result is then scaled to the wanted peak. A loop wraps
 * ringing notes back to its start, while a one-shot gets room for a tail and a short fade at its
 * end. The noise state is handed from note to note, so note order affects the noise.
 */
#include "services/sound/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "services/sound/Reverberator.h"

namespace hexmoor::services {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr float kDropSeconds = 0.05f;
// Partials that have died below this are no longer computed.
constexpr float kInaudible = 1e-4f;

// A sine made by turning a unit vector a little each sample: no sin() per sample, and the frequency
// may change from sample to sample.
struct Oscillator {
    double x = 1.0, y = 0.0;
    double c = 1.0, s = 0.0;  // the turn per sample
    // Changes only the turn, not the current position, so the wave stays continuous when the pitch
    // moves.
    void Tune(double hz, int sampleRate) {
        const double w = kTwoPi * hz / sampleRate;
        c = std::cos(w);
        s = std::sin(w);
    }
    float Next() {
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        return static_cast<float>(y);
    }
    // Rounding slowly changes the vector's length, and with it the loudness; this brings it back
    // to 1.
    void Renormalize() {
        const double r = std::sqrt(x * x + y * y);
        x /= r;
        y /= r;
    }
};

// A state-variable band-pass filter whose centre may move every sample.
struct BandPass {
    float low = 0.0f, band = 0.0f;
    float Next(float in, float hz, float q, int sampleRate) {
        // The centre is capped at a fifth of the sample rate, 8820 Hz at 44100, which keeps `f`
        // below about 1.18. A `q` under 0.3 counts as 0.3, so zero cannot divide.
        const float f = 2.0f * std::sin(static_cast<float>(3.141592653589793 * std::min(hz, sampleRate * 0.2f) / sampleRate));
        const float damping = 1.0f / std::max(q, 0.3f);
        low += f * band;
        const float high = in - low - damping * band;
        band += f * high;
        return band;
    }
};

// A xorshift generator giving values from -1 to 1. The state must not be zero, since zero would
// repeat forever.
float White(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// Rises over `attack` and falls over `release` after `held` seconds, both along a half cosine.
float Envelope(float t, float attack, float held, float release) {
    float level = 1.0f;
    if (attack > 0.0f && t < attack) level = 0.5f - 0.5f * std::cos(static_cast<float>(3.141592653589793) * t / attack);
    if (t > held) {
        if (release <= 0.0f) return 0.0f;
        const float r = std::min(1.0f, (t - held) / release);
        // The fall multiplies the rise instead of replacing it, so a note released during its
        // attack does not jump in level.
        level *= 0.5f + 0.5f * std::cos(static_cast<float>(3.141592653589793) * r);
    }
    return level;
}

}  // namespace

void SoundSynthesizer::AddNote(std::vector<float>& out, bool loop, size_t at, const SoundInstrument& instrument,
                               const SoundNote& note, float heldSeconds, float gain, int sampleRate,
                               uint32_t& noiseState) {
    if (out.empty() || note.frequency <= 0.0f) return;
    // A note ends after its release or when every part of it has died away, whichever is first.
    float ringSeconds = heldSeconds + instrument.release;
    // Stays true only if the instrument has something to sound and each part of it decays; one
    // held partial or held noise keeps the full length.
    bool allDecay = !instrument.partials.empty() || instrument.noise.level > 0.0f;
    float longestDecay = 0.0f;
    for (const SoundPartial& p : instrument.partials) {
        if (p.decay <= 0.0f) allDecay = false;
        longestDecay = std::max(longestDecay, p.decay);
    }
    if (instrument.noise.level > 0.0f) {
        if (instrument.noise.decay <= 0.0f) allDecay = false;
        longestDecay = std::max(longestDecay, instrument.noise.decay);
    }
    // A note held 2 s with a longest decay of 0.1 s is computed for only 0.95 s.
    if (allDecay) ringSeconds = std::min(ringSeconds, longestDecay * 9.5f);  // e^-9.5: below -80 dB
    const size_t count = static_cast<size_t>(ringSeconds * sampleRate);
    if (!loop && at >= out.size()) return;

    const size_t voices = instrument.detune > 0.0f ? 2 : 1;
    // Ten cents give a factor of about 1.0058, so a 440 Hz partial sounds at about 442.5 and 437.5
    // Hz. Each voice gets half the gain.
    const double spread = std::pow(2.0, instrument.detune / 1200.0);
    std::vector<Oscillator> oscillators(instrument.partials.size() * voices);
    std::vector<float> decayStep(instrument.partials.size()), level(instrument.partials.size());
    for (size_t p = 0; p < instrument.partials.size(); ++p) {
        const SoundPartial& partial = instrument.partials[p];
        // Multiplying by this once per sample brings the level down by e after `decay` seconds.
        decayStep[p] = partial.decay > 0.0f ? std::exp(-1.0f / (partial.decay * sampleRate)) : 1.0f;
        level[p] = partial.gain / static_cast<float>(voices);
        // Start each partial at its own phase, so struck chords do not begin with one spike.
        for (size_t v = 0; v < voices; ++v) {
            const double phase = kTwoPi * 0.137 * static_cast<double>(p * voices + v + 1);
            oscillators[p * voices + v] = {std::cos(phase), std::sin(phase), 1.0, 0.0};
        }
    }
    const SoundNoise& noise = instrument.noise;
    BandPass band;
    float noiseLevel = noise.level;
    const float noiseStep = noise.decay > 0.0f ? std::exp(-1.0f / (noise.decay * sampleRate)) : 1.0f;
    const float amplitude = gain * note.velocity;
    // With no drop this is 0, so the loop's first sample does the tuning. A drop of 12 on a 440 Hz
    // note starts at 880 Hz, passes 622 Hz at 25 ms and settles at 440 Hz at 50 ms.
    const size_t dropSamples = instrument.drop > 0.0f ? static_cast<size_t>(kDropSeconds * sampleRate) : 0;
    auto tune = [&](double hz) {
        for (size_t p = 0; p < instrument.partials.size(); ++p) {
            const double partialHz = hz * instrument.partials[p].ratio;
            for (size_t v = 0; v < voices; ++v)
                oscillators[p * voices + v].Tune(voices == 1 ? partialHz : (v == 0 ? partialHz * spread : partialHz / spread),
                                                 sampleRate);
        }
    };

    for (size_t i = 0; i < count; ++i) {
        // In a loop of 1000 samples, a note at 900 writes its sample 150 to index 50; a note
        // longer than the loop wraps repeatedly and adds to itself.
        const size_t index = loop ? (at + i) % out.size() : at + i;
        if (index >= out.size()) break;
        const float t = static_cast<float>(i) / static_cast<float>(sampleRate);
        const float envelope = Envelope(t, instrument.attack, heldSeconds, instrument.release);
        // The pitch bends only at the very start; after that the oscillators keep their turn.
        if (i < dropSamples) tune(note.frequency * std::pow(2.0, instrument.drop * (1.0 - t / kDropSeconds) / 12.0));
        else if (i == dropSamples) tune(note.frequency);
        float sample = 0.0f;
        for (size_t p = 0; p < instrument.partials.size(); ++p) {
            // Partials near half the sample rate would fold back as false tones, so those from
            // 0.45 of it up, 19845 Hz at 44100, are left out.
            if (level[p] < kInaudible || note.frequency * instrument.partials[p].ratio >= sampleRate * 0.45f) continue;
            for (size_t v = 0; v < voices; ++v) sample += level[p] * oscillators[p * voices + v].Next();
            level[p] *= decayStep[p];
        }
        if (noise.level > 0.0f) {
            const float progress = heldSeconds > 0.0f ? std::min(1.0f, t / heldSeconds) : 1.0f;
            // The slide is even in pitch, not in Hz: from 500 to 2000 Hz it is at 1000 Hz halfway.
            // `from` is a divisor and must not be zero.
            const float centre = noise.from * std::pow(noise.to / noise.from, progress);
            sample += noiseLevel * band.Next(White(noiseState), centre, noise.q, sampleRate);
            noiseLevel *= noiseStep;
        }
        out[index] += amplitude * envelope * sample;
        if ((i & 1023) == 1023)
            for (Oscillator& o : oscillators) o.Renormalize();
    }
}

void SoundSynthesizer::AddReverb(std::vector<float>& out, bool loop, const SoundReverb& reverb, int sampleRate) {
    if (reverb.mix <= 0.0f || out.empty()) return;
    Reverberator room(sampleRate, reverb.room, reverb.damp);
    // A loop is fed through twice and the second pass kept, so the tail of its end rings into its start.
    if (loop)
        for (float s : out) room.Process(s);
    // A mix of 0.25 keeps three quarters of the dry signal and adds a quarter of the room's.
    const float wet = std::clamp(reverb.mix, 0.0f, 1.0f);
    for (float& s : out) s = s * (1.0f - wet) + room.Process(s) * wet;
}

std::vector<float> SoundSynthesizer::Render(const SoundClipDefinition& d, int sampleRate) {
    const float beat = d.SecondsPerBeat();
    float seconds = d.duration * beat;
    // The tail is in seconds, not beats: 4 beats at tempo 120 with a tail of 0.8 make 2.8 s. A
    // loop gets none, as that would shift its repeat.
    if (!d.loop && d.reverb.mix > 0.0f) seconds += d.reverb.tail;
    std::vector<float> out(static_cast<size_t>(std::max(0.0f, seconds) * sampleRate), 0.0f);
    if (out.empty()) return out;
    // The fixed start makes the same definition render the same noise each time.
    uint32_t noiseState = 0x2545F491u;
    for (const SoundTrack& track : d.tracks) {
        if (!track.instrument) continue;
        for (const SoundNote& note : track.notes) {
            // A start before zero is moved to zero; in a loop, a start past the end wraps round.
            const size_t at = static_cast<size_t>(std::max(0.0f, note.start * beat) * sampleRate);
            AddNote(out, d.loop, d.loop ? at % out.size() : at, *track.instrument, note, note.length * beat, track.gain,
                    sampleRate, noiseState);
        }
    }
    // Runs before the fade and the peak search, so the tail is faded too and the measured peak
    // includes the room.
    AddReverb(out, d.loop, d.reverb, sampleRate);
    // A one-shot ends in silence, never on a cut.
    if (!d.loop) {
        const size_t fade = std::min(out.size(), static_cast<size_t>(0.005f * sampleRate));
        // Counts back from the end: the last sample is multiplied by 0, and at 44100 Hz the fade
        // covers 220 samples.
        for (size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // A silent clip stays silent and avoids a division by zero. Otherwise, a peak of 2.0 with -6
    // dB wanted gives a scale of about 0.25.
    if (peak > 0.0f) {
        const float scale = std::pow(10.0f, d.peakDecibels / 20.0f) / peak;
        for (float& s : out) s *= scale;
    }
    return out;
}

}  // namespace hexmoor::services
