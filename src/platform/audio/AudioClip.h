#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hexmoor::platform {

// A sound as mono PCM samples (floats in -1..1) at its own sample rate. A clip may be given a
// generator instead of samples: the samples are then made on the first LoadAudioData (or the first
// play), so that building the clip list costs nothing until a sound is needed.
class AudioClip {
public:
    using Samples = std::vector<float>;
    using Generator = std::function<Samples()>;

    AudioClip(std::string name, int frequency, Samples samples);
    AudioClip(std::string name, int frequency, Generator generator);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    // Makes the samples if the clip has a generator and has not made them yet.
    void LoadAudioData();
    bool loaded() const { return samples_ != nullptr; }
    // The samples, made first if needed; shared so that a voice keeps them while it plays.
    std::shared_ptr<const Samples> samples();
    size_t sampleCount();
    float length();

private:
    std::string name_;
    int frequency_;
    Generator generator_;
    std::shared_ptr<const Samples> samples_;
};

}  // namespace hexmoor::platform
