#include <cmath>

#include "board/HexCoord.h"
#include "physics/PhysicsFixture.h"
#include "platform/physics/Physics.h"

using namespace hexmoor::platform;
using hexmoor::platform::testing::PhysicsTest;

namespace {

class PhysicsQuery : public PhysicsTest {};

TEST_F(PhysicsQuery, RayHitsTheNearestColliderOnTheMaskWithinItsLength) {
    auto* nearBox = Make<BoxCollider>("near", {0, 0, 5}, 3);
    auto* farSphere = Make<SphereCollider>("far", {0, 0, 10}, 4);
    Sync();
    const Ray ray({0, 0, 0}, {0, 0, 2});  // direction gets normalised

    auto hit = Physics::Raycast(ray, 100.0f, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, nearBox);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
    EXPECT_EQ(hit->gameObject(), nearBox->gameObject());

    // The mask skips the box; the sphere's near surface is 9.5 away.
    hit = Physics::Raycast(ray, 100.0f, LayerMask::FromLayer(4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, farSphere);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);

    // Too short to reach either, and an empty mask sees nothing.
    EXPECT_FALSE(Physics::Raycast(ray, 4.4f, LayerMask::Everything()));
    EXPECT_FALSE(Physics::Raycast(ray, 9.4f, LayerMask::FromLayer(4)));
    EXPECT_TRUE(Physics::Raycast(ray, 9.5f, LayerMask::FromLayer(4)));
    EXPECT_FALSE(Physics::Raycast(ray, 100.0f, LayerMask::Nothing()));
    RaycastHit out;
    ASSERT_TRUE(Physics::Raycast(ray, out, 100.0f, LayerMask::Everything()));
    EXPECT_EQ(out.collider, nearBox);
    EXPECT_FALSE(Physics::Raycast(ray, out, 1.0f, LayerMask::Everything()));
    EXPECT_EQ(out.collider, nearBox);  // left as it was

    // Ray pointing away, and a ray starting inside the box, hit nothing of it.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), 100.0f, LayerMask::Everything()));
    hit = Physics::Raycast(Ray({0, 0, 5}, {0, 0, 1}), 100.0f, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, farSphere);
}

TEST_F(PhysicsQuery, RaycastAllListsEveryHitNearestFirst) {
    auto* a = Make<SphereCollider>("a", {0, 0, 9});
    auto* b = Make<SphereCollider>("b", {0, 0, 3});
    auto* c = Make<BoxCollider>("c", {0, 0, 6});
    Make<SphereCollider>("off the ray", {5, 0, 6});
    Sync();
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}), 8.6f, LayerMask::Everything());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, b);
    EXPECT_EQ(hits[1].collider, c);
    EXPECT_EQ(hits[2].collider, a);
}

TEST_F(PhysicsQuery, DefaultMaskSkipsIgnoreRaycastLayer) {
    Make<SphereCollider>("ignored", {0, 0, 3}, LayerMask::kIgnoreRaycastLayer);
    auto* seen = Make<SphereCollider>("seen", {0, 0, 6}, 0);
    Sync();
    auto hit = Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, seen);
}

TEST_F(PhysicsQuery, OverlapSphereReturnsTouchingCollidersInRegistrationOrder) {
    auto* third = Make<SphereCollider>("third", {0.6f, 0, 0}, 8);
    auto* first = Make<BoxCollider>("first", {-0.5f, 0, 0}, 8);
    auto* other = Make<SphereCollider>("other layer", {0, 0, 0}, 9);
    auto* farAway = Make<SphereCollider>("far", {10, 0, 0}, 8);
    Sync();
    (void)farAway;
    auto found = Physics::OverlapSphere({0, 0, 0}, 0.25f, LayerMask::FromLayer(8) | LayerMask::FromLayer(9));
    EXPECT_EQ(found, (std::vector<Collider*>{third, first, other}));
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 0}, 0.25f, found, LayerMask::FromLayer(8)), 2u);
    EXPECT_EQ(found, (std::vector<Collider*>{third, first}));
    // Touching counts: the sphere's surface is exactly at x = 0.1.
    EXPECT_TRUE(Physics::CheckSphere({-0.1f, 0, 0}, 0.0f, LayerMask::FromLayer(9)));
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 1.0f, LayerMask::Everything()));
}

