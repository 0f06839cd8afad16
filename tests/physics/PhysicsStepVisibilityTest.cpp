/*
 * Pins down when queries notice a change to a collider: at the next physics step or explicit sync,
 * not when the change is made. The tests change a collider or its ancestors, query at once to see
 * the old state, run a step on the driver and query again. Destroying an object and resetting the
 * engine or the world are checked as well, since those take colliders out by other routes.
 */
#include <functional>

#include "physics/PhysicsFixture.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

using namespace hexmoor::platform;
using hexmoor::platform::testing::PhysicsTest;

namespace {

class PhysicsStepVisibility : public PhysicsTest {
protected:
    // A hit means that some collider on any layer lies within 0.1 of the point, not which one, so
    // the tests that need an identity use OverlapSphere or Raycast instead.
    static bool Found(const Vector3& p) { return Physics::CheckSphere(p, 0.1f, LayerMask::Everything()); }
    // Runs frames up to (not including) the next one that has a physics step.
    void FramesUntilBeforeStep() {
        for (int i = 0; i < 10; ++i) {
            // Predicts whether the next 1/60 s frame crosses a 0.02 s step boundary. At time 0.1
            // with 5 steps done, 0.1167 / 0.02 is 5.83, which floors to 5, so a frame is run; then
            // 0.1333 / 0.02 is 6.67, 6 exceeds 5 and the loop returns. The 1e-6 keeps a quotient
            // that rounding left just under a whole number from being floored one too low.
            const double acc = Time::time + 1.0 / 60.0;
            if (std::floor(acc / 0.02 + 1e-6) > Time::physicsStepCount) return;
            driver.Frame();
        }
    }
};

TEST_F(PhysicsStepVisibility, NewCollidersAppearAtTheNextPhysicsStep) {
    driver.Frames(1);
    Hex("new", {0, 0, 0});
    EXPECT_FALSE(Found({0, 0, 0}));  // created this frame
    const int64_t steps = Time::physicsStepCount;
    driver.PhysicsSteps(1);
    ASSERT_GT(Time::physicsStepCount, steps);
    EXPECT_TRUE(Found({0, 0, 0}));
}

TEST_F(PhysicsStepVisibility, MovesDisablingAndLayerChangesWaitForTheStep) {
    auto* hex = Hex("cell", {0, 0, 0}, 8);
    driver.PhysicsSteps(1);
    ASSERT_TRUE(Found({0, 0, 0}));

    hex->transform()->SetPosition({5, 0, 0});
    EXPECT_TRUE(Found({0, 0, 0}));
    EXPECT_FALSE(Found({5, 0, 0}));
    RaycastHit probe;
    // The collider's own Raycast answers from the shape of the last step too: the ray down at x =
    // 5, where the transform already is, misses, and the one at the old x = 0 hits.
    EXPECT_FALSE(hex->Raycast(Ray({5, 1, 0}, {0, -1, 0}), 5.0f, probe));
    EXPECT_TRUE(hex->Raycast(Ray({0, 1, 0}, {0, -1, 0}), 5.0f, probe));
    driver.PhysicsSteps(1);
    EXPECT_FALSE(Found({0, 0, 0}));
    EXPECT_TRUE(Found({5, 0, 0}));
    // bounds() follows the transform at once.
    hex->transform()->SetPosition({7, 0, 0});
    EXPECT_NEAR(hex->bounds().center.x, 7.0f, 1e-5f);
    driver.PhysicsSteps(1);

    hex->SetEnabled(false);
    EXPECT_TRUE(Found({7, 0, 0}));
    driver.PhysicsSteps(1);
    EXPECT_FALSE(Found({7, 0, 0}));
    EXPECT_FALSE(hex->inPhysicsWorld());
    hex->SetEnabled(true);
    driver.PhysicsSteps(1);
    EXPECT_TRUE(Found({7, 0, 0}));

    hex->gameObject()->SetActive(false);
    driver.PhysicsSteps(1);
    EXPECT_FALSE(Found({7, 0, 0}));
    hex->gameObject()->SetActive(true);
    driver.PhysicsSteps(1);
    EXPECT_TRUE(Found({7, 0, 0}));

    hex->gameObject()->SetLayer(9);
    // Mask filtering uses the layer taken in at the last step, so the cell still answers to layer
    // 8 although its object is already on layer 9.
    EXPECT_TRUE(Physics::CheckSphere({7, 0, 0}, 0.1f, LayerMask::FromLayer(8)));
    driver.PhysicsSteps(1);
    EXPECT_FALSE(Physics::CheckSphere({7, 0, 0}, 0.1f, LayerMask::FromLayer(8)));
    EXPECT_TRUE(Physics::CheckSphere({7, 0, 0}, 0.1f, LayerMask::FromLayer(9)));
}

// A step syncs only what changed: each way a collider's placement can change reaches it, and only
// at the next step.
TEST_F(PhysicsStepVisibility, ChangesThroughAncestorsAndSettingsReachTheColliderAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(GameObject* grandparent, GameObject* parent, HexPrismCollider* hex)> change;
        Vector3 before, after;
    };
    // The cell starts at (1, 0, 0) under two parents at the origin. A quarter turn of the parent
    // about y therefore carries it to (0, 0, -1), and a scale of three carries it to (3, 0, 0).
    const std::vector<Case> cases = {
        {"grandparent moved", [](GameObject* g, GameObject*, HexPrismCollider*) { g->transform()->SetPosition({3, 0, 0}); },
         {1, 0, 0}, {4, 0, 0}},
        {"parent turned", [](GameObject*, GameObject* p, HexPrismCollider*) { p->transform()->SetEulerAngles({0, 90, 0}); },
         {1, 0, 0}, {0, 0, -1}},
        {"parent scaled", [](GameObject*, GameObject* p, HexPrismCollider*) { p->transform()->SetLocalScale(Vector3(3.0f)); },
         {1, 0, 0}, {3, 0, 0}},
        {"moved to another parent", [](GameObject*, GameObject*, HexPrismCollider* h) {
             // SetParent with false keeps the local position, so the local (1, 0, 0) under a
             // parent at (0, 0, 6) becomes (1, 0, 6) in the world.
             auto* other = GameObject::Create("other");
             other->transform()->SetPosition({0, 0, 6});
             h->transform()->SetParent(other->transform(), false);
         }, {1, 0, 0}, {1, 0, 6}},
        {"radius grown", [](GameObject*, GameObject*, HexPrismCollider* h) { h->SetRadius(3.0f); }, {3, 0, 0}, {3, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty engine, or the cell of the case before would still answer
        // at (1, 0, 0).
        Engine::Get().Reset();
        auto* grandparent = GameObject::Create("grandparent");
        auto* parent = GameObject::Create("parent");
        parent->transform()->SetParent(grandparent->transform());
        auto* hex = Hex("cell", {1, 0, 0});
        hex->transform()->SetParent(parent->transform());
        driver.PhysicsSteps(1);
        // The world matrices are read (and cached) before the change, as the renderer would.
        ASSERT_NEAR(hex->transform()->position().x, 1.0f, 1e-5f);
        // Growing is the one case whose probe starts empty and ends covered: (3, 0, 0) is outside
        // the default cell at (1, 0, 0) but inside it at radius 3. The cases that move the cell
        // expect the reverse at their first point.
        const bool grows = std::string(c.what) == "radius grown";
        ASSERT_EQ(Found(c.before), !grows);

        c.change(grandparent, parent, hex);
        EXPECT_EQ(Found(c.before), !grows) << "seen before the step";
        driver.PhysicsSteps(1);
        EXPECT_TRUE(Found(c.after));
        EXPECT_EQ(Found(c.before), grows);
    }
}

TEST_F(PhysicsStepVisibility, DisabledCollidersLeaveTheStepAndComeBackInTheirOrder) {
    auto* first = Hex("first", {0, 0, 0});
    auto* second = Hex("second", {0.3f, 0, 0});
    driver.PhysicsSteps(1);
    driver.PhysicsSteps(1);
    EXPECT_EQ(World().lastSyncCount(), 0u) << "nothing changed, nothing synced";

    first->gameObject()->SetActive(false);
    driver.PhysicsSteps(1);
    EXPECT_EQ(World().colliderCount(), 1u);
    // Moved while out of the world: nothing is queued, and it comes back where it now is.
    first->transform()->SetPosition({0.2f, 0, 0});
    EXPECT_EQ(World().queuedCount(), 0u);
    driver.PhysicsSteps(1);
    EXPECT_EQ(World().lastSyncCount(), 0u);

    first->gameObject()->SetActive(true);
    // Both cells cover this point, so finding only the second shows that reactivating the first
    // has no effect before the step.
    EXPECT_EQ(Physics::OverlapSphere({0.15f, 0, 0}, 0.1f, LayerMask::Everything()), (std::vector<Collider*>{second}));
    driver.PhysicsSteps(1);
    // Registration order still puts the first one first.
    EXPECT_EQ(Physics::OverlapSphere({0.15f, 0, 0}, 0.1f, LayerMask::Everything()),
              (std::vector<Collider*>{first, second}));
    EXPECT_NEAR(first->ClosestPoint({5, 0, 0}).x, 0.2f + 0.5f, 1e-4f);
}

TEST_F(PhysicsStepVisibility, DestroyedCollidersAnswerUntilGoneAndAreNeverReturnedAfter) {
    auto* hex = Hex("cell", {0, 0, 0});
    auto* other = Hex("other", {0.3f, 0, 0});
    driver.PhysicsSteps(1);
    Ref<GameObject> ref(hex->gameObject());
    Destroy(hex->gameObject());
    // Until the end of the frame the object still answers queries.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, LayerMask::Everything()),
              (std::vector<Collider*>{hex, other}));
    FramesUntilBeforeStep();
    driver.Frame();  // end of this frame destroys it
    ASSERT_FALSE(ref);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f, LayerMask::Everything()), (std::vector<Collider*>{other}));
    // The second cell reaches from x = -0.2 to 0.8, so a ray down at x = 0 now lands on it instead
    // of on the destroyed one.
    auto hit = Physics::Raycast(Ray({0, 5, 0}, {0, -1, 0}), 10.0f, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, other);
    EXPECT_EQ(World().colliderCount(), 1u);

    // A component destroyed on its own goes too.
    Destroy(other);
    driver.Frame();
    driver.PhysicsSteps(1);
    EXPECT_EQ(World().colliderCount(), 0u);
    EXPECT_FALSE(Found({0.3f, 0, 0}));
}

