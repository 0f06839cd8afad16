#pragma once
#include <string>

#include "board/Singleton.h"
#include "platform/core/Ref.h"
#include "services/sound/SoundMoments.h"

namespace hexmoor::platform {
class AudioMixer;
}

namespace hexmoor::services {

class AudioManager;

// The game's sound moments by name, the music of each scene, and the stored music and effects
// switches applied to the mixer. One for the process; it survives scene loads.
class SoundsAndMusicController : public board::Singleton<SoundsAndMusicController>, public SoundMoments {
public:
    static constexpr const char* BACKGROUND_VOLUME = "BackgroundVolume";
    static constexpr const char* SFX_VOLUME = "SFXVolume";
    static constexpr float ON_DECIBELS = 0.0f;
    static constexpr float OFF_DECIBELS = -80.0f;
    // The names the scenes give the settings page's music and effects switches.
    static constexpr const char* MUSIC_TOGGLE_NAME = "ToggleMusic";
    static constexpr const char* SOUND_TOGGLE_NAME = "ToggleSound";

    // The clip names of each moment (mainMenuMusic, ..., placeSound, ...) come with SoundMoments.
    platform::Ref<AudioManager> audioManagerSFX;
    platform::Ref<AudioManager> audioManagerBackground;
    platform::Ref<platform::AudioMixer> audioMixer;
    // Scene-object names of the music and effects switches; "Volume" + name are their stored keys.
    std::string toggleMusicObjectName, toggleSoundObjectName;

    // The controller when one exists; never makes one (a board in a test plays no sound).
    static SoundsAndMusicController* Current();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The music of the active scene and game style; none for other scenes (the music goes on).
    void BackgroundMusic();
    // Fades the music out before a scene change that starts or leaves a game.
    void VolumeOff();

    void PlaySwap();
    void PlayPickup();
    void PlayPlace();
    void PlayThrow();
    void PlayButtonPressed();
    void PlayImpossibleAction();
    void PlayWin();
    void PlayLose();
    void PlayUsingBonus();
    void PlayBlockButton();

private:
    void PlayEffect(const std::string& clip);
    void ApplyStoredSwitch(const std::string& toggleObjectName, const char* parameter);

    // The one controller, from its OnEnable: looked up on every placement, so never by a scan.
    static inline platform::Ref<SoundsAndMusicController> current_;
};

}  // namespace hexmoor::services