TEST_F(PhysicsQuery, HexPrismIsAHexagonNotACircle) {
    // Pointy-top: corners at +z/-z at the circumradius, flat sides at x = +/-0.5.
    auto* hex = Hex("cell", {0, 0, 0});
    hex->SetHeight(0.2f);
    Sync();
    const float R = HexPrismCollider::kDefaultRadius;
    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0.55f}, true},                  // towards a corner, beyond the inner circle
        {{0, 0, -0.55f}, true},
        {{0.5f * std::cos(glm::radians(60.0f)) * 1.1f, 0, 0.5f * std::sin(glm::radians(60.0f)) * 1.1f}, false},
        {{0.52f, 0, 0}, false},                 // past a flat side, inside the corner circle
        {{-0.52f, 0, 0}, false},
        {{0.49f, 0, 0}, true},
        {{0.45f, 0.11f, 0}, false},             // above the prism
        {{0.45f, 0.09f, 0}, true},
        {{0, 0, R + 0.01f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Physics::CheckSphere(c.point, 0.0f, LayerMask::Everything()), c.inside)
            << c.point.x << "," << c.point.y << "," << c.point.z;
        // A ray straight down onto the same spot agrees, and hits the top face.
        auto hit = Physics::Raycast(Ray(c.point + Vector3(0, 5, 0), {0, -1, 0}), 10.0f, LayerMask::Everything());
        const bool underTop = std::abs(c.point.y) <= 0.1f;
        if (underTop) {
            EXPECT_EQ(hit.has_value(), c.inside) << c.point.x << "," << c.point.z;
            if (hit) {
                EXPECT_NEAR(hit->point.y, 0.1f, 1e-5f);
            }
        }
    }
    // Side hit against the flat face facing +x.
    auto side = Physics::Raycast(Ray({3, 0, 0}, {-1, 0, 0}), 10.0f, LayerMask::Everything());
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->distance, 2.5f, 1e-5f);
    EXPECT_NEAR(side->normal.x, 1.0f, 1e-5f);
    // Sphere overlap near a corner: the corner at +z is R away from the centre.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, R + 0.05f}, 0.06f, LayerMask::Everything()));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, R + 0.05f}, 0.04f, LayerMask::Everything()));
}

TEST_F(PhysicsQuery, NeighbouringHexCellsTouchButNeighbourQueriesStayApart) {
    // A hex row and the next row: centres 1.0 apart, as the board lays them.
    auto* a = Hex("a", {0, 0, 0}, 8);
    auto* b = Hex("b", {1, 0, 0}, 8);
    auto* c = Hex("c", {0.5f, 0, 0.8660254f}, 8);
    Sync();
    EXPECT_EQ(Physics::OverlapSphere({1, 0, 0}, 0.25f, LayerMask::FromLayer(8)), (std::vector<Collider*>{b}));
    EXPECT_EQ(Physics::OverlapSphere({0.5f, 0, 0.8660254f}, 0.1f, LayerMask::FromLayer(8)), (std::vector<Collider*>{c}));
    // The point where three cells meet touches all three.
    EXPECT_EQ(Physics::OverlapSphere({0.5f, 0, 0.2886751f}, 0.001f, LayerMask::FromLayer(8)),
              (std::vector<Collider*>{a, b, c}));
}

TEST_F(PhysicsQuery, CollidersFollowRotationAndLossyScale) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});  // world x = 12
    child->transform()->SetLocalRotation(AngleAxis(90, {0, 1, 0}));
    auto* box = child->AddComponent<BoxCollider>();
    box->SetSize({2, 1, 0.5f});  // world: 4 x 2 x 1, turned so its length lies along z
    Sync();
    const Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 12.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 4.0f, 1e-4f);
    EXPECT_TRUE(Physics::CheckSphere({12, 0, 1.9f}, 0.0f, LayerMask::Everything()));
    EXPECT_FALSE(Physics::CheckSphere({12.6f, 0, 0}, 0.0f, LayerMask::Everything()));
    auto hit = Physics::Raycast(Ray({12, 0, 10}, {0, 0, -1}), 20.0f, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 8.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, 1.0f, 1e-4f);

    // A hex cell turned a quarter about y has its corners on x; stretched along x, its flat sides move out.
    auto* turned = Hex("turned", {0, 0, 20});
    turned->transform()->SetRotation(AngleAxis(90, {0, 1, 0}));
    auto* wide = Hex("wide", {0, 0, 30});
    wide->transform()->SetLocalScale({2, 1, 1});
    Sync();
    EXPECT_TRUE(Physics::CheckSphere({0.55f, 0, 20}, 0.0f, LayerMask::Everything()));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 20.52f}, 0.0f, LayerMask::Everything()));
    EXPECT_TRUE(Physics::CheckSphere({0.98f, 0, 30}, 0.0f, LayerMask::Everything()));
    EXPECT_FALSE(Physics::CheckSphere({1.02f, 0, 30}, 0.0f, LayerMask::Everything()));
    // A slanted side: the ray along the side's normal (60 degrees from +x) meets it 0.5 from the centre.
    const Vector3 n60{std::cos(glm::radians(60.0f)), 0, std::sin(glm::radians(60.0f))};
    Hex("slanted", {0, 0, 40});
    Sync();
    auto slanted = Physics::Raycast(Ray(Vector3(0, 0, 40) + n60 * 3.0f, -n60), 10.0f, LayerMask::Everything());
    ASSERT_TRUE(slanted);
    EXPECT_NEAR(slanted->distance, 2.5f, 1e-4f);
    EXPECT_NEAR(glm::dot(slanted->normal, n60), 1.0f, 1e-5f);

    // A sphere's radius scales by the largest axis.
    GameObject* s = GameObject::Create("s");
    s->transform()->SetLocalScale({1, 3, 1});
    auto* sphere = s->AddComponent<SphereCollider>();
    sphere->SetRadius(0.5f);
    EXPECT_NEAR(sphere->bounds().size().x, 3.0f, 1e-5f);
}

