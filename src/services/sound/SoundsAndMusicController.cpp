/*
 * Routes the game's sound moments to two audio managers, one for effects and one for music.
 * OnEnable subscribes to the background music event and gives the board and the bonus panel their
 * sound callbacks; OnDisable takes both back. The Play methods pass their clip name through
 * PlayEffect, while BackgroundMusic picks a clip from the active scene. OnEnable, Start and
 * OnDisable return early for an instance that gave way, so it can't replace or clear the callbacks
 * of the one in use.
 */
#include "services/sound/SoundsAndMusicController.h"

#include "board/BuildingCellDetection.h"
#include "bonuses/UIBonusesPanel.h"
#include "board/GameSettings.h"
#include "persistence/PrefsKeys.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/sound/AudioManager.h"
#include "services/sound/StartPlayBackgroundMusic.h"

namespace hexmoor::services {

namespace {
// Compared with the active scene's build index in BackgroundMusic, so they must follow the scene
// order of the build.
constexpr int kMainMenuBuildIndex = 1;
constexpr int kGameBuildIndex = 2;
}  // namespace

SoundsAndMusicController* SoundsAndMusicController::Current() {
    // An inactive controller counts as none, so callers have to test the result for null.
    SoundsAndMusicController* controller = current_.get();
    return controller && controller->gameObject()->activeInHierarchy() ? controller : nullptr;
}

void SoundsAndMusicController::Awake() { KeepFirstInstance(); }

void SoundsAndMusicController::OnEnable() {
    if (gaveWay()) return;
    current_ = this;
    StartPlayBackgroundMusic::PlayBackgroundMusicEvent.Subscribe(this, &SoundsAndMusicController::BackgroundMusic);
    auto& placement = board::BuildingCellDetection::collaborators;
    // The callbacks hold no pointer to this object: each call looks the controller up again and
    // stays silent when none is active.
    placement.playPickup = [] { if (auto* s = Current()) s->PlayPickup(); };
    placement.playPlace = [] { if (auto* s = Current()) s->PlayPlace(); };
    placement.playThrow = [] { if (auto* s = Current()) s->PlayThrow(); };
    auto& bonusSounds = bonuses::UIBonusesPanel::collaborators;
    bonusSounds.playImpossibleAction = [] { if (auto* s = Current()) s->PlayImpossibleAction(); };
    bonusSounds.playSwap = [] { if (auto* s = Current()) s->PlaySwap(); };
    bonusSounds.playThrow = [] { if (auto* s = Current()) s->PlayThrow(); };
}

void SoundsAndMusicController::OnDisable() {
    if (gaveWay()) return;
    StartPlayBackgroundMusic::PlayBackgroundMusicEvent.Unsubscribe(this, &SoundsAndMusicController::BackgroundMusic);
    auto& placement = board::BuildingCellDetection::collaborators;
    // Just the callbacks set in OnEnable are emptied, so any other collaborator of the board keeps
    // its value.
    placement.playPickup = nullptr;
    placement.playPlace = nullptr;
    placement.playThrow = nullptr;
    bonuses::UIBonusesPanel::collaborators = {};
}

void SoundsAndMusicController::Start() {
    if (gaveWay()) return;
    ApplyStoredSwitch(toggleMusicObjectName, BACKGROUND_VOLUME);
    ApplyStoredSwitch(toggleSoundObjectName, SFX_VOLUME);
}

// Absent: on; stored 0: off; stored non-zero: the parameter is left as it is.
void SoundsAndMusicController::ApplyStoredSwitch(const std::string& toggleObjectName, const char* parameter) {
    if (!audioMixer) return;
    // With the switch named "ToggleMusic" the key is "VolumeToggleMusic"; a 0 stored there sets
    // BackgroundVolume to -80 dB, which the mixer treats as silence.
    const std::string key = persistence::PrefsKeys::Volume(toggleObjectName);
    if (!platform::PlayerPrefs::HasKey(key)) audioMixer->SetFloat(parameter, ON_DECIBELS);
    else if (platform::PlayerPrefs::GetInt(key) == 0) audioMixer->SetFloat(parameter, OFF_DECIBELS);
}

void SoundsAndMusicController::BackgroundMusic() {
    platform::Scene* scene = platform::Engine::Get().activeScene();
    if (!scene || !audioManagerBackground) return;
    if (scene->buildIndex() == kGameBuildIndex) {
        board::GameSettings* settings = board::GameSettings::Instance();
        // Without a GameSettings instance the game scene counts as free play, which also keeps the
        // null pointer from being read.
        const bool freePlay = !settings || settings->currentGameMode == board::GameStyle::FreeMode;
        audioManagerBackground->PlayAudio(freePlay ? freeGameMusic : globalMapMusic);
    } else if (scene->buildIndex() == kMainMenuBuildIndex) {
        audioManagerBackground->PlayAudio(mainMenuMusic);
    }
}

void SoundsAndMusicController::VolumeOff() {
    if (audioManagerBackground) audioManagerBackground->VolumeOff(0.0f);
}

void SoundsAndMusicController::PlayEffect(const std::string& clip) {
    // Without an effects manager the moment passes silently, so the Play methods need no check of
    // their own.
    if (audioManagerSFX) audioManagerSFX->PlayAudio(clip);
}

void SoundsAndMusicController::PlaySwap() { PlayEffect(swapSound); }
void SoundsAndMusicController::PlayPickup() { PlayEffect(pickupSound); }
void SoundsAndMusicController::PlayPlace() { PlayEffect(placeSound); }
void SoundsAndMusicController::PlayThrow() { PlayEffect(throwSound); }
void SoundsAndMusicController::PlayButtonPressed() { PlayEffect(buttonPressedSound); }
void SoundsAndMusicController::PlayImpossibleAction() { PlayEffect(impossibleActionSound); }
void SoundsAndMusicController::PlayWin() { PlayEffect(winSound); }
void SoundsAndMusicController::PlayLose() { PlayEffect(loseSound); }
void SoundsAndMusicController::PlayUsingBonus() { PlayEffect(usingBonusSound); }
void SoundsAndMusicController::PlayBlockButton() { PlayEffect(blockButtonSound); }

}  // namespace hexmoor::services
