/*
 * Runs the game headless and checks what is heard: which loop plays in which scene, how it fades,
 * and how the stored switches act on the mixer. Launch() starts the game on the fixture's
 * directory and Boot() enters the start scene; from there the tests drive frames and read the
 * music player, the mixer and the list of one-shots. Two levels are kept apart throughout: fades
 * change the player's volume from 0 to 1, switches change the mixer's decibels. Launch() has to
 * come before Boot(), and preferences must be set between them to be seen by the controller.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/GameSettings.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "persistence/PrefsKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "prefs/TempDir.h"
#include "scenes/GameBootstrap.h"
#include "screens/SceneNames.h"
#include "screens/UIScreenLosePopup.h"
#include "screens/UIScreenVictoryPopup.h"
#include "services/sound/AudioManager.h"
#include "services/sound/OnOffSounds.h"
#include "services/sound/SoundsAndMusicController.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using persistence::PrefsKeys;
using services::SoundsAndMusicController;

// The whole game on the headless runtime, its preferences in a directory that survives a restart.
class SoundsAndMusicTest : public ::testing::Test {
protected:
    void SetUp() override { Launch(); }
    void TearDown() override { scenes::GameBootstrap::Shutdown(); }

    void Launch() {
        Engine::Get().Reset();
        Log::Clear();
        scenes::GameBootstrap::Options options;
        // The same directory at every launch, which is what lets preferences written before a
        // Restart() be found after it.
        options.dataDir = dir.path();
        scenes::GameBootstrap::Start(options);
    }
    void Restart() {
        // The running game is shut down first, since Launch() resets the engine. Pointers to
        // objects of the earlier run must not be used after this.
        scenes::GameBootstrap::Shutdown();
        Launch();
    }
    // The start scene's first frame: the controller has started, no scene has asked for music yet.
    void Boot() {
        // Loaded at once and not on a later frame, so the one frame below already belongs to the
        // start scene.
        SceneManager::Get().LoadSceneImmediate(screens::SceneNames::START);
        driver.Frame();
    }
    void RunUntilMusic(const std::string& clip) {
        // Gives up after the limit of 600 and names the clip then playing. An ASSERT in a helper
        // leaves only the helper: the calling test carries on.
        ASSERT_TRUE(driver.Until([&] { return Music() == clip; }, 600)) << "playing: " << Music();
    }
    // Looked up on each call because a restart brings a new controller.
    static SoundsAndMusicController* Sounds() { return SoundsAndMusicController::Current(); }
    static AudioMixer* Mixer() { return content::GameContent::Get().audioMixer(); }
    static float Decibels(const char* parameter) {
        // A value none of the tests expects, so an unknown parameter cannot pass for a real level.
        float db = 99.0f;
        EXPECT_TRUE(Mixer()->GetFloat(parameter, db)) << parameter;
        return db;
    }
    static AudioSource* MusicPlayer() { return Sounds()->audioManagerBackground->audioSource.get(); }
    static std::string Music() {
        // Gives an empty name when there is no controller, no clip or nothing playing, so it can
        // be polled while scenes change. MusicPlayer() alone needs a controller.
        AudioSource* player = Sounds() ? MusicPlayer() : nullptr;
        return player && player->isPlaying() && player->clip ? player->clip->name() : "";
    }
    void LoadGame(board::GameStyle style) {
        // Set before the scene is loaded, because the game scene's music depends on the mode. The
        // load itself completes in later frames, so callers must run the driver before they check
        // the music.
        board::GameSettings::Instance()->currentGameMode = style;
        Sounds()->VolumeOff();
        SceneManager::Get().LoadScene(screens::SceneNames::GAME);
    }

    // Belongs to the fixture and not to a launch, so it stays the same through every restart
    // within a test.
    TempDir dir;
    HeadlessDriver driver;
};

TEST_F(SoundsAndMusicTest, StoredSwitchesReachTheMixerBeforeAnyMusic) {
    struct Case {
        std::optional<int> stored;
        float expected;  // dB; -30 is what the parameter held before: a stored 1 leaves it
    };
    for (Case c : {Case{std::nullopt, 0.0f}, Case{0, -80.0f}, Case{1, -30.0f}}) {
        // Each case needs a controller that has not read the keys yet: restart, clear the keys of
        // the case before, store the new ones, and only then Boot().
        Restart();
        PlayerPrefs::DeleteAll();
        if (c.stored) {
            PlayerPrefs::SetInt(PrefsKeys::Volume(SoundsAndMusicController::MUSIC_TOGGLE_NAME), *c.stored);
            PlayerPrefs::SetInt(PrefsKeys::Volume(SoundsAndMusicController::SOUND_TOGGLE_NAME), *c.stored);
        }
        // Differs from both levels a switch can set, 0 and -80, so an untouched parameter can be
        // recognised.
        Mixer()->SetFloat(SoundsAndMusicController::BACKGROUND_VOLUME, -30.0f);
        Mixer()->SetFloat(SoundsAndMusicController::SFX_VOLUME, -30.0f);
        Boot();
        EXPECT_EQ(Music(), "");
        EXPECT_EQ(Decibels(SoundsAndMusicController::BACKGROUND_VOLUME), c.expected);
        EXPECT_EQ(Decibels(SoundsAndMusicController::SFX_VOLUME), c.expected);
        RunUntilMusic(Sounds()->mainMenuMusic);
        // Checked again once music plays: starting and fading in a loop must leave the switch's
        // level alone.
        EXPECT_EQ(Decibels(SoundsAndMusicController::BACKGROUND_VOLUME), c.expected);
    }
}

TEST_F(SoundsAndMusicTest, EachSceneAndStylePlaysItsOwnLoopFadedInAndOut) {
    Boot();
    RunUntilMusic(Sounds()->mainMenuMusic);
    EXPECT_EQ(Music(), "music_menu");
    EXPECT_TRUE(MusicPlayer()->loop);
    // The extra 0.05 s carries the clock past the end of the fade, so the volume can be compared
    // with exactly 1.
    driver.Seconds(SoundsAndMusicController::Current()->audioManagerBackground->MUSIC_FADE_IN_SECONDS + 0.05);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 1.0f);

    LoadGame(board::GameStyle::FreeMode);
    driver.Seconds(services::AudioManager::VOLUME_OFF_SECONDS + 0.05);
    RunUntilMusic(Sounds()->freeGameMusic);
    EXPECT_EQ(Music(), "music_free");
    driver.Seconds(0.5);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 1.0f);

    // Leaving a game fades the music out; it plays on silently until the next scene's music.
    Sounds()->VolumeOff();
    driver.Seconds(services::AudioManager::VOLUME_OFF_SECONDS + 0.05);
    EXPECT_EQ(MusicPlayer()->volume(), 0.0f);
    EXPECT_EQ(Music(), "music_free");
    LoadGame(board::GameStyle::GlobalMapMission);
    RunUntilMusic(Sounds()->globalMapMusic);
    EXPECT_EQ(Music(), "music_missions");
}

TEST_F(SoundsAndMusicTest, SwitchWritesItsKeyAndTheChoiceSurvivesARestart) {
    Boot();
    // Builds a switch by hand. The object's name is all that tells it which preference is its own,
    // so it has to be MUSIC_TOGGLE_NAME; the toggle is not assigned, as the switch finds the one
    // on its own object.
    auto makeSwitch = [] {
        auto* go = GameObject::Create(SoundsAndMusicController::MUSIC_TOGGLE_NAME);
        auto* toggle = go->AddComponent<Toggle>();
        // Sets the state without telling listeners. It is on in both runs, so the off state seen
        // after the restart must come from the stored key.
        toggle->SetIsOnWithoutNotify(true);
        auto* sw = go->AddComponent<services::OnOffSounds>();
        sw->audioMixer = Mixer();
        sw->exposetName = {SoundsAndMusicController::BACKGROUND_VOLUME};
        sw->onButton = GameObject::Create("On")->AddComponent<Image>();
        sw->offButton = GameObject::Create("Off")->AddComponent<Image>();
        sw->onText = GameObject::Create("OnText")->AddComponent<Text>();
        sw->offText = GameObject::Create("OffText")->AddComponent<Text>();
        return sw;
    };
    const std::string key = PrefsKeys::Volume(SoundsAndMusicController::MUSIC_TOGGLE_NAME);
    services::OnOffSounds* sw = makeSwitch();
    driver.Frame();
    // The default of -1 separates a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 1);  // a fresh install: on, and the key is written
    EXPECT_EQ(Decibels(SoundsAndMusicController::BACKGROUND_VOLUME), 0.0f);
    EXPECT_TRUE(sw->toggle->isOn());
    EXPECT_EQ(sw->onButton->color.a, 1.0f);
    EXPECT_EQ(sw->offButton->color.a, 0.0f);
    EXPECT_TRUE(sw->onText->gameObject()->activeSelf());
    EXPECT_FALSE(sw->offText->gameObject()->activeSelf());
    EXPECT_TRUE(AudioSystem::Get().recentOneShots().empty());  // opening the page does not click

    // Unlike the silent setting above, this notifies the switch, which in one go stores 0, mutes
    // its group, swaps the images and texts and plays a single click.
    sw->toggle->SetIsOn(false);
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0);
    EXPECT_EQ(Decibels(SoundsAndMusicController::BACKGROUND_VOLUME), -80.0f);
    EXPECT_EQ(Decibels(SoundsAndMusicController::SFX_VOLUME), 0.0f);  // the other group is left alone
    EXPECT_EQ(AudioSystem::Get().recentOneShots(), std::vector<std::string>{Sounds()->buttonPressedSound});
    EXPECT_EQ(sw->onButton->color.a, 0.0f);
    EXPECT_EQ(sw->offButton->color.a, 1.0f);
    EXPECT_TRUE(sw->offText->gameObject()->activeSelf());

    Restart();
    Boot();
    // No switch exists yet in this run, so the controller alone has applied the stored 0.
    EXPECT_EQ(Decibels(SoundsAndMusicController::BACKGROUND_VOLUME), -80.0f);
    // The old pointer belonged to the run before the restart.
    sw = makeSwitch();
    driver.Frame();
    EXPECT_FALSE(sw->toggle->isOn());
    EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0);
}

TEST_F(SoundsAndMusicTest, TheEndOfAGameChimesAndLeavingItFadesTheMusic) {
    Boot();
    LoadGame(board::GameStyle::GlobalMapMission);
    RunUntilMusic(Sounds()->globalMapMusic);
    driver.Seconds(0.5);
    // An ASSERT, since the check for a volume below 1 further down means nothing unless the fade
    // starts from full volume.
    ASSERT_FLOAT_EQ(MusicPlayer()->volume(), 1.0f);

    auto* lose = GameObject::Create("Lose")->AddComponent<screens::UIScreenLosePopup>();
    // The popup plays its sound when it starts, which takes a frame. Only the last one-shot is
    // compared, as others may have come before.
    driver.Frame();
    EXPECT_EQ(AudioSystem::Get().recentOneShots().back(), Sounds()->loseSound);
    // Replaying the lost mission fades its music out until the new game's music fades in again.
    lose->OnReplay();
    driver.Seconds(services::AudioManager::VOLUME_OFF_SECONDS / 4);
    EXPECT_LT(MusicPlayer()->volume(), 1.0f);
    // Long enough for the rest of the fade, the reload and the fade in. The mission style is
    // unchanged, so the same clip returns.
    driver.Seconds(1.0);
    EXPECT_EQ(Music(), Sounds()->globalMapMusic);
    EXPECT_FLOAT_EQ(MusicPlayer()->volume(), 1.0f);
    auto* victory = GameObject::Create("Victory")->AddComponent<screens::UIScreenVictoryPopup>();
    driver.Frame();
    EXPECT_EQ(AudioSystem::Get().recentOneShots().back(), Sounds()->winSound);
    // Back to the menu: the music fades out over half a second while the scene loads.
    victory->OnMenu();
    // Half way through the fade, so the volume must lie strictly between its ends; a sudden stop
    // or a missing fade would fail one of the two checks.
    driver.Seconds(services::AudioManager::VOLUME_OFF_SECONDS / 2);
    EXPECT_GT(MusicPlayer()->volume(), 0.0f);
    EXPECT_LT(MusicPlayer()->volume(), 1.0f);
    RunUntilMusic(Sounds()->mainMenuMusic);
}

TEST_F(SoundsAndMusicTest, OneControllerForTheWholeRun) {
    Boot();
    SoundsAndMusicController* first = Sounds();
    ASSERT_NE(first, nullptr);
    // A second start scene (or a stray copy) must not bring a second controller.
    GameObject::Create("Copy")->AddComponent<SoundsAndMusicController>();
    // Time for the copy to start and to be gone again before the controllers are counted.
    driver.Frames(2);
    EXPECT_EQ(FindObjectsOfType<SoundsAndMusicController>().size(), 1u);
    EXPECT_EQ(Sounds(), first);
    RunUntilMusic(first->mainMenuMusic);
    // Objects in this scene are kept when another scene loads, which is how one controller lasts
    // the whole run.
    EXPECT_EQ(first->gameObject()->scene(), Engine::Get().dontDestroyOnLoadScene());
}

}  // namespace
