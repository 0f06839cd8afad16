#include "physics/PhysicsFixture.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

using namespace hexmoor::platform;
using hexmoor::platform::testing::PhysicsTest;

namespace {

class PhysicsStepVisibility : public PhysicsTest {
protected:
    static bool Found(const Vector3& p) { return Physics::CheckSphere(p, 0.1f, LayerMask::Everything()); }
    // Runs frames up to (not including) the next one that has a physics step.
    void FramesUntilBeforeStep() {
        for (int i = 0; i < 10; ++i) {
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
    EXPECT_TRUE(Physics::CheckSphere({7, 0, 0}, 0.1f, LayerMask::FromLayer(8)));
    driver.PhysicsSteps(1);
    EXPECT_FALSE(Physics::CheckSphere({7, 0, 0}, 0.1f, LayerMask::FromLayer(8)));
    EXPECT_TRUE(Physics::CheckSphere({7, 0, 0}, 0.1f, LayerMask::FromLayer(9)));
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
    EXPECT_FALSE(Found({4, 0, 0}));
    driver.PhysicsSteps(1);
    EXPECT_TRUE(Found({2, 0, 0}));
    EXPECT_TRUE(Found({4, 0, 0}));
}

}  // namespace
