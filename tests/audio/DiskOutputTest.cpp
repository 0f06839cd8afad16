// The real output path, end to end: the game plays through SDL's disk audio driver, which writes what
// a sound card would get into a file, and the file is checked for the music and a placement click.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "board/BuildingCellDetection.h"
#include "board/HexOfWorld.h"
#include "board/HexZoneToBuild.h"
#include "board/Side.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "prefs/TempDir.h"
#include "scenes/GameBootstrap.h"
#include "screens/GameLaunch.h"
#include "screens/SceneNames.h"
#include "services/sound/AudioManager.h"
#include "services/sound/SoundsAndMusicController.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::platform;
using Clock = std::chrono::steady_clock;

constexpr size_t kBytesPerFrame = 2 * sizeof(float);  // stereo floats, as the device is opened

class DiskOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        Engine::Get().Reset();
        Log::Clear();
        scenes::GameBootstrap::Options options;
        options.inMemoryPrefs = true;
        options.seed = 7;
        options.dataDir = dir.path();
        scenes::GameBootstrap::Start(options);
    }
    void TearDown() override {
        AudioDevice::Close();
        scenes::GameBootstrap::Shutdown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Frames at the pace of a real run, so the output (which the driver writes in real time) and the
    // game's fades keep step.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (done()) return true;
            Engine::Get().Step(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        return done();
    }
    size_t FramesWritten() const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(file, ec);
        return ec ? 0 : static_cast<size_t>(bytes) / kBytesPerFrame;
    }

    // The samples the driver wrote, interleaved.
    std::vector<float> Output() const {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<float> stereo(bytes.size() / sizeof(float));
        std::memcpy(stereo.data(), bytes.data(), stereo.size() * sizeof(float));
        return stereo;
    }

    TempDir dir;
    std::string file = dir / "output.raw";
};

struct Window {
    float peak = 0.0f;
    double rmsDb = -200.0;
    size_t clipped = 0;
};

Window Measure(const std::vector<float>& stereo, size_t from, size_t to) {
    Window w;
    double sum = 0.0;
    to = std::min(to, stereo.size() / 2);
    for (size_t i = from; i < to; ++i)
        for (int c = 0; c < 2; ++c) {
            const float s = stereo[2 * i + static_cast<size_t>(c)];
            w.peak = std::max(w.peak, std::fabs(s));
            w.clipped += std::fabs(s) >= 1.0f;
            sum += static_cast<double>(s) * s;
        }
    if (to > from) w.rmsDb = 10.0 * std::log10(sum / (2.0 * static_cast<double>(to - from)) + 1e-20);
    return w;
}

TEST_F(DiskOutputTest, TheMenuMusicIsHeardThoughTheDeviceOpensInTheBackground) {
    // As the window run starts: the start scene is built while the device is still opening.
    AudioDevice::OpenInBackground();
    EXPECT_TRUE(AudioSystem::Get().audible()) << "clips are made while the device opens";
    SceneManager::Get().LoadSceneImmediate(screens::SceneNames::START);
    EXPECT_EQ(AudioDevice::driver(), "disk");
    EXPECT_NE(AudioSystem::Get().outputDescription().find("disk"), std::string::npos);
    const int rate = AudioDevice::sampleRate();
    ASSERT_TRUE(RunUntil([] { return Engine::Get().activeScene()->name() == screens::SceneNames::MAIN_MENU; }, 10));
    AudioSource* music = services::SoundsAndMusicController::Current()->audioManagerBackground->audioSource.get();
    ASSERT_TRUE(RunUntil(
        [&] { return music->isPlaying() && music->clip && music->clip->loaded() && music->volume() == 1.0f; }, 20));
    const size_t from = FramesWritten();
    ASSERT_TRUE(RunUntil([&] { return FramesWritten() >= from + static_cast<size_t>(rate); }, 10));
    AudioDevice::Close();
    const std::vector<float> stereo = Output();
    EXPECT_GT(Measure(stereo, from, from + static_cast<size_t>(rate)).rmsDb, -40.0);
}

TEST_F(DiskOutputTest, MusicAndAPlacementClickReachTheOutputUnclipped) {
    ASSERT_TRUE(AudioDevice::Open()) << AudioSystem::Get().outputDescription();
    EXPECT_EQ(AudioDevice::driver(), "disk");
    const int rate = AudioDevice::sampleRate();

    SceneManager::Get().LoadSceneImmediate(screens::SceneNames::START);
    ASSERT_TRUE(RunUntil([] { return Engine::Get().activeScene()->name() == screens::SceneNames::MAIN_MENU; }, 10))
        << Engine::Get().activeScene()->name();
    screens::GameLaunch::StartFreeGame(30, 0);
    auto* sounds = services::SoundsAndMusicController::Current();
    ASSERT_NE(sounds, nullptr);
    AudioSource* music = sounds->audioManagerBackground->audioSource.get();
    ASSERT_TRUE(RunUntil([&] { return music->isPlaying() && music->clip && music->clip->name() == sounds->freeGameMusic &&
                                      music->clip->loaded() && music->volume() == 1.0f; },
                         20));
    // A second and a half of music alone.
    const size_t musicFrom = FramesWritten();
    ASSERT_TRUE(RunUntil([&] { return FramesWritten() >= musicFrom + static_cast<size_t>(rate * 3 / 2); }, 10));

    // The player drops the tile in hand beside the start tile: the placement knock.
    auto* controller = Engine::Get().FindObjectOfType<board::BuildingCellDetection>();
    ASSERT_NE(controller, nullptr);
    board::HexZoneToBuild* zone = nullptr;
    for (auto* cell : Engine::Get().FindObjectsOfType<board::HexOfWorld>())
        for (board::Side side : board::kAllSides)
            if (!zone && cell->isPlaceFreeFromWorldCell(side))
                zone = cell->PlaceZone(side);
    ASSERT_NE(zone, nullptr);
    const size_t clickAt = FramesWritten();
    ASSERT_NE(controller->PutTileOnZone(zone), nullptr);
    EXPECT_EQ(AudioSystem::Get().recentOneShots().back(), sounds->placeSound);
    ASSERT_TRUE(RunUntil([&] { return FramesWritten() >= clickAt + static_cast<size_t>(rate); }, 10));
    AudioDevice::Close();

    const std::vector<float> stereo = Output();

    const Window all = Measure(stereo, 0, stereo.size() / 2);
    EXPECT_EQ(all.clipped, 0u);
    EXPECT_LT(all.peak, 0.99f);
    // The music alone: clearly there, and soft (about -25 dBFS).
    const Window musicAlone = Measure(stereo, musicFrom, clickAt);
    EXPECT_GT(musicAlone.rmsDb, -40.0);
    EXPECT_LT(musicAlone.rmsDb, -18.0);
    for (size_t at = musicFrom; at + rate / 4 <= clickAt; at += rate / 4)
        EXPECT_GT(Measure(stereo, at, at + rate / 4).rmsDb, -50.0) << "a silent gap in the music at frame " << at;
    // The knock stands well above the music around it (it starts within a few device buffers).
    const Window click = Measure(stereo, clickAt, clickAt + static_cast<size_t>(rate / 2));
    EXPECT_GT(click.peak, musicAlone.peak * 1.6f);
    EXPECT_GT(click.peak, 0.25f);
}

}  // namespace
