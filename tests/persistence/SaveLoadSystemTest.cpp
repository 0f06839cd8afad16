/*
 * Runs the save system against a temporary directory and three empty scenes, with a headless
 * driver supplying the frames. Init reads the save file and either finishes at once or asks for a
 * switch to the last saved scene, in which case OnSceneLoadingFinished fires only when that scene
 * is active. The system's state is static, so it is reset around each test, and handlers must be
 * subscribed after a reset. Later tests cover saving, loading by scene name, damaged files and the
 * timed AutoSave component.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FreshEngineTest.h"
#include "persistence/AutoSave.h"
#include "persistence/SaveLoadSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataDirectory.h"
#include "platform/files/RecordSerializer.h"
#include "prefs/TempDir.h"

using namespace hexmoor::platform;
using namespace hexmoor::persistence;
namespace fs = std::filesystem;

namespace {

// Scene names of their own, so the game's registered scenes are left alone.
const std::string kStart = "SaveTestStart";
// No WriteSave call lists this scene, so it serves as the registered scene that has no entry yet.
const std::string kMenu = "SaveTestMenu";
const std::string kGame = "SaveTestGame";

class SaveLoadSystemTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        // Resetting also drops subscribers, so it has to come before the Subscribe below; the
        // other way round, finished would stay 0.
        SaveLoadSystem::ResetForTests();
        DataDirectory::SetOverride(dir.path());
        auto& scenes = SceneManager::Get();
        scenes.Register(kStart, 900, [](Scene&) {});
        scenes.Register(kMenu, 901, [](Scene&) {});
        scenes.Register(kGame, 902, [](Scene&) {});
        scenes.LoadSceneImmediate(kStart);
        SaveLoadSystem::OnSceneLoadingFinished.Subscribe([this] { ++finished; });
    }
    void TearDown() override {
        // The subscribed handler captures this fixture, so it must be dropped before the fixture
        // is destroyed.
        SaveLoadSystem::ResetForTests();
        DataDirectory::Reset();
        FreshEngineTest::TearDown();
    }

    std::string file() const { return dir.path() + "/saves/gameData.dat"; }
    static void WriteSave(std::initializer_list<std::string> scenes, const std::string& last) {
        GameSaveLoadData data;
        for (const auto& s : scenes) data.saveLoadData[s] = {};
        data.lastScene = last;
        // ASSERT_TRUE returns from this helper only; after a failed write the calling test still
        // runs on.
        ASSERT_TRUE(SaveLoadSystem::WriteOnDisk(data));
    }
    // Decoding checks the header and checksum as well, so comparing the payload also proves that
    // the file on disk is a valid version 1 record. EXPECT is used because ASSERT cannot appear in
    // a function that returns a value.
    std::string Payload() const {
        auto d = RecordSerializer::Decode(TempDir::Read(file()), SaveLoadSystem::RECORD_KIND, 1);
        EXPECT_TRUE(d.ok) << d.error;
        return d.payload;
    }
    std::string Active() const { return SceneManager::Get().activeScene()->name(); }

    TempDir dir;
    HeadlessDriver driver;
    int finished = 0;
};

TEST_F(SaveLoadSystemTest, FirstStartWithoutFileStaysAndFinishes) {
    SaveLoadSystem::Init();
    // With nothing to switch to, the event fires inside Init, before any frame has run.
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(SaveLoadSystem::isInitialized);
    // isLoaded is true only while a requested scene switch is pending, so it stays false here and
    // falls back to false once a switch has finished.
    EXPECT_FALSE(SaveLoadSystem::isLoaded);
    EXPECT_FALSE(SceneManager::Get().loading());
    SaveLoadSystem::Init();  // once per run
    driver.Frames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Active(), kStart);
    EXPECT_EQ(Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning), 0u);
}

TEST_F(SaveLoadSystemTest, LastSceneIsTheStartSceneFinishesWithoutSwitching) {
    WriteSave({kStart, kGame}, kStart);
    SaveLoadSystem::Init();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(SceneManager::Get().loading());
    ASSERT_TRUE(SaveLoadSystem::allData);
    EXPECT_EQ(SaveLoadSystem::allData->saveLoadData.size(), 2u);
    // The entries come out sorted by name, not in the order WriteSave was given them, which keeps
    // the expected text predictable.
    EXPECT_EQ(Payload(), R"({"saveLoadData":{"SaveTestGame":{},"SaveTestStart":{}},"lastScene":"SaveTestStart"})");
}

TEST_F(SaveLoadSystemTest, LastSceneElsewhereSwitchesAndFinishesWhenItIsActive) {
    WriteSave({kGame}, kGame);
    SaveLoadSystem::Init();
    // The switch has only been requested at this point; it takes effect in the next frame, and the
    // event must wait for it.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(SaveLoadSystem::isLoaded);
    SaveLoadSystem::Load();  // a second load while one runs does nothing
    driver.Frame();
    EXPECT_EQ(Active(), kGame);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(SaveLoadSystem::isLoaded);
    // The handler was one-shot: later scene loads finish nothing.
    SceneManager::Get().LoadScene(kMenu);
    driver.Frame();
    EXPECT_EQ(finished, 1);
    // Changing scenes does not touch lastScene; only saving does.
    EXPECT_EQ(SaveLoadSystem::allData->lastScene, kGame);
}

TEST_F(SaveLoadSystemTest, AFirstLoadRunDuringTheStartScenesBuildWaitsForTheSceneItSwitchesTo) {
    // As at a real start: the start-up component loads while its scene is being built, and that
    // scene's own loaded notification comes after the switch has been asked for.
    const std::string startUp = "SaveTestStartUp";
    SceneManager::Get().Register(startUp, 903, [](Scene&) { SaveLoadSystem::Init(); });
    WriteSave({kGame}, kGame);
    SceneManager::Get().LoadSceneImmediate(startUp);
    // If the handler took the start-up scene's own notification for the awaited one, finished
    // would already be 1 and isLoaded false.
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(SaveLoadSystem::isLoaded);
    driver.Frame();
    EXPECT_EQ(Active(), kGame);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(SaveLoadSystem::isLoaded);
    EXPECT_EQ(Payload(), R"({"saveLoadData":{"SaveTestGame":{}},"lastScene":"SaveTestGame"})");
}

TEST_F(SaveLoadSystemTest, LastSceneWithoutEntryOrUnknownIsNoSave) {
    struct Case {
        const char* name;
        std::initializer_list<std::string> entries;
        std::string last;
        bool warns;
    };
    // A switch needs a non-empty last scene that has an entry and is registered. The third case
    // has its entry and fails only on registration, which is the one situation that logs a
    // warning.
    const Case cases[] = {
        {"no entry for the last scene", {kStart}, kGame, false},
        {"empty last scene", {kGame}, "", false},
        {"scene not in this build", {"Removed"}, "Removed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Init works once per run, so each case needs a reset, and the reset makes a new
        // subscription necessary.
        SaveLoadSystem::ResetForTests();
        SaveLoadSystem::OnSceneLoadingFinished.Subscribe([this] { ++finished; });
        finished = 0;
        Log::Clear();
        WriteSave(c.entries, c.last);
        SaveLoadSystem::Init();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(SaveLoadSystem::isLoaded);
        EXPECT_FALSE(SceneManager::Get().loading());
        EXPECT_EQ(Log::Contains("\"Removed\"", LogLevel::Warning), c.warns);
        EXPECT_TRUE(fs::exists(file()));  // a readable save is never moved aside
    }
}

// Saving again in the same scene replaces its entry, while entries of scenes left behind are kept.
// No ".tmp" file may remain beside the save.
TEST_F(SaveLoadSystemTest, SavesKeepOneEntryPerSceneAndRecordTheActiveOne) {
    SaveLoadSystem::Save();
    SaveLoadSystem::Save();
    EXPECT_EQ(Payload(), R"({"saveLoadData":{"SaveTestStart":{}},"lastScene":"SaveTestStart"})");
    SceneManager::Get().LoadSceneImmediate(kGame);
    SaveLoadSystem::Save();
    EXPECT_EQ(Payload(), R"({"saveLoadData":{"SaveTestGame":{},"SaveTestStart":{}},"lastScene":"SaveTestGame"})");
    EXPECT_FALSE(fs::exists(file() + ".tmp"));
}

TEST_F(SaveLoadSystemTest, LoadOfANamedScene) {
    WriteSave({kStart, kGame}, kStart);
    SaveLoadSystem::Init();
    ASSERT_EQ(finished, 1);

    SaveLoadSystem::Load(kStart);  // already the last scene: nothing
    EXPECT_FALSE(SceneManager::Get().loading());

    SaveLoadSystem::Load(kGame);  // has an entry: switch, then finish
    driver.Frame();
    EXPECT_EQ(Active(), kGame);
    EXPECT_EQ(finished, 2);

    SaveLoadSystem::Load(kMenu);  // never saved: switch, and save it once it is active
    driver.Frame();
    EXPECT_EQ(Active(), kMenu);
    EXPECT_EQ(Payload(),
              R"({"saveLoadData":{"SaveTestGame":{},"SaveTestMenu":{},"SaveTestStart":{}},"lastScene":"SaveTestMenu"})");
    SceneManager::Get().LoadScene(kStart);
    driver.Frame();
    // Had that handler stayed subscribed, entering kStart would have saved again and made kStart
    // the last scene.
    EXPECT_EQ(SaveLoadSystem::allData->lastScene, kMenu);  // the first-time handler ran once
}

TEST_F(SaveLoadSystemTest, DamagedSaveFilesAreMovedAsideAndTreatedAsNoSave) {
    WriteSave({kGame}, kGame);
    const std::string valid = TempDir::Read(file());
    std::string flipped = valid;
    // The fifth byte from the end is the "a" of "SaveTestGame"; flipping 0x20 makes it "A". The
    // JSON stays well formed, so only the checksum can reveal the change.
    flipped[flipped.size() - 5] ^= 0x20;
    // The list where an object belongs is encoded with a matching checksum, so the refusal has to
    // come from the shape check.
    const std::string payload = R"({"saveLoadData":[1,2],"lastScene":"SaveTestGame"})";
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty file", "", "empty"},
        {"garbage", "\x89PNG\r\n\x1a\n garbage", "unknown header"},
        {"plain JSON", R"({"saveLoadData":{"SaveTestGame":{}},"lastScene":"SaveTestGame"})", "unknown header"},
        {"truncated", valid.substr(0, valid.size() - 9), "truncated"},
        {"truncated header", valid.substr(0, 20), "header"},
        {"appended bytes", valid + "\n", "unexpected bytes"},
        {"flipped bit", flipped, "checksum"},
        {"wrong shape", RecordSerializer::Encode(SaveLoadSystem::RECORD_KIND, 1, payload), "saveLoadData must be"},
        {"other record kind", RecordSerializer::Encode("SomethingElse", 1, "{}"), "SomethingElse"},
        {"newer version", RecordSerializer::Encode(SaveLoadSystem::RECORD_KIND, 2, "{}"), "newer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SaveLoadSystem::ResetForTests();
        SaveLoadSystem::OnSceneLoadingFinished.Subscribe([this] { ++finished; });
        finished = 0;
        Log::Clear();
        // Removes the copy kept by the previous case, so the comparison below sees the file this
        // case moved aside.
        fs::remove(file() + ".corrupt");
        TempDir::Write(file(), c.bytes);

        SaveLoadSystem::Init();
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(SceneManager::Get().loading());
        EXPECT_FALSE(SaveLoadSystem::allData);
        EXPECT_TRUE(Log::Contains(file() + " повреждён", LogLevel::Error));
        EXPECT_TRUE(Log::Contains(c.reason, LogLevel::Error));
        EXPECT_TRUE(Log::Contains(file() + ".corrupt", LogLevel::Error));
        EXPECT_TRUE(TempDir::Read(file() + ".corrupt") == c.bytes);  // kept, not deleted

        SaveLoadSystem::Save();  // the game goes on and saves afresh
        // The new file holds only the current scene: nothing from the damaged file is carried
        // over.
        EXPECT_EQ(Payload(), R"({"saveLoadData":{"SaveTestStart":{}},"lastScene":"SaveTestStart"})");
    }
}

TEST_F(SaveLoadSystemTest, UnwritableSaveDirectoryIsReportedNotFatal) {
    // A plain file named "saves" makes it impossible to create the directory. The save must log
    // the error and still keep its data in memory.
    TempDir::Write(dir.path() + "/saves", "a file where the directory should be");
    SaveLoadSystem::Save();
    EXPECT_TRUE(Log::Contains("Не удалось записать файл сохранения " + file(), LogLevel::Error));
    ASSERT_TRUE(SaveLoadSystem::allData);
    EXPECT_EQ(SaveLoadSystem::allData->lastScene, kStart);
}

TEST_F(SaveLoadSystemTest, AutoSaveSavesEveryIntervalAndClearsSaves) {
    GameObject* go = Engine::Get().CreateGameObject("AutoSave");
    auto* autoSave = go->AddComponent<AutoSave>();
    EXPECT_EQ(autoSave->intervalInSeconds, 5.0f);
    EXPECT_EQ(autoSave->savesLocation, file());

    // The first save is due at 5.0 seconds: at 4.9 there is no file, and at 5.1 there is one.
    driver.Seconds(4.9);
    EXPECT_FALSE(fs::exists(file()));  // never at once
    driver.Seconds(0.2);
    EXPECT_TRUE(fs::exists(file()));

    autoSave->ClearSaves();
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_TRUE(fs::is_directory(dir.path() + "/saves"));
    autoSave->ClearSaves();
    // Exactly two entries means the automatic save itself logged nothing.
    ASSERT_EQ(Log::Entries().size(), 2u);
    EXPECT_EQ(Log::Entries()[0].message, "Сохранения удалены!");
    EXPECT_EQ(Log::Entries()[1].message, "Сохранения отсутствуют!");
    EXPECT_EQ(Log::Entries()[1].level, LogLevel::Warning);

    driver.Seconds(5.0);
    EXPECT_TRUE(fs::exists(file()));  // and again, one interval later
    Destroy(go);
    driver.Frame();
    // Six seconds is longer than the interval, so a timer that outlived its object would write the
    // file again.
    fs::remove(file());
    driver.Seconds(6.0);
    EXPECT_FALSE(fs::exists(file()));  // gone with its object
}

}  // namespace
