/*
 * Pins when the engine calls a component's lifecycle methods, across frames, activation,
 * destruction, templates and scene loads. A recording component appends its tag and the callback's
 * name to a list owned by the fixture, reached through a global pointer because the engine, not
 * the test, makes the calls. Tests clear that list between steps, so each comparison covers one
 * step only. Time moves only when a test runs the headless driver, so whatever is logged before a
 * frame happened inside the call itself.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"

using namespace hexmoor::platform;

namespace {

// Points at the running fixture's list; while it is null, Say records nothing.
std::vector<std::string>* g_calls = nullptr;

struct Recorder : Component {
    std::string tag = "r";
    int designerValue = 0;
    // Stays -1 until Awake runs, so 0 would mean that Awake came before the designer value was
    // set.
    int valueSeenInAwake = -1;
    void Say(const std::string& what) {
        if (g_calls) g_calls->push_back(tag + ":" + what);
    }
    void Awake() override {
        valueSeenInAwake = designerValue;
        Say("Awake");
    }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

class CoreTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        // Unhooked before the base class tears down, so callbacks from then on are dropped instead
        // of being added to this test's list.
        g_calls = nullptr;
        FreshEngineTest::TearDown();
    }
    std::vector<std::string> calls;
    HeadlessDriver driver;
};

TEST_F(CoreTest, LifecycleOrderOverFrames) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    calls.clear();
    driver.Frame();  // 1/60 s: no physics step is due yet
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
    calls.clear();
    driver.Frame();  // 2/60 s passes the first 0.02 s step
    // Start ran in the first frame and is not repeated. The physics step comes ahead of Update:
    // 2/60 is about 0.033 s, past one step of 0.02 s but short of a second.
    EXPECT_EQ(calls, (std::vector<std::string>{"r:FixedUpdate", "r:Update", "r:LateUpdate"}));
    calls.clear();
    go->SetActive(false);
    go->SetActive(true);
    // No frame ran in between, so SetActive makes these calls itself, and switching back on does
    // not repeat Awake.
    EXPECT_EQ(calls, (std::vector<std::string>{"r:OnDisable", "r:OnEnable"}));
}

TEST_F(CoreTest, DestroyIsDeferredToEndOfFrameAndRefsReadAsNone) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Ref<Recorder> rec = child->AddComponent<Recorder>();
    Ref<GameObject> parentRef = parent;

    // Asks for the destruction from inside Update, then looks up the victim's child in the same
    // call. Clearing the victim makes later updates return early.
    struct Destroyer : Component {
        GameObject* victim = nullptr;
        bool stillThere = false;
        void Update() override {
            if (!victim) return;
            Destroy(victim);
            stillThere = Engine::Get().Find("child") != nullptr;  // answers queries until frame end
            victim = nullptr;
        }
    };
    auto* d = GameObject::Create("d")->AddComponent<Destroyer>();
    d->victim = parent;
    driver.Frame();
    EXPECT_TRUE(d->stillThere);
    EXPECT_FALSE(rec);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(Engine::Get().Find("child"), nullptr);
    ASSERT_GE(calls.size(), 2u);
    // Only the parent was asked to go, yet the child's recorder gets both calls, disable before
    // destroy. Earlier entries come from its creation and the frame, so only the last two are
    // compared.
    EXPECT_EQ(calls[calls.size() - 2], "r:OnDisable");
    EXPECT_EQ(calls.back(), "r:OnDestroy");
}

TEST_F(CoreTest, TemplateSetsDesignerValuesBeforeAwake) {
    Template tmpl("Tile", [](GameObject& root) {
        auto* r = root.AddComponent<Recorder>();
        // Set after AddComponent returns, which on a plain active object would already have run
        // Awake. The template has to hold Awake back until this builder is done for the 42 to be
        // seen.
        r->designerValue = 42;
        GameObject::Create("inner")->transform()->SetParent(root.transform(), false);
    });
    GameObject* a = tmpl.Instantiate(Vector3(1, 0, 2), kIdentityRotation);
    GameObject* b = tmpl.Instantiate();
    ASSERT_NE(a, b);
    EXPECT_EQ(a->GetComponent<Recorder>()->valueSeenInAwake, 42);
    EXPECT_EQ(a->transform()->position(), Vector3(1, 0, 2));
    EXPECT_NE(a->transform()->Find("inner"), nullptr);
    EXPECT_TRUE(a->transform()->Find("inner")->gameObject()->activeInHierarchy());
}

TEST_F(CoreTest, InactiveParentDefersAwakeUntilActivated) {
    auto* parent = GameObject::Create("p");
    parent->SetActive(false);
    auto* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(calls.empty());
    // The default lookup passes over inactive objects; the true argument includes them.
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(CoreTest, SceneLoadKeepsOnlySurvivors) {
    auto& scenes = SceneManager::Get();
    scenes.Register("One", 1, [](Scene&) { GameObject::Create("fromOne"); });
    scenes.Register("Two", 2, [](Scene&) { GameObject::Create("fromTwo"); });
    scenes.LoadSceneImmediate("One");
    DontDestroyOnLoad(GameObject::Create("keeper"));
    int loaded = 0;
    // Adds up build indexes, so the total of 2 below shows both which scene was reported and that
    // it was reported once.
    auto token = scenes.sceneLoaded.Subscribe([&](Scene* s) { loaded += s->buildIndex(); });
    auto op = scenes.LoadSceneAsync("Two");
    ASSERT_TRUE(op);
    // Starts below zero so that the first reading passes; after that progress may stand still but
    // not fall.
    float lastProgress = -1;
    while (!op->isDone) {
        EXPECT_GE(op->progress, lastProgress);
        lastProgress = op->progress;
        driver.Frame();
    }
    EXPECT_EQ(scenes.activeScene()->name(), "Two");
    EXPECT_EQ(scenes.activeScene()->buildIndex(), 2);
    EXPECT_EQ(loaded, 2);
    EXPECT_EQ(Engine::Get().Find("fromOne"), nullptr);
    EXPECT_NE(Engine::Get().Find("fromTwo"), nullptr);
    EXPECT_NE(Engine::Get().Find("keeper"), nullptr);
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(Log::Contains("Nowhere", LogLevel::Error));
    // The handler holds a reference to a local variable, so it must be gone before the test
    // returns.
    scenes.sceneLoaded.Unsubscribe(token);
}

}  // namespace
