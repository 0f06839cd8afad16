/*
 * Both constructors feed the same shared future: finished samples fill it at once, while a
 * generator leaves it invalid until LoadAudioData launches the work. An invalid future therefore
 * means that nobody has asked for the samples yet.
 */
#include "platform/audio/AudioClip.h"

#include <chrono>

namespace hexmoor::platform {

AudioClip::AudioClip(std::string name, int frequency, Samples samples) : name_(std::move(name)), frequency_(frequency) {
    std::promise<std::shared_ptr<const Samples>> ready;
    ready.set_value(std::make_shared<const Samples>(std::move(samples)));
    pending_ = ready.get_future().share();
}

AudioClip::AudioClip(std::string name, int frequency, Generator generator)
    : name_(std::move(name)), frequency_(frequency), generator_(std::move(generator)) {}

// A clip still being made is waited for: its generator may read what the clip's owner keeps.
AudioClip::~AudioClip() {
    if (pending_.valid()) pending_.wait();
}

AudioClip::Pending AudioClip::LoadAudioData() {
    std::lock_guard lock(mutex_);
    if (!pending_.valid()) {
        // The clip gives up its generator here, since the future is valid from now on and this
        // branch cannot run again.
        Generator make = std::move(generator_);
        pending_ = std::async(std::launch::async, [make] {
                       return std::make_shared<const Samples>(make ? make() : Samples{});
                   }).share();
    }
    return pending_;
}

bool AudioClip::loaded() const {
    std::lock_guard lock(mutex_);
    return pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool AudioClip::requested() const {
    std::lock_guard lock(mutex_);
    return pending_.valid();
}

// LoadAudioData releases the lock before the wait begins, so loaded() and requested() stay
// responsive on other threads.
std::shared_ptr<const AudioClip::Samples> AudioClip::samples() { return LoadAudioData().get(); }

}  // namespace hexmoor::platform
