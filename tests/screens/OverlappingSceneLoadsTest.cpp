/*
 * Starts one scene load while another is still pending and checks that the later one wins and
 * nobody is left waiting on the earlier one. The first test works on SceneManager directly and
 * holds on to the replaced operation; the second goes through LoadingScreen, whose routines do the
 * waiting. Both register empty scenes on a freshly reset engine and step frames by hand.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "screens/LoadingScreen.h"

using namespace hexmoor::platform;
using hexmoor::screens::LoadingScreen;

namespace {

// A load asked for while another is pending replaces it; whoever waits on the replaced one must
// still see it done, or a loading routine waits for ever and every later scene wait fails.
TEST(OverlappingSceneLoadsTest, EveryReplacedLoadIsDoneWhenItsReplacementIsActive) {
    struct Case {
        const char* name;
        // Starts the replacing load, always of LoadB, so the checks after it are the same for each
        // way of loading.
        std::function<void(SceneManager&)> second;
    } cases[] = {
        {"async over async", [](SceneManager& s) { s.LoadSceneAsync("LoadB"); }},
        {"end-of-frame load over async", [](SceneManager& s) { s.LoadScene("LoadB"); }},
        {"immediate load over async", [](SceneManager& s) { s.LoadSceneImmediate("LoadB"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        Log::Clear();
        HeadlessDriver driver;
        auto& scenes = SceneManager::Get();
        for (const char* name : {"LoadStart", "LoadA", "LoadB"}) scenes.Register(name, 950, [](Scene&) {});
        scenes.LoadSceneImmediate("LoadStart");
        auto first = scenes.LoadSceneAsync("LoadA");
        // Counts instead of setting a flag, so that a completion reported twice fails as well as
        // one never reported.
        int firstCompleted = 0;
        first->completed.Subscribe([&] { ++firstCompleted; });
        // One frame passes between the two requests, so the first load is already under way when
        // it is replaced.
        driver.Frame();
        c.second(scenes);
        // At most ten frames, so a load that never ends fails the next check instead of hanging
        // the test.
        for (int i = 0; i < 10 && scenes.loading(); ++i) driver.Frame();
        EXPECT_FALSE(scenes.loading());
        EXPECT_EQ(scenes.activeScene()->name(), "LoadB");
        EXPECT_TRUE(first->isDone);
        EXPECT_EQ(first->progress, 1.0f);
        EXPECT_EQ(firstCompleted, 1);
    }
}

TEST(OverlappingSceneLoadsTest, TheLoadingScreenEndsBothRoutinesAndLoadsAgainLater) {
    Engine::Get().Reset();
    HeadlessDriver driver;
    auto& scenes = SceneManager::Get();
    for (const char* name : {"LoadStart", "LoadA", "LoadB", "LoadC"}) scenes.Register(name, 950, [](Scene&) {});
    scenes.LoadSceneImmediate("LoadStart");
    auto* loading = GameObject::Create("LoadingScreen")->AddComponent<LoadingScreen>();
    loading->LoadScene("LoadA");
    // Asked for in the same frame as LoadA. If the routine waiting on LoadA never ended, isLoading
    // would stay true below.
    loading->LoadScene("LoadB");
    driver.Frames(10);
    EXPECT_FALSE(loading->isLoading());
    EXPECT_EQ(scenes.activeScene()->name(), "LoadB");
    // A third load shows that the screen is usable again after the overlap, not merely that it
    // reports being idle.
    loading->LoadScene("LoadC");
    driver.Frames(10);
    EXPECT_FALSE(loading->isLoading());
    EXPECT_EQ(scenes.activeScene()->name(), "LoadC");
}

}  // namespace
