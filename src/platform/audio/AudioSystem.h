#pragma once
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace hexmoor::platform {

// The voices that sound at this moment and their mix. Players (AudioSource) start and stop voices
// from the main thread; the output device's thread pulls the mix with Render. Without a device
// nothing pulls, so the game runs silently while every player keeps its state.
class AudioSystem {
public:
    // The mixing thread's view of one voice.
    struct VoiceStart {
        // The clip's samples, perhaps still being made (the voice waits, silent); none: the voice
        // keeps its place (a player's music while nothing is heard) but never sounds.
        AudioClip::Pending samples;
        int frequency = 48000;
        bool loop = false;
        float pitch = 1.0f;
        float volume = 1.0f;       // the player's volume
        float volumeScale = 1.0f;  // of a one-shot
        uint32_t groupId = 0;      // 0: not routed to a mixer group
    };
    // More voices than this steal the oldest one-shot.
    static constexpr size_t kMaxVoices = 32;
    static constexpr size_t kRecentOneShots = 8;

    static AudioSystem& Get();

    // Main thread.
    // Replaces the main voice of a player (its looping music or its clip).
    void PlayMain(uint64_t source, const VoiceStart& voice);
    void PlayOneShot(uint64_t source, const VoiceStart& voice, const std::string& clipName);
    // Stops every voice of the player, one-shots included (each fades out within one buffer, so a
    // stop never clicks).
    void Stop(uint64_t source);
    void SetSourceVolume(uint64_t source, float volume);
    bool IsPlaying(uint64_t source) const;
    void SetGroupGain(uint32_t groupId, float gain);
    void RemoveGroup(uint32_t groupId);
    // Stops every voice and forgets the recent one-shots (a fresh process, for tests).
    void Reset();

    // The names of the last one-shots started, oldest first.
    std::vector<std::string> recentOneShots() const;
    size_t voiceCount() const;

    // Where the mix goes: "silent (<why>)" or the device. Silence is reported to the log once: as a
    // warning when a sound card was wanted, as information when the run was meant to be silent.
    // Any thread.
    void SetOutput(bool audible, const std::string& description, bool silenceExpected = false);
    // A sound card is being opened: until SetOutput says how that went, the run counts as audible,
    // so clips are made and voices started meanwhile sound once the card pulls the mix.
    void ExpectOutput(const std::string& description);
    // Makes the clips' samples in the background once the output is known to be heard: now when it
    // is, when the card opening opens, never when the run is silent.
    void PrepareOnceAudible(std::vector<std::shared_ptr<AudioClip>> clips);
    bool audible() const { return audible_; }
    std::string outputDescription() const;

    // Mixing thread (or a test): adds nothing, writes `frames` stereo frames at `sampleRate`,
    // interleaved, every sample inside -1..1.
    void Render(float* stereo, int frames, int sampleRate);

private:
    struct Voice {
        uint64_t source = 0;
        bool main = false;
        VoiceStart start;
        std::shared_ptr<const std::vector<float>> samples;  // once made
        double position = 0.0;  // in source samples
        float gain = -1.0f;     // the gain reached at the end of the last buffer; <0: not started
        bool waited = false;    // its samples came late: it starts mid-sound, so it fades in
        bool stopping = false;  // stopped or replaced: it fades out over one buffer, then goes
    };
    AudioSystem() = default;
    float GroupGain(uint32_t groupId) const;
    void AddVoice(Voice voice);
    static bool Ready(Voice& voice);
    static void StopVoice(Voice& voice);
    static bool Finished(const Voice& voice);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    std::unordered_map<uint32_t, float> groupGains_;
    std::deque<std::string> recent_;
    std::atomic<bool> audible_ = false;
    bool silenceReported_ = false;
    bool outputPending_ = false;
    std::vector<std::shared_ptr<AudioClip>> toPrepare_;
    std::string output_ = "silent (no audio device opened)";
};

}  // namespace hexmoor::platform
