#pragma once
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace hexmoor::platform {

// A sound as mono PCM samples (floats in -1..1) at its own sample rate. A clip may be given a
// generator instead of samples: they are then made in the background once something asks for them
// (LoadAudioData), so that a clip list costs nothing until it is heard and a long music loop never
// holds up a frame.
class AudioClip {
public:
    using Samples = std::vector<float>;
    using Generator = std::function<Samples()>;
    using Pending = std::shared_future<std::shared_ptr<const Samples>>;

    AudioClip(std::string name, int frequency, Samples samples);
    AudioClip(std::string name, int frequency, Generator generator);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    // Starts making the samples (once) and returns a handle to them for a voice to wait on.
    Pending LoadAudioData();
    bool loaded() const;
    // Whether LoadAudioData was asked for (the samples may still be being made).
    bool requested() const;
    // The samples, made first if needed (waits).
    std::shared_ptr<const Samples> samples();
    size_t sampleCount() { return samples()->size(); }

private:
    std::string name_;
    int frequency_;
    mutable std::mutex mutex_;
    Generator generator_;
    Pending pending_;
};

}  // namespace hexmoor::platform
