/*
 * Keeps volumes in decibels by parameter name and pushes the linear gain to AudioSystem when a
 * group is added or its parameter changes. Groups refer to a parameter by name, so several can
 * share one and move together. The destructor takes the gains out of AudioSystem again.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

namespace hexmoor::platform {

namespace {
// Starts at 1 because AudioSystem reads group id 0 as unrouted.
uint32_t g_nextGroupId = 1;
}

AudioMixer::~AudioMixer() {
    for (const auto& group : groups_) AudioSystem::Get().RemoveGroup(group->id);
}

AudioMixerGroup* AudioMixer::AddGroup(const std::string& groupName, const std::string& volumeParameter) {
    auto group = std::make_unique<AudioMixerGroup>();
    group->id = g_nextGroupId++;
    group->name = groupName;
    group->volumeParameter = volumeParameter;
    // emplace leaves an existing parameter alone, so a second group on it takes over the current
    // level instead of resetting it to 0 dB.
    if (!volumeParameter.empty()) parameters_.emplace(volumeParameter, 0.0f);
    PushGain(*group);
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

AudioMixerGroup* AudioMixer::FindGroup(const std::string& groupName) const {
    for (const auto& group : groups_)
        if (group->name == groupName) return group.get();
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second = std::clamp(decibels, kSilenceDecibels, kMaxDecibels);
    for (const auto& group : groups_)
        if (group->volumeParameter == parameter) PushGain(*group);
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    decibels = it->second;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The formula alone would still give 0.0001 at -80 dB, so the floor is turned into true
    // silence. Above it, -20 dB gives 0.1 and 20 dB gives 10.
    if (decibels <= kSilenceDecibels) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

void AudioMixer::PushGain(const AudioMixerGroup& group) const {
    float decibels = 0.0f;
    if (!group.volumeParameter.empty()) GetFloat(group.volumeParameter, decibels);
    AudioSystem::Get().SetGroupGain(group.id, DecibelsToGain(decibels));
}

}  // namespace hexmoor::platform
