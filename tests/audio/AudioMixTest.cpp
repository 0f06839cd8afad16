#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <vector>

#include "FreshEngineTest.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using namespace hexmoor::platform;

// Clips of one constant level make every gain in the mix readable straight off the output.
std::shared_ptr<AudioClip> Level(const char* name, float level, size_t samples = 4800) {
    return std::make_shared<AudioClip>(name, 48000, std::vector<float>(samples, level));
}

class AudioMixTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        mixer = Engine::Get().CreateAsset<AudioMixer>("Mixer");
        music = mixer->AddGroup("Background", "BackgroundVolume");
        effects = mixer->AddGroup("SFX", "SFXVolume");
        source = GameObject::Create("Player")->AddComponent<AudioSource>();
    }
    // The left channel of the next `frames` frames (both channels carry the same mono mix).
    std::vector<float> Render(int frames) {
        std::vector<float> stereo(static_cast<size_t>(frames) * 2);
        AudioSystem::Get().Render(stereo.data(), frames, 48000);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
            left.push_back(stereo[2 * i]);
        }
        return left;
    }

    AudioMixer* mixer = nullptr;
    AudioMixerGroup* music = nullptr;
    AudioMixerGroup* effects = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioMixTest, ParametersInDecibelsScaleTheirGroups) {
    float db = 1.0f;
    ASSERT_TRUE(mixer->GetFloat("SFXVolume", db));
    EXPECT_EQ(db, 0.0f);  // a new group's parameter is exposed at 0 dB
    EXPECT_FALSE(mixer->SetFloat("MasterVolume", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", db));

    source->outputAudioMixerGroup = effects;
    struct Case {
        float decibels;
        float gain;
    };
    for (Case c : {Case{0.0f, 1.0f}, Case{-6.0206f, 0.5f}, Case{-20.0f, 0.1f}, Case{-80.0f, 0.0f}, Case{-200.0f, 0.0f}}) {
        ASSERT_TRUE(mixer->SetFloat("SFXVolume", c.decibels));
        ASSERT_TRUE(mixer->GetFloat("SFXVolume", db));
        EXPECT_EQ(db, std::max(c.decibels, AudioMixer::kSilenceDecibels));
        source->PlayOneShot(Level("tick", 0.4f));
        Render(256);  // the gain glides to its new value over the first buffer
        EXPECT_NEAR(Render(1)[0], 0.4f * c.gain, 1e-4f) << c.decibels << " dB";
        source->Stop();
    }
}

TEST_F(AudioMixTest, OneShotsOverlapAndTheMainClipLoops) {
    source->outputAudioMixerGroup = effects;
    source->PlayOneShot(Level("a", 0.1f, 100));
    source->PlayOneShot(Level("b", 0.2f, 200));
    std::vector<float> out = Render(300);
    EXPECT_NEAR(out[50], 0.3f, 1e-5f);   // both sound together
    EXPECT_NEAR(out[150], 0.2f, 1e-5f);  // the short one is over
    EXPECT_EQ(out[250], 0.0f);
    EXPECT_EQ(AudioSystem::Get().voiceCount(), 0u);
    EXPECT_EQ(AudioSystem::Get().recentOneShots(), (std::vector<std::string>{"a", "b"}));

    // A looping main clip wraps around without a gap; a second Play replaces it.
    std::vector<float> ramp{0.0f, 0.1f, 0.2f, 0.3f};
    source->clip = std::make_shared<AudioClip>("ramp", 48000, ramp);
    source->loop = true;
    source->Play();
    out = Render(10);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[static_cast<size_t>(i)], ramp[static_cast<size_t>(i % 4)], 1e-5f) << i;
    // Played again, it starts over; the voice it replaces fades out within one buffer, never cut.
    source->Play();
    out = Render(8);
    EXPECT_NEAR(out[0], ramp[0] + ramp[2] * 7.0f / 8.0f, 1e-5f);
    EXPECT_NEAR(out[7], ramp[3], 1e-5f);
    EXPECT_EQ(AudioSystem::Get().voiceCount(), 1u);
    EXPECT_TRUE(source->isPlaying());
    source->gameObject()->SetActive(false);  // a disabled player is silent at once, after a short fade
    EXPECT_FALSE(source->isPlaying());
    out = Render(4);
    EXPECT_GT(std::abs(out[1]), std::abs(out[3]));
    EXPECT_EQ(Render(4), std::vector<float>(4, 0.0f));
}

TEST_F(AudioMixTest, LoudPilesAreLimitedNeverClipped) {
    for (int i = 0; i < 12; ++i) source->PlayOneShot(Level("loud", 0.9f));
    for (float s : Render(2000)) {
        EXPECT_LT(std::abs(s), 1.0f);
        EXPECT_GT(s, 0.8f);
    }
    // Quiet levels pass untouched.
    source->Stop();
    Render(64);
    source->PlayOneShot(Level("soft", 0.25f));
    EXPECT_NEAR(Render(10)[5], 0.25f, 1e-6f);
}

TEST_F(AudioMixTest, PlayerVolumeAndClipRatesAreFollowed) {
    // A clip at half the output rate lasts twice as many output frames.
    source->PlayOneShot(std::make_shared<AudioClip>("slow", 24000, std::vector<float>(100, 0.5f)));
    source->SetVolume(0.5f);
    std::vector<float> out = Render(400);
    EXPECT_NEAR(out[150], 0.25f, 1e-5f);
    EXPECT_EQ(out[250], 0.0f);
    // A clip made by a generator is made once, in the background, and only to be heard: a silent
    // run (no device, as here) plays it without making it.
    std::atomic<int> made = 0;
    auto lazy = std::make_shared<AudioClip>("lazy", 48000, [&made] {
        ++made;
        return std::vector<float>(10, 0.1f);
    });
    source->PlayOneShot(lazy);
    EXPECT_FALSE(lazy->loaded());
    EXPECT_EQ(made, 0);
    lazy->LoadAudioData();
    EXPECT_EQ(lazy->sampleCount(), 10u);
    EXPECT_TRUE(lazy->loaded());
    EXPECT_EQ(made, 1);

    // A clip still being made when played starts late, mid-sound: it fades in instead of clicking.
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    auto late = std::make_shared<AudioClip>("late", 48000, [go] {
        go.wait();
        return std::vector<float>(48000, 0.5f);
    });
    late->LoadAudioData();
    source->SetVolume(1.0f);
    source->clip = late;
    source->loop = true;
    source->Play();
    EXPECT_EQ(Render(64)[63], 0.0f);  // not made yet: silence
    release.set_value();
    late->samples();
    out = Render(256);
    EXPECT_LT(out[0], 0.01f);
    EXPECT_NEAR(out[255], 0.5f, 1e-4f);
}

TEST_F(AudioMixTest, ClipsArePreparedOnlyOnceTheOutputIsKnownToBeHeard) {
    auto clip = [] { return std::make_shared<AudioClip>("made", 48000, [] { return std::vector<float>(10, 0.1f); }); };
    AudioSystem& audio = AudioSystem::Get();
    auto silent = clip();
    audio.PrepareOnceAudible({silent});
    EXPECT_FALSE(silent->requested()) << "a silent run makes no clip";

    audio.ExpectOutput("a card being opened");
    EXPECT_TRUE(audio.audible());
    auto waiting = clip();
    audio.PrepareOnceAudible({waiting});
    EXPECT_FALSE(waiting->requested());
    audio.SetOutput(true, "a test card");
    EXPECT_TRUE(waiting->requested()) << "made once the card opened";
    auto now = clip();
    audio.PrepareOnceAudible({now});
    EXPECT_TRUE(now->requested());

    audio.ExpectOutput("a card being opened");
    auto failed = clip();
    audio.PrepareOnceAudible({failed});
    audio.SetOutput(false, "the card failed", true);
    EXPECT_FALSE(failed->requested());
    EXPECT_FALSE(audio.audible());
}

}  // namespace
