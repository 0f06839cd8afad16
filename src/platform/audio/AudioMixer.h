#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/core/Asset.h"

namespace hexmoor::platform {

// A mixer asset: named groups whose volumes are exposed parameters in decibels. A parameter at
// kSilenceDecibels or below mutes its groups completely.
class AudioMixer : public Asset {
public:
    static constexpr float kSilenceDecibels = -80.0f;
    static constexpr float kMaxDecibels = 20.0f;

    ~AudioMixer() override;

    // Adds a group whose volume is the parameter `volumeParameter` (exposed at 0 dB when new).
    AudioMixerGroup* AddGroup(const std::string& groupName, const std::string& volumeParameter);
    AudioMixerGroup* FindGroup(const std::string& groupName) const;

    // Sets an exposed parameter (clamped to kSilenceDecibels..kMaxDecibels); false when no
    // parameter has that name.
    bool SetFloat(const std::string& parameter, float decibels);
    bool GetFloat(const std::string& parameter, float& decibels) const;
    const std::map<std::string, float>& exposedParameters() const { return parameters_; }

    static float DecibelsToGain(float decibels);

private:
    void PushGain(const AudioMixerGroup& group) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, float> parameters_;
};

}  // namespace hexmoor::platform
