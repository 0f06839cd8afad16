#pragma once
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace hexmoor::platform {
class AudioSource;
}

namespace hexmoor::services {

class AudioData;

// Plays clips of the clip list by name on the player of its object: music loops and fades in,
// effects play once over whatever sounds.
class AudioManager : public platform::Component {
public:
    static constexpr float MUSIC_FADE_IN_SECONDS = 0.4f;
    static constexpr float VOLUME_OFF_SECONDS = 0.5f;

    platform::Ref<AudioData> audioData;
    // The player on the same object, found when the manager first runs (or first plays).
    platform::Ref<platform::AudioSource> audioSource;

    void Start() override;

    // A key that names no entry, or an entry without clip, plays nothing.
    void PlayAudio(std::string_view key);
    // Fades the player to `volume` over VOLUME_OFF_SECONDS; the music goes on at that volume.
    void VolumeOff(float volume);

private:
    platform::AudioSource* Source();
    void FadeTo(float volume, float seconds);

    platform::Tween fade_;
};

}  // namespace hexmoor::services
