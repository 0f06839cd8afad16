#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "prefs/TempDir.h"
#include "scenes/GameBootstrap.h"
#include "screens/LoadingScreen.h"
#include "screens/SceneNames.h"

using namespace hexmoor;
using namespace hexmoor::platform;
using screens::LoadingScreen;

namespace {

struct Waker : Component {
    static inline std::vector<std::string> woken;
    void Awake() override { woken.push_back(gameObject()->name()); }
};

// What the loading screen showed at the end of each frame of one load, up to its end.
struct Watch {
    std::vector<float> slider;
    bool shownWhileLoading = true;  // at the end of every frame of the load
    bool hiddenAfter = false;
};

Watch WatchLoad(HeadlessDriver& driver, LoadingScreen* loading, const std::string& scene) {
    Watch w;
    loading->LoadScene(scene);
    for (int i = 0; i < 600 && loading->isLoading(); ++i) {
        driver.Frame();
        if (!loading->isLoading()) break;
        w.shownWhileLoading = w.shownWhileLoading && loading->canvasGroup->alpha == 1.0f;
        w.slider.push_back(loading->slider->value());
    }
    w.hiddenAfter = !loading->isLoading() && loading->canvasGroup->alpha == 0.0f;
    return w;
}

// Never falling, and rising over the load.
void ExpectRising(const std::vector<float>& values) {
    ASSERT_GE(values.size(), 2u);
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]) << "frame " << i;
    EXPECT_LT(values.front(), values.back());
    EXPECT_LT(values.back(), 1.0f);
}

// A scene built in steps, one a frame: the screen shows each step's progress, the scene's objects
// wake together after the last, and what others create meanwhile wakes at once.
TEST(LoadingProgressTest, StepsShowTheirProgressAndTheSceneWakesWhole) {
    Engine::Get().Reset();
    HeadlessDriver driver;
    auto& scenes = SceneManager::Get();
    Waker::woken.clear();
    scenes.Register("StepsFrom", 960, [](Scene&) {});
    scenes.Register("StepsTo", 961, [](Scene&) {
        GameObject::Create("built")->AddComponent<Waker>();
        for (const char* name : {"step1", "step2", "step3"})
            SceneManager::Get().AddBuildStep([name] { GameObject::Create(name)->AddComponent<Waker>(); });
    });
    scenes.LoadSceneImmediate("StepsFrom");
    GameObject* screen = GameObject::Create("LoadingScreen");
    GameObject* picture = GameObject::Create("Picture");
    picture->transform()->SetParent(screen->transform());
    picture->AddComponent<CanvasGroup>();
    auto* loading = screen->AddComponent<LoadingScreen>();
    loading->slider = picture->AddComponent<Slider>();
    driver.Frame();

    auto op = scenes.LoadSceneAsync("StepsTo");
    std::vector<float> progress;
    driver.Frame();  // the builder
    GameObject::Create("outsider")->AddComponent<Waker>();
    EXPECT_EQ(Waker::woken, std::vector<std::string>{"outsider"});
    while (!op->isDone && progress.size() < 10) {
        progress.push_back(op->progress);
        EXPECT_EQ(Waker::woken.size(), 1u) << "woke before the last step";
        driver.Frame();
    }
    EXPECT_EQ(progress.size(), 3u);  // the builder and two of its steps before the last frame
    ExpectRising(progress);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Waker::woken, (std::vector<std::string>{"outsider", "built", "step1", "step2", "step3"}));

    // Through the loading screen: shown with the rising progress, hidden once the scene is there.
    const Watch w = WatchLoad(driver, loading, "StepsTo");
    EXPECT_TRUE(w.shownWhileLoading);
    EXPECT_GE(w.slider.size(), 3u);
    ExpectRising(w.slider);
    EXPECT_TRUE(w.hiddenAfter);
    EXPECT_EQ(scenes.activeScene()->name(), "StepsTo");
}

// With a budget a load builds in a frame the steps that fit: it starts the next step while the time
// spent stays under the budget, runs at least one a frame however long it takes, and the scene comes
// out the same, built in the same order and woken whole after the last step.
TEST(LoadingProgressTest, ABudgetBuildsTheStepsThatFitAFrameInTheirOrder) {
    using std::chrono::milliseconds;
    struct Case {
        milliseconds budget, stepCost;
        int frames;
    };
    const Case cases[] = {
        {milliseconds(0), milliseconds(4), 6},     // no budget: a step a frame
        {milliseconds(10), milliseconds(4), 2},    // the builder and two steps, then three
        {milliseconds(10), milliseconds(30), 6},   // each step over the budget alone
        {milliseconds(100), milliseconds(4), 1},   // all at once
    };
    const std::vector<std::string> order = {"built", "step1", "step2", "step3", "step4", "step5"};
    for (const Case& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budget.count()) + " ms, steps of " + std::to_string(c.stepCost.count()) + " ms");
        Engine::Get().Reset();
        HeadlessDriver driver;
        auto& scenes = SceneManager::Get();
        std::chrono::steady_clock::time_point now{};
        scenes.SetBuildBudget(c.budget, [&now] { return now; });
        Waker::woken.clear();
        auto part = [&now, cost = c.stepCost](const std::string& name) {
            now += cost;
            GameObject::Create(name)->AddComponent<Waker>();
        };
        scenes.Register("BudgetFrom", 962, [](Scene&) {});
        scenes.Register("BudgetTo", 963, [&](Scene&) {
            part(order[0]);
            for (size_t i = 1; i < order.size(); ++i) SceneManager::Get().AddBuildStep([&, i] { part(order[i]); });
        });
        scenes.LoadSceneImmediate("BudgetFrom");
        const uint64_t wokenBefore = scenes.scenesWoken();
        auto op = scenes.LoadSceneAsync("BudgetTo");
        int frames = 0;
        while (!op->isDone && frames < 20) {
            EXPECT_TRUE(Waker::woken.empty()) << "woke before the last step";
            driver.Frame();
            ++frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(Waker::woken, order);
        EXPECT_EQ(scenes.scenesWoken(), wokenBefore + 1);
        EXPECT_EQ(scenes.activeScene()->name(), "BudgetTo");
    }
    SceneManager::Get().SetBuildBudget(milliseconds(0));
}

// The game's own scenes: the menu and the board build over several frames behind the loading screen,
// which hides once they are there.
TEST(LoadingProgressTest, TheGameScenesShowRealProgress) {
    TempDir dir;
    Engine::Get().Reset();
    Log::Clear();
    scenes::GameBootstrap::Options options;
    options.dataDir = dir.path();
    scenes::GameBootstrap::Start(options);
    HeadlessDriver driver;
    SceneManager::Get().LoadSceneImmediate(screens::SceneNames::START);
    LoadingScreen* loading = LoadingScreen::instance();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->slider && loading->canvasGroup);
    ASSERT_TRUE(driver.Until([&] { return SceneManager::Get().activeScene()->name() == screens::SceneNames::MAIN_MENU &&
                                          !loading->isLoading(); }, 200));
    for (const char* scene : {screens::SceneNames::GAME, screens::SceneNames::MAIN_MENU}) {
        SCOPED_TRACE(scene);
        const Watch w = WatchLoad(driver, loading, scene);
        EXPECT_TRUE(w.shownWhileLoading);
        ExpectRising(w.slider);
        EXPECT_TRUE(w.hiddenAfter);
        EXPECT_EQ(SceneManager::Get().activeScene()->name(), scene);
    }
    scenes::GameBootstrap::Shutdown();
}

}  // namespace
