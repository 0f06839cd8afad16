#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace hexmoor::platform {

class AudioClip;
struct AudioMixerGroup;

// A player on a scene object: one main clip (optionally looping) and any number of overlapping
// one-shots, routed to a mixer group. Disabling or destroying the player silences it.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    // Owned by a mixer asset, which lives as long as the content; none plays unrouted at 0 dB.
    AudioMixerGroup* outputAudioMixerGroup = nullptr;
    bool loop = false;
    float pitch = 1.0f;

    float volume() const { return volume_; }
    // 0..1; applies at once to whatever the player is playing.
    void SetVolume(float volume);

    // Starts `clip` from its beginning, replacing the main clip playing.
    void Play();
    // Plays a clip once over whatever is playing.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();
    // Whether the main clip is playing (a looping one until stopped).
    bool isPlaying() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    float volume_ = 1.0f;
};

}  // namespace hexmoor::platform
