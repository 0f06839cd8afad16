#include "platform/audio/AudioClip.h"

namespace hexmoor::platform {

AudioClip::AudioClip(std::string name, int frequency, Samples samples)
    : name_(std::move(name)), frequency_(frequency), samples_(std::make_shared<const Samples>(std::move(samples))) {}

AudioClip::AudioClip(std::string name, int frequency, Generator generator)
    : name_(std::move(name)), frequency_(frequency), generator_(std::move(generator)) {}

void AudioClip::LoadAudioData() {
    if (samples_) return;
    samples_ = std::make_shared<const Samples>(generator_ ? generator_() : Samples{});
    generator_ = nullptr;
}

std::shared_ptr<const AudioClip::Samples> AudioClip::samples() {
    LoadAudioData();
    return samples_;
}

size_t AudioClip::sampleCount() { return samples()->size(); }

float AudioClip::length() {
    return frequency_ > 0 ? static_cast<float>(sampleCount()) / static_cast<float>(frequency_) : 0.0f;
}

}  // namespace hexmoor::platform