TEST_F(PhysicsStepVisibility, RoutineWaitingForThePhysicsStepSeesNewColliders) {
    struct Spawner : Component {
        // Both flags start opposite to the expected result, so a routine that never runs fails the
        // test.
        bool seenBefore = true, seenAfter = false;
        Routine cr_spawn() {
            auto* go = GameObject::Create("spawned");
            go->AddComponent<HexPrismCollider>();
            seenBefore = Physics::CheckSphere({0, 0, 0}, 0.1f, LayerMask::Everything());
            co_await NextPhysicsStep{};
            seenAfter = Physics::CheckSphere({0, 0, 0}, 0.1f, LayerMask::Everything());
        }
    };
    auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
    s->StartRoutine(s->cr_spawn());
    driver.PhysicsSteps(2);
    EXPECT_FALSE(s->seenBefore);
    EXPECT_TRUE(s->seenAfter);
}

TEST_F(PhysicsStepVisibility, SurvivesEngineResetAndExplicitSync) {
    Hex("before reset", {0, 0, 0});
    driver.PhysicsSteps(1);
    ASSERT_TRUE(Found({0, 0, 0}));
    Engine::Get().Reset();  // drops every hook and object
    EXPECT_FALSE(Found({0, 0, 0}));
    EXPECT_EQ(World().colliderCount(), 0u);

    Hex("after reset", {2, 0, 0});
    driver.PhysicsSteps(1);  // the world hooked itself again
    EXPECT_TRUE(Found({2, 0, 0}));

    Hex("explicit", {4, 0, 0});
    EXPECT_FALSE(Found({4, 0, 0}));
    World().SyncTransforms();
    EXPECT_TRUE(Found({4, 0, 0}));

    // A world reset takes the live colliders in again at the next step.
    World().Reset();
    // The reset empties the world at once, although the objects and their colliders are still
    // alive.
    EXPECT_FALSE(Found({4, 0, 0}));
    driver.PhysicsSteps(1);
    EXPECT_TRUE(Found({2, 0, 0}));
    EXPECT_TRUE(Found({4, 0, 0}));
}

}  // namespace
