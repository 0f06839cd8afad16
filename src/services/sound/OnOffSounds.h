#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class AudioMixer;
class Image;
class Text;
class Toggle;
}  // namespace hexmoor::platform

namespace hexmoor::services {

// The music or effects switch of the settings page: sets its mixer parameters to 0 dB or -80 dB and
// keeps the choice under "Volume" + the name of its object.
class OnOffSounds : public platform::Component {
public:
    platform::Ref<platform::AudioMixer> audioMixer;
    std::vector<std::string> exposetName;
    platform::Ref<platform::Image> onButton, offButton;
    platform::Ref<platform::Text> onText, offText;
    // The switch on the same object, found when it first runs.
    platform::Ref<platform::Toggle> toggle;

    void Start() override;
    void OnDestroy() override;
    // The switch's value-changed handler.
    void VolumeChange(bool isOn);

private:
    std::string Key() const;
    void SetParameters(float decibels);
    void SetSwitch(bool isOn);
};

}  // namespace hexmoor::services
