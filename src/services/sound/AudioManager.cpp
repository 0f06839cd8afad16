/*
 * Looks up a clip by key and plays it on one AudioSource, as a looping track with a fade or as a
 * one-shot. Volume changes go through FadeTo, which holds the single running fade.
 */
#include "services/sound/AudioManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/tween/DOTween.h"
#include "services/sound/AudioData.h"

namespace hexmoor::services {

void AudioManager::Start() { Source(); }

platform::AudioSource* AudioManager::Source() {
    // Looked up on demand, so playing works even before Start has run.
    if (!audioSource) audioSource = GetComponent<platform::AudioSource>();
    return audioSource.get();
}

void AudioManager::PlayAudio(std::string_view key) {
    const SoundsData* entry = audioData ? audioData->SearchClipData(key) : nullptr;
    platform::AudioSource* source = Source();
    if (!entry || !source) return;
    source->clip = entry->audioClip;
    source->outputAudioMixerGroup = entry->audioMixerGroup;
    if (!entry->audioClip) return;
    source->pitch = 1.0f;
    if (entry->audioMixerGroupType == AudioMixerGroupType::SFX) {
        source->loop = false;
        source->PlayOneShot(entry->audioClip);
        return;
    }
    source->loop = true;
    // The fade begins at the player's current volume, so after VolumeOff(0) the music rises from
    // silence.
    FadeTo(1.0f, MUSIC_FADE_IN_SECONDS);
    source->Play();
}

void AudioManager::VolumeOff(float volume) { FadeTo(volume, VOLUME_OFF_SECONDS); }

void AudioManager::FadeTo(float volume, float seconds) {
    platform::AudioSource* source = Source();
    if (!source) return;
    // Two fades at once would both write the volume, so the old one ends first.
    fade_.Kill();
    platform::Ref<platform::AudioSource> player(source);
    fade_ = platform::DOFade(
        source, [player] { return player ? player->volume() : 0.0f; },
        [player](float v) {
            if (player) player->SetVolume(v);
        },
        volume, seconds);
}

}  // namespace hexmoor::services
