/*
 * Exercises the ways of reaching an object that should exist once: an asset found by type, a scene
 * component made on demand, a persistent component that outlives a scene load, and a search that
 * fills a pointer. Most checks pair the pointer that comes back with the error in the log. The log
 * is therefore shared state within a test and has to be cleared before errors are counted. One
 * test covers the mode asset itself and the order in which it stores and announces a change.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "board/FindSingletonInProject.h"
#include "board/GameMode.h"
#include "board/PersistentSingleton.h"
#include "board/Singleton.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/SceneManager.h"

using namespace hexmoor;
using namespace hexmoor::platform;
using board::GameMode;

namespace singletons_test {
// The namespace is part of the expected object name "(singleton) singletons_test::Jukebox", so
// moving or renaming these types breaks SceneSingletonIsCreatedOnDemand.
struct Jukebox : board::Singleton<Jukebox> {};
struct Inputs : board::PersistentSingleton<Inputs> {};
}  // namespace singletons_test

namespace {
using singletons_test::Inputs;
using singletons_test::Jukebox;

class SingletonsTest : public hexmoor::test::FreshEngineTest {
protected:
};

TEST_F(SingletonsTest, AssetSingletonMissingDuplicateAndCached) {
    EXPECT_EQ(GameMode::Instance(), nullptr);
    EXPECT_TRUE(Log::Contains("Синглтон не создан для hexmoor::board::GameMode", LogLevel::Error));

    auto* a = Engine::Get().CreateAsset<GameMode>("GameMode");
    auto* b = Engine::Get().CreateAsset<GameMode>("GameMode 2");
    // Drops the error from the lookup with no asset, so the count of 2 below comes from the two
    // lookups that meet a duplicate.
    Log::Clear();
    EXPECT_EQ(GameMode::Instance(), nullptr);
    EXPECT_EQ(GameMode::Instance(), nullptr);  // nothing cached: the error repeats
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    EXPECT_TRUE(Log::Contains("Нельзя создавать более одного синглтона! hexmoor::board::GameMode", LogLevel::Error));

    // Unloading the duplicate is enough for the next lookup to succeed: the earlier failures leave
    // nothing behind that blocks it.
    Engine::Get().UnloadAsset(b);
    EXPECT_EQ(GameMode::Instance(), a);
    EXPECT_TRUE(a->keepLoaded);
    Engine::Get().UnloadUnusedAssets();
    EXPECT_EQ(GameMode::Instance(), a);
}

TEST_F(SingletonsTest, ModeAssignmentAlwaysRaises) {
    auto* mode = Engine::Get().CreateAsset<GameMode>("GameMode");
    std::vector<GameMode::Mode> seen;
    auto token = GameMode::OnChangeMode.Subscribe([&](GameMode::Mode m) {
        EXPECT_EQ(mode->currentMode(), m);  // stored before listeners run
        seen.push_back(m);
    });
    mode->Init();
    mode->setCurrentMode(GameMode::Mode::CameraControl);
    mode->setCurrentMode(GameMode::Mode::EditCell);
    // The event is a static member and the lambda holds references to locals, so the subscription
    // has to end before the test returns.
    GameMode::OnChangeMode.Unsubscribe(token);
    // Init raises CameraControl once, and setting that same mode again raises it a second time,
    // hence two equal entries before EditCell.
    EXPECT_EQ(seen, (std::vector<GameMode::Mode>{GameMode::Mode::CameraControl, GameMode::Mode::CameraControl,
                                                 GameMode::Mode::EditCell}));
}

TEST_F(SingletonsTest, SceneSingletonIsCreatedOnDemand) {
    EXPECT_FALSE(Jukebox::HasInstance());
    Jukebox* j = Jukebox::Instance();
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(Jukebox::HasInstance());
    EXPECT_EQ(j->gameObject()->name(), "(singleton) singletons_test::Jukebox");
    EXPECT_EQ(Jukebox::Instance(), j);
}

TEST_F(SingletonsTest, SecondPersistentSingletonRemovesItself) {
    // The builder is empty, so the loaded scene brings no Inputs of its own and the instance found
    // afterwards can only be `first`.
    SceneManager::Get().Register("Plain", 5, [](Scene&) {});
    auto* first = GameObject::Create("first")->AddComponent<Inputs>();
    // A Ref turns false once its target is destroyed, which a raw pointer could not show.
    Ref<GameObject> secondObject = GameObject::Create("second");
    Ref<Inputs> second = secondObject->AddComponent<Inputs>();
    HeadlessDriver driver;
    driver.Frame();
    EXPECT_FALSE(second);
    EXPECT_TRUE(secondObject);  // only the component goes
    SceneManager::Get().LoadSceneImmediate("Plain");
    EXPECT_EQ(Inputs::Instance(), first);
    EXPECT_FALSE(secondObject);
}

TEST_F(SingletonsTest, FindLeavesReferenceOnFailure) {
    GameMode* ref = nullptr;
    board::FindSingletonInProject<GameMode>::Find(ref);
    EXPECT_EQ(ref, nullptr);
    EXPECT_TRUE(Log::Contains("Синглтон типа hexmoor::board::GameMode не найден в проекте!!!", LogLevel::Error));
    auto* a = Engine::Get().CreateAsset<GameMode>("a");
    board::FindSingletonInProject<GameMode>::Find(ref);
    EXPECT_EQ(ref, a);
    // With `ref` already set, a failing search must leave it at `a`. The null check at the start
    // could not tell "untouched" from "reset to null".
    Engine::Get().CreateAsset<GameMode>("b");
    board::FindSingletonInProject<GameMode>::Find(ref);
    EXPECT_EQ(ref, a);
    EXPECT_TRUE(Log::Contains("найден в проекте в количестве более одного, удалите лишний!!!", LogLevel::Error));
}

}  // namespace