TEST_F(PhysicsQuery, LongRayOnABigBoardWalksOnlyTheCellsItCrosses) {
    // 200 x 200 hex cells; a ray along one row far above and one down onto the board.
    for (int row = 0; row < 200; ++row)
        for (int col = 0; col < 200; ++col)
            Hex("h", hexmoor::board::HexCoord(col - row / 2, row).WorldPosition(), 8);
    Sync();
    ASSERT_EQ(World().colliderCount(), 40000u);
    auto hit = Physics::Raycast(Ray({100.2f, 30, 86.6f}, {0, -1, 0.0001f}), 1000.0f, LayerMask::FromLayer(8));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.1f, 1e-4f);
    EXPECT_LT(World().lastQueryStats().cellsVisited, 10u);
    EXPECT_LT(World().lastQueryStats().shapesTested, 10u);

    // A grazing ray above the board, parallel to it: crosses ~200 cells and hits nothing.
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 0.5f, 10}, {1, 0, 0}), 1000.0f, LayerMask::FromLayer(8)));
    EXPECT_LT(World().lastQueryStats().cellsVisited, 260u);
    EXPECT_EQ(World().lastQueryStats().shapesTested, 0u);

    // The nearest along a row, and a miss once the mask excludes the board.
    hit = Physics::Raycast(Ray({-5, 0, 0}, {1, 0, 0}), 1000.0f, LayerMask::FromLayer(8));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, -0.5f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Ray({-5, 0, 0}, {1, 0, 0}), 1000.0f, LayerMask::FromLayer(9)));
}

TEST_F(PhysicsQuery, HugeCollidersAndCellSizeChangesKeepResults) {
    auto* ground = Make<BoxCollider>("ground", {0, -1, 0});
    ground->SetSize({2000, 1, 2000});
    auto* ball = Make<SphereCollider>("ball", {3, 0, 3});
    Sync();
    auto hit = Physics::Raycast(Ray({3, 10, 3}, {0, -1, 0}), 100.0f, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball);
    hit = Physics::Raycast(Ray({500, 10, 3}, {0, -1, 0}), 100.0f, LayerMask::Everything());
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ground);
    EXPECT_NEAR(hit->distance, 10.5f, 1e-4f);

    World().SetCellSize(0.25f);
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 3}, 0.1f, LayerMask::Everything()), (std::vector<Collider*>{ball}));
    EXPECT_EQ(Physics::OverlapSphere({3, -1, 3}, 0.1f, LayerMask::Everything()), (std::vector<Collider*>{ground}));
    World().SetCellSize(-1.0f);  // refused
    EXPECT_FLOAT_EQ(World().cellSize(), 0.25f);
    EXPECT_FALSE(Log::Entries().empty());
}

TEST(LayerMask, NamesMasksAndLowestLayer) {
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("CellOfWorld"), -1);
    LayerMask::SetLayerName(8, "CellOfWorld");
    LayerMask::SetLayerName(9, "PlaceZone");
    LayerMask::SetLayerName(40, "out of range");
    EXPECT_EQ(LayerMask::NameToLayer("CellOfWorld"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "PlaceZone");
    EXPECT_EQ(LayerMask::LayerToName(99), "");
    const LayerMask m = LayerMask::GetMask({"CellOfWorld", "PlaceZone", "nope"});
    EXPECT_EQ(m.value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(m.Contains(9));
    EXPECT_FALSE(m.Contains(10));
    EXPECT_FALSE(m.Contains(-1));
    EXPECT_EQ(LayerMask((1u << 5) | (1u << 9)).LowestLayer(), 5);
    EXPECT_EQ(LayerMask::Nothing().LowestLayer(), -1);
    EXPECT_EQ(LayerMask::FromLayer(32).value, 0u);
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("CellOfWorld"), -1);
}

}  // namespace
