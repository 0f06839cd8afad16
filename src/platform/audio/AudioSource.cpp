/*
 * Packs a player's settings into a VoiceStart and hands it to AudioSystem under the component's
 * instanceId, which also answers whether it is playing. SetVolume reaches voices already started,
 * while pitch, loop and group are copied at the start, so changing those fields affects only later
 * plays.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioSystem.h"

namespace hexmoor::platform {

namespace {
// When the samples are left unset, AudioSystem still keeps a main voice, which counts as playing,
// but drops a one-shot.
AudioSystem::VoiceStart VoiceOf(AudioClip& clip, const AudioSource& source, float volumeScale, bool loop) {
    AudioSystem::VoiceStart start;
    // Clips are made only to be heard: a silent run never spends time on them.
    if (clip.requested() || AudioSystem::Get().audible()) start.samples = clip.LoadAudioData();
    start.frequency = clip.frequency();
    start.loop = loop;
    start.pitch = source.pitch;
    start.volume = source.volume();
    start.volumeScale = volumeScale;
    start.groupId = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->id : 0;
    return start;
}
}  // namespace

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    AudioSystem::Get().SetSourceVolume(instanceId(), volume_);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    AudioSystem::Get().PlayMain(instanceId(), VoiceOf(*clip, *this, 1.0f, loop));
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // Loop is false whatever the player's own setting, since a looping one-shot would go on until
    // Stop.
    AudioSystem::Get().PlayOneShot(instanceId(), VoiceOf(*oneShot, *this, volumeScale, false), oneShot->name());
}

void AudioSource::Stop() { AudioSystem::Get().Stop(instanceId()); }

bool AudioSource::isPlaying() const { return AudioSystem::Get().IsPlaying(instanceId()); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace hexmoor::platform
