// The engine does per frame only what has work: update lists hold enabled components, destroyed
// objects leave by their slot, transforms cache their world placement. These tests pin the answers
// that must not change with that bookkeeping.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

using namespace hexmoor::platform;

namespace {

std::vector<std::string>* g_calls = nullptr;

struct Ticker : Component {
    std::string tag;
    void Update() override {
        if (g_calls) g_calls->push_back(tag);
    }
};

// In its Update, enables `wake` and disables `sleep`.
struct Switcher : Component {
    Component* wake = nullptr;
    Component* sleep = nullptr;
    void Update() override {
        if (g_calls) g_calls->push_back("switcher");
        if (wake) wake->SetEnabled(true);
        if (sleep) sleep->SetEnabled(false);
        wake = sleep = nullptr;
    }
};

// Counts the changes of its object's world placement that it hears of.
struct PlacementWatcher : Component {
    PlacementWatcher() { WatchPlacement(); }
    int heard = 0;
    void OnTransformChanged() override { ++heard; }
};

class ChangeDrivenEngine : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        g_calls = &calls;
    }
    void TearDown() override {
        g_calls = nullptr;
        FreshEngineTest::TearDown();
    }
    Ticker* MakeTicker(const std::string& tag) {
        auto* t = GameObject::Create(tag)->AddComponent<Ticker>();
        t->tag = tag;
        return t;
    }
    std::vector<std::string> OneFrame() {
        calls.clear();
        driver.Frame();
        return calls;
    }
    std::vector<std::string> calls;
    HeadlessDriver driver;
};

TEST_F(ChangeDrivenEngine, ComponentsSwitchedOffAndOnKeepTheirPlaceInTheOrder) {
    Ticker* a = MakeTicker("a");
    Ticker* b = MakeTicker("b");
    MakeTicker("c");
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"a", "b", "c"}));

    b->SetUpdating(Component::kUpdate, false);
    a->SetEnabled(false);
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Engine::Get().updatingCount(), 1u);

    b->SetUpdating(Component::kUpdate, true);
    a->SetEnabled(true);
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"a", "b", "c"}));
    // Switched off while inactive: activation alone does not bring it back.
    b->SetUpdating(Component::kUpdate, false);
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"a", "c"}));
}

TEST_F(ChangeDrivenEngine, EnablingDuringAPassRunsOnlyThoseBehindTheCaller) {
    Ticker* before = MakeTicker("before");
    auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
    Ticker* after = MakeTicker("after");
    before->SetEnabled(false);
    after->SetEnabled(false);
    OneFrame();

    // Enabled by an earlier component in the same pass: called in this pass, as if never gone.
    switcher->wake = after;
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"switcher", "after"}));
    // Ahead of the caller: waits for the next pass, and the pass goes on without skipping anyone.
    switcher->wake = before;
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"switcher", "after"}));
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"before", "switcher", "after"}));
    // Disabled by an earlier component: not called.
    switcher->sleep = after;
    EXPECT_EQ(OneFrame(), (std::vector<std::string>{"before", "switcher"}));
}

TEST_F(ChangeDrivenEngine, ManyDestroysKeepCreationOrderForLookups) {
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 40; ++i) tickers.push_back(MakeTicker(std::to_string(i)));
    // Destroy most, over several frames, so the slots are closed up at least once.
    std::vector<std::string> kept;
    for (int i = 0; i < 40; ++i) {
        if (i % 5 == 0) kept.push_back(std::to_string(i));
        else Destroy(tickers[static_cast<size_t>(i)]->gameObject());
        if (i % 7 == 0) driver.Frame();
    }
    driver.Frame();
    std::vector<std::string> found;
    for (Ticker* t : Engine::Get().FindObjectsOfType<Ticker>()) found.push_back(t->tag);
    EXPECT_EQ(found, kept);
    EXPECT_EQ(OneFrame(), kept);
    EXPECT_EQ(Engine::Get().Find("35")->GetComponent<Ticker>()->tag, "35");
    EXPECT_EQ(Engine::Get().Find("36"), nullptr);
}

// The cached world placement against the same placement built from scratch.
TEST_F(ChangeDrivenEngine, CachedWorldPlacementFollowsEveryChangeUpTheTree) {
    auto* root = GameObject::Create("root");
    auto* mid = GameObject::Create("mid");
    auto* leaf = GameObject::Create("leaf");
    mid->transform()->SetParent(root->transform(), false);
    leaf->transform()->SetParent(mid->transform(), false);
    leaf->transform()->SetLocalPosition({1, 0, 0});
    auto expected = [&] {
        Matrix4 m(1.0f);
        for (Transform* t : {root->transform(), mid->transform(), leaf->transform()})
            m = m * glm::translate(Matrix4(1.0f), t->localPosition()) * glm::mat4_cast(t->localRotation()) *
                glm::scale(Matrix4(1.0f), t->localScale());
        return Vector3(m[3]);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"root moved", [&] { root->transform()->SetPosition({2, 0, 0}); }},
        {"mid turned", [&] { mid->transform()->SetLocalEulerAngles({0, 90, 0}); }},
        {"root scaled", [&] { root->transform()->SetLocalScale({2, 2, 2}); }},
        {"leaf moved in world", [&] { leaf->transform()->SetPosition({0, 0, 5}); }},
        {"mid moved to the top", [&] { mid->transform()->SetParent(nullptr, true); }},
        {"root turned after", [&] { root->transform()->Rotate({0, 45, 0}); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        (void)leaf->transform()->position();  // cache it first
        change();
        if (leaf->transform()->IsChildOf(root->transform())) {
            const Vector3 want = expected();
            EXPECT_NEAR(glm::distance(leaf->transform()->position(), want), 0.0f, 1e-4f);
        }
        EXPECT_NEAR(glm::distance(leaf->transform()->InverseTransformPoint(leaf->transform()->position()), Vector3(0)),
                    0.0f, 1e-4f);
    }
    EXPECT_NEAR(glm::distance(leaf->transform()->position(), Vector3(0, 0, 5)), 0.0f, 1e-4f)
        << "a moved root above no longer moves the leaf";
}

// Layouts write every element's placement each time they run: the same value again must leave the
// subtree clean, or every child would be rebuilt and every watcher told on every frame.
TEST_F(ChangeDrivenEngine, WritingTheSamePlacementAgainChangesNothing) {
    auto* root = GameObject::Create("root");
    auto* leaf = GameObject::Create("leaf");
    leaf->transform()->SetParent(root->transform(), false);
    auto* watcher = leaf->AddComponent<PlacementWatcher>();
    root->transform()->SetLocalPosition({1, 2, 3});
    root->transform()->SetLocalEulerAngles({0, 30, 0});
    root->transform()->SetLocalScale({2, 2, 2});
    (void)leaf->transform()->position();
    const int heard = watcher->heard;
    const uint64_t version = root->transform()->childrenVersion();
    const Transform* t = root->transform();
    root->transform()->SetLocalPosition(t->localPosition());
    root->transform()->SetLocalRotation(t->localRotation());
    root->transform()->SetLocalScale(t->localScale());
    root->transform()->SetPosition(t->position());
    EXPECT_EQ(watcher->heard, heard) << "nothing moved";
    leaf->transform()->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(root->transform()->childrenVersion(), version) << "the child was where it was written";
    root->transform()->SetLocalPosition({1, 2, 4});
    EXPECT_EQ(watcher->heard, heard + 1);
    EXPECT_NEAR(glm::distance(leaf->transform()->position(), Vector3(1, 2, 4)), 0.0f, 1e-5f);
}

}  // namespace
