/*
 * Mixes the voices into one mono signal, limits it and writes it to both stereo channels. Play
 * calls append a voice; Render advances its position and gain buffer by buffer and erases it once
 * finished. Stopping only marks a voice for the next Render to fade out, so while nothing pulls
 * the mix, stopped voices stay listed until they are displaced or Reset clears them. One mutex
 * guards this state, because players and the mixing thread both touch it.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Log.h"

namespace hexmoor::platform {

namespace {

// Leaves normal levels untouched and bends only peaks above the knee, so a pile of effects on top
// of the music never clips.
float SoftLimit(float x) {
    constexpr float knee = 0.8f;
    const float magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    // tanh squeezes everything above the knee into the remaining 0.2: a peak of 1.0 becomes about
    // 0.952. The slope at the knee is 1, so the curve joins the straight part smoothly. The cap
    // below is needed because tanh rounds to 1 for large input.
    const float limited = knee + (1.0f - knee) * std::tanh((magnitude - knee) / (1.0f - knee));
    return std::copysign(std::min(limited, 0.999f), x);
}

}  // namespace

AudioSystem& AudioSystem::Get() {
    static AudioSystem system;
    return system;
}

void AudioSystem::AddVoice(Voice voice) {
    // A main voice may lack samples, which keeps IsPlaying true in a silent run; a one-shot
    // without them has no use and is refused.
    if (voice.start.frequency <= 0 || (!voice.main && !voice.start.samples.valid())) return;
    if (voices_.size() >= kMaxVoices) {
        // New voices go to the back, so the first match is the oldest. A voice already stopping is
        // given up first, then a one-shot, and a main voice only when nothing else is left.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.stopping; });
        if (oldest == voices_.end())
            oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.main; });
        voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
    }
    voices_.push_back(std::move(voice));
}

void AudioSystem::PlayMain(uint64_t source, const VoiceStart& start) {
    std::lock_guard lock(mutex_);
    // The old main voice is not erased but fades out while the new one starts. Losing its main
    // flag leaves the player with a single main voice.
    for (Voice& v : voices_)
        if (v.source == source && v.main) StopVoice(v);
    AddVoice(Voice{source, true, start, nullptr, 0.0, -1.0f, false, false});
}

void AudioSystem::PlayOneShot(uint64_t source, const VoiceStart& start, const std::string& clipName) {
    std::lock_guard lock(mutex_);
    AddVoice(Voice{source, false, start, nullptr, 0.0, -1.0f, false, false});
    // The name is recorded even when AddVoice refused the voice, so the list also works in silent
    // runs.
    recent_.push_back(clipName);
    while (recent_.size() > kRecentOneShots) recent_.pop_front();
}

void AudioSystem::Stop(uint64_t source) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == source) StopVoice(v);
}

void AudioSystem::StopVoice(Voice& v) {
    // IsPlaying turns false at once, although the voice may still sound for one more buffer.
    v.main = false;
    v.stopping = true;
}

void AudioSystem::SetSourceVolume(uint64_t source, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.source == source) v.start.volume = volume;
}

bool AudioSystem::IsPlaying(uint64_t source) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source && v.main; });
}

void AudioSystem::SetGroupGain(uint32_t groupId, float gain) {
    std::lock_guard lock(mutex_);
    groupGains_[groupId] = gain;
}

void AudioSystem::RemoveGroup(uint32_t groupId) {
    std::lock_guard lock(mutex_);
    // Voices still routed to this group fall back to a gain of 1 in GroupGain.
    groupGains_.erase(groupId);
}

void AudioSystem::Reset() {
    std::lock_guard lock(mutex_);
    voices_.clear();
    recent_.clear();
}

std::vector<std::string> AudioSystem::recentOneShots() const {
    std::lock_guard lock(mutex_);
    return {recent_.begin(), recent_.end()};
}

size_t AudioSystem::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioSystem::SetOutput(bool audible, const std::string& description, bool silenceExpected) {
    std::vector<std::shared_ptr<AudioClip>> prepare;
    {
        std::lock_guard lock(mutex_);
        audible_ = audible;
        outputPending_ = false;
        output_ = audible ? description : "silent (" + description + ")";
        // The waiting clips are taken out under the lock but started after it is released. If the
        // output turns out silent, they are dropped without being made.
        prepare.swap(toPrepare_);
        if (!audible) {
            if (silenceReported_) return;
            silenceReported_ = true;
        }
    }
    if (audible) {
        for (const auto& clip : prepare) clip->LoadAudioData();
        Log::Info("Audio: playing through " + description);
    }
    else Log::Write(silenceExpected ? LogLevel::Info : LogLevel::Warning, "Audio: " + description + "; the game runs silently");
}

void AudioSystem::ExpectOutput(const std::string& description) {
    std::lock_guard lock(mutex_);
    audible_ = true;
    outputPending_ = true;
    output_ = description;
}

void AudioSystem::PrepareOnceAudible(std::vector<std::shared_ptr<AudioClip>> clips) {
    {
        std::lock_guard lock(mutex_);
        if (!audible_) return;
        if (outputPending_) {
            toPrepare_.insert(toPrepare_.end(), clips.begin(), clips.end());
            return;
        }
    }
    for (const auto& clip : clips) clip->LoadAudioData();
}

std::string AudioSystem::outputDescription() const {
    std::lock_guard lock(mutex_);
    return output_;
}

bool AudioSystem::Ready(Voice& v) {
    // The zero timeout keeps the mixing thread from waiting on a clip still being made. An empty
    // clip is never ready, but Finished removes it unless it loops, since position 0 has already
    // reached length 0.
    if (!v.samples && v.start.samples.valid() &&
        v.start.samples.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        v.samples = v.start.samples.get();
    return v.samples && !v.samples->empty();
}

bool AudioSystem::Finished(const Voice& v) {
    if (v.stopping) return true;  // its fade-out was this buffer
    return v.samples && !v.start.loop && v.position >= static_cast<double>(v.samples->size());
}

float AudioSystem::GroupGain(uint32_t groupId) const {
    if (groupId == 0) return 1.0f;
    auto it = groupGains_.find(groupId);
    return it != groupGains_.end() ? it->second : 1.0f;
}

void AudioSystem::Render(float* stereo, int frames, int sampleRate) {
    // Clearing comes before the checks, so a bad sample rate yields silence, and the voices below
    // can simply add to the buffer.
    std::fill(stereo, stereo + 2 * static_cast<size_t>(std::max(frames, 0)), 0.0f);
    if (frames <= 0 || sampleRate <= 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        if (!Ready(v)) {
            v.waited = true;
            continue;
        }
        // A late voice ramps up from zero. One that was ready for its first buffer keeps the
        // negative mark and starts at its full target, so its attack is not softened.
        if (v.waited && v.gain < 0.0f) v.gain = 0.0f;
        const std::vector<float>& samples = *v.samples;
        const double length = static_cast<double>(samples.size());
        // Source samples per output frame: a 24000 Hz clip at pitch 1 on a 48000 Hz output
        // advances 0.5, so every second frame is interpolated halfway between two samples.
        const double step = static_cast<double>(v.start.frequency) * v.start.pitch / sampleRate;
        const float target = v.stopping ? 0.0f : v.start.volume * v.start.volumeScale * GroupGain(v.start.groupId);
        // Gain changes (fades, switches) glide over the buffer instead of jumping, which would click.
        const float from = v.gain < 0.0f ? target : v.gain;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.start.loop) break;
                // Keeps the fraction past the end so that the loop does not drift: with length
                // 100, position 100.5 becomes 0.5.
                v.position = std::fmod(v.position, length);
            }
            const size_t at = static_cast<size_t>(v.position);
            // The last sample blends into the first when looping and is held otherwise, so the
            // index never passes the end.
            const size_t next = at + 1 < samples.size() ? at + 1 : (v.start.loop ? 0 : at);
            const float t = static_cast<float>(v.position - static_cast<double>(at));
            const float sample = samples[at] + (samples[next] - samples[at]) * t;
            // Using i + 1 reaches the target on the last frame, where the next buffer takes over:
            // four frames from 0 to 1 give 0.25, 0.5, 0.75 and 1.
            const float gain = from + (target - from) * static_cast<float>(i + 1) / static_cast<float>(frames);
            // Only the left slot collects the sum; the final loop limits it and copies it to the
            // right.
            stereo[2 * i] += sample * gain;
            v.position += step;
        }
        v.gain = target;
    }
    // Must follow the mixing, since a stopping voice needs this buffer for its fade-out.
    std::erase_if(voices_, Finished);
    for (int i = 0; i < frames; ++i) {
        const float mono = SoftLimit(stereo[2 * i]);
        stereo[2 * i] = mono;
        stereo[2 * i + 1] = mono;
    }
}

}  // namespace hexmoor::platform
