#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/StaticMeshChunks.h"

using namespace hexmoor::platform;

namespace {
class StaticMeshChunksTest : public hexmoor::test::FreshEngineTest {
protected:
    MeshRenderer* Make(const Vector3& at, bool isStatic = true) {
        GameObject* go = GameObject::Create("Thing");
        go->transform()->SetPosition(at);
        go->AddComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>("m"));
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>("a"));
        r->SetStatic(isStatic);
        return r;
    }
    // The chunk holding a renderer, or -1.
    static int ChunkOf(const MeshRenderer* r) {
        const auto& chunks = StaticMeshChunks::Get().chunks();
        for (size_t i = 0; i < chunks.size(); ++i)
            if (std::count(chunks[i].members.begin(), chunks[i].members.end(), r)) return static_cast<int>(i);
        return -1;
    }
    static bool Dynamic(const MeshRenderer* r) {
        const auto& list = RenderRegistry<MeshRenderer>::items();
        return std::find(list.begin(), list.end(), r) != list.end();
    }
    static uint64_t Version(int chunk) { return StaticMeshChunks::Get().chunks()[static_cast<size_t>(chunk)].version; }
    // One frame, and the renderer's settling, as the renderer does it.
    void Frame() {
        driver.Frame();
        StaticMeshChunks::Get().Settle();
    }
    HeadlessDriver driver;
};
}  // namespace

// A renderer is drawn from exactly one place while enabled: its chunk when static, the dynamic list
// otherwise, and from neither while disabled, inactive or destroyed.
TEST_F(StaticMeshChunksTest, AnEnabledRendererIsInItsChunkOrOnTheDynamicListNeverBoth) {
    MeshRenderer* r = Make({1, 0, 1});
    auto where = [&] { return std::make_pair(ChunkOf(r) >= 0, Dynamic(r)); };
    EXPECT_EQ(where(), std::make_pair(true, false));
    r->SetStatic(false);
    EXPECT_EQ(where(), std::make_pair(false, true));
    r->SetStatic(true);
    r->SetEnabled(false);
    EXPECT_EQ(where(), std::make_pair(false, false));
    r->SetStatic(false);  // while disabled: joins nothing
    EXPECT_EQ(where(), std::make_pair(false, false));
    r->SetStatic(true);
    r->SetEnabled(true);
    EXPECT_EQ(where(), std::make_pair(true, false));
    r->gameObject()->SetActive(false);
    EXPECT_EQ(where(), std::make_pair(false, false));
    r->gameObject()->SetActive(true);
    EXPECT_EQ(where(), std::make_pair(true, false));
    const size_t settled = StaticMeshChunks::Get().settledCount();
    Destroy(r->gameObject());
    driver.Frame();
    EXPECT_EQ(StaticMeshChunks::Get().settledCount(), settled - 1);
}

// Neighbours share a chunk; a far one has its own, and the order runs along rows.
TEST_F(StaticMeshChunksTest, ChunksFollowWorldPositionAndRunInRows) {
    const float s = StaticMeshChunks::kChunkSize;
    MeshRenderer* a = Make({0.5f, 0, 0.5f});
    MeshRenderer* b = Make({s - 0.5f, 3, s - 0.5f});
    MeshRenderer* c = Make({-0.5f, 0, 0.5f});
    MeshRenderer* d = Make({0.5f, 0, s + 0.5f});
    EXPECT_EQ(ChunkOf(a), ChunkOf(b));
    EXPECT_NE(ChunkOf(a), ChunkOf(c));
    EXPECT_NE(ChunkOf(a), ChunkOf(d));
    const auto& order = StaticMeshChunks::Get().spatialOrder();
    auto rank = [&](const MeshRenderer* r) { return std::find(order.begin(), order.end(), static_cast<uint32_t>(ChunkOf(r))) - order.begin(); };
    EXPECT_EQ(rank(c) + 1, rank(a));  // west of it, same row
    EXPECT_LT(rank(a), rank(d));      // the next row up
}

// Whatever changes what a static renderer draws moves its chunk's version, so the picture is
// rebuilt; changes to a dynamic renderer do not touch any chunk.
TEST_F(StaticMeshChunksTest, EveryChangeOfLookMovesTheChunkVersion) {
    const struct {
        const char* what;
        std::function<void(MeshRenderer*)> change;
    } cases[] = {
        {"materials", [](MeshRenderer* r) { r->SetSharedMaterial(std::make_shared<Material>("b")); }},
        {"mesh", [](MeshRenderer* r) { r->GetComponent<MeshFilter>()->SetSharedMesh(std::make_shared<Mesh>("n")); }},
        {"layer", [](MeshRenderer* r) { r->gameObject()->SetLayer(5); }},
        {"look fields", [](MeshRenderer* r) {
             r->emissionBoost = Vector3(0.2f);
             r->LookChanged();
         }},
        {"a second member", [this](MeshRenderer* r) { Make(r->transform()->position() + Vector3(0.1f, 0, 0)); }},
        {"a member leaving", [](MeshRenderer* r) { r->SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        MeshRenderer* r = Make({20, 0, 20});
        const int chunk = ChunkOf(r);
        const uint64_t before = Version(chunk);
        c.change(r);
        EXPECT_GT(Version(chunk), before) << c.what;
        Destroy(r->gameObject());
        driver.Frame();
    }
    MeshRenderer* still = Make({20, 0, 20});
    MeshRenderer* dynamic = Make({20.5f, 0, 20}, false);
    const uint64_t before = Version(ChunkOf(still));
    dynamic->SetSharedMaterial(std::make_shared<Material>("c"));
    dynamic->transform()->SetPosition({20.6f, 0, 20});
    EXPECT_EQ(Version(ChunkOf(still)), before);
}

// A static renderer that moves draws dynamically until it has stood still for a few frames, then
// settles into the chunk of where it stands; moving the parent moves it too.
TEST_F(StaticMeshChunksTest, AMovingRendererIsDrawnDynamicallyUntilItSettlesWhereItStands) {
    GameObject* parent = GameObject::Create("Parent");
    MeshRenderer* r = Make({0.5f, 0, 0.5f});
    MeshRenderer* neighbour = Make({0.7f, 0, 0.5f});  // in the same chunk
    const int home = ChunkOf(neighbour);
    const uint64_t before = Version(home);
    r->transform()->SetParent(parent->transform(), true);
    for (int f = 0; f < 5; ++f) {
        parent->transform()->SetPosition({f * 10.0f, 0, 0});
        Frame();
        EXPECT_EQ(ChunkOf(r), -1) << "frame " << f;
        EXPECT_TRUE(Dynamic(r));
    }
    EXPECT_GT(Version(home), before);  // it left
    for (int f = 0; f < StaticMeshChunks::kStillFrames + 1; ++f) Frame();
    EXPECT_FALSE(Dynamic(r));
    ASSERT_GE(ChunkOf(r), 0);
    const auto& chunk = StaticMeshChunks::Get().chunks()[static_cast<size_t>(ChunkOf(r))];
    EXPECT_EQ(chunk.x, static_cast<int>(std::floor(40.5f / StaticMeshChunks::kChunkSize)));
    EXPECT_EQ(ChunkOf(neighbour), home);
    // Destroyed while moving, it leaves the dynamic list too.
    r->transform()->SetPosition({0, 0, 0});
    Frame();
    Destroy(r->gameObject());
    driver.Frame();
    EXPECT_EQ(StaticMeshChunks::Get().movingCount(), 0u);
}
