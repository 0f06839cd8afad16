/*
 * Checks the generated look of the hexagonal tiles and vehicles: first the raw meshes and
 * materials from the factories, then the TileVisual component over running frames. The factories
 * hand out shared meshes and materials, so many checks compare pointers, not contents. A tile
 * reacts to repaints, highlights and flashes during frames and drops off the engine's late update
 * list once settled, which the tests watch through lateUpdatingCount(). Season and materials are
 * shared between tiles, so a test that changes them has to mind what it leaves behind.
 */
#include <cmath>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderRegistry.h"
#include "look/TileMeshFactory.h"
#include "look/VehicleMeshFactory.h"
#include "look/TileFlashes.h"
#include "look/TileVisual.h"

using namespace hexmoor::platform;
using namespace hexmoor::look;

namespace {
const char* kAllKinds[] = {"Forest", "River", "Field", "Road", "Bonus", "City", "Sawmill", "WaterMill", "Barn", "Lake", "Rails", "Nothing"};

// Every triangle is wound the way the renderer treats as front: its normal agrees with its corners.
void ExpectFrontFacing(const Mesh& m) {
    // ASSERT leaves only this helper, so the calling test goes on with its next mesh after a
    // failure.
    ASSERT_TRUE(m.IsValid()) << m.name;
    // The inner bound is written as i + 2 < size because size() - 2 would wrap around for an empty
    // submesh.
    for (const auto& sub : m.submeshes)
        for (size_t i = 0; i + 2 < sub.size(); i += 3) {
            const Vector3 &a = m.positions[sub[i]], &b = m.positions[sub[i + 1]], &c = m.positions[sub[i + 2]];
            // For a = (0,0,0), b = (0,0,1), c = (1,0,0) the cross product is (0,1,0), so this
            // order faces up. Asking for more than zero below also rejects triangles without area.
            Vector3 face = glm::cross(b - a, c - a);
            ASSERT_GT(glm::dot(face, m.normals[sub[i]]), 0.0f) << m.name << " triangle " << i / 3;
        }
}

// Angle in the ground plane, 0 along +x and 90 along +z. atan2 gives -180 to 180; adding 360
// before fmod brings that into 0 to 360, so (0,0,-1) turns from -90 into 270.
float AngleDeg(const Vector3& v) { return std::fmod(glm::degrees(std::atan2(v.z, v.x)) + 360.0f, 360.0f); }
// Takes the shorter way round the circle: 350 and 10 differ by 340, which becomes 20.
float AngleBetween(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}
}  // namespace

TEST(TileMesh, SixSectorsInTheGamesSideOrderAndNeighboursTouch) {
    // Where the game puts the neighbour beyond each side: TopLeft, TopRight, Left, Right, BottomLeft, BottomRight.
    const Vector3 neighbour[6] = {{-0.5f, 0, 0.866f}, {0.5f, 0, 0.866f}, {-1, 0, 0}, {1, 0, 0}, {-0.5f, 0, -0.866f}, {0.5f, 0, -0.866f}};
    for (int side = 0; side < 6; ++side) {
        Vector3 d = TileMeshFactory::SideDirection(side);
        EXPECT_NEAR(glm::length(d - neighbour[side]), 0.0f, 1e-3f) << side;
        // Sides s and 5 - s face each other: side 0 is (-0.5, 0.866) and side 5 is (0.5, -0.866),
        // which add up to zero. The limit is tighter than the one above because that table is
        // rounded to three decimals.
        EXPECT_NEAR(glm::length(d + TileMeshFactory::SideDirection(5 - side)), 0.0f, 1e-5f) << "opposite of " << side;
    }
    for (MeshPtr mesh : {TileMeshFactory::TileMesh(), TileMeshFactory::TileMeshFar()}) {
        ExpectFrontFacing(*mesh);
        ASSERT_EQ(mesh->subMeshCount(), 6u);
        for (int side = 0; side < 6; ++side) {
            Vector3 sum{0.0f};
            float reach = 0.0f;
            for (uint32_t i : mesh->submeshes[side]) {
                const Vector3& p = mesh->positions[i];
                sum += p;
                // No point of the tile lies beyond the side's edge, and the edge is reached.
                reach = std::max(reach, glm::dot(p, TileMeshFactory::SideDirection(side)));
                // The corners may lie as far out as the circumradius, while the reach measured
                // straight towards the side has to equal the apothem. More would overlap the
                // neighbour, less would leave a gap.
                EXPECT_LE(std::hypot(p.x, p.z), TileMeshFactory::kCircumradius + 1e-4f);
            }
            // The mean runs over indices, so a point used by several triangles weighs more. It
            // still has to lie on the sector's middle line, which ties submesh number and side
            // together.
            Vector3 centroid = sum / static_cast<float>(mesh->submeshes[side].size());
            EXPECT_LT(AngleBetween(AngleDeg(centroid), TileMeshFactory::SideAngle(side)), 1.0f) << "sector " << side;
            EXPECT_NEAR(reach, TileMeshFactory::kApothem, 1e-4f);
        }
    }
    // Lean enough to draw ten thousand of them.
    EXPECT_LE(TileMeshFactory::TileMesh()->vertexCount(), 60u);
}

TEST(TileMesh, DecorationsTellTheKindsApartAndStayInTheirSector) {
    std::map<std::pair<size_t, int>, std::string> seen;
    for (const char* kind : kAllKinds)
        for (int side = 0; side < 6; ++side) {
            MeshPtr m = TileMeshFactory::SideDecorationMesh(kind, side);
            ExpectFrontFacing(*m);
            for (const auto& p : m->positions) {
                float r = std::hypot(p.x, p.z);
                // The circle with the apothem as radius lies wholly inside the hexagon, so staying
                // within it keeps decorations off the neighbouring tiles.
                EXPECT_LT(r, TileMeshFactory::kApothem) << kind;
                // Close to the centre a tiny offset swings the angle widely, so only points
                // further out are tested. A sector spans 30 degrees to either side of its
                // direction; 31 leaves one degree of slack.
                if (r > 0.08f) {
                    EXPECT_LT(AngleBetween(AngleDeg(p), TileMeshFactory::SideAngle(side)), 31.0f) << kind << " side " << side;
                }
                EXPECT_GE(p.y, TileMeshFactory::kTopHeight - 0.02f) << kind;  // a mill wheel dips into its river
            }
        }
    // The buildings have their own shapes.
    for (const char* kind : {"Forest", "City", "Sawmill", "WaterMill", "Barn", "Bonus"}) {
        MeshPtr m = TileMeshFactory::SideDecorationMesh(kind, 0);
        // A rough fingerprint of the shape: vertex count and top height in whole thousandths, so
        // 0.1234 becomes 123. A new building whose pair equals another's fails here even if the
        // two differ elsewhere.
        std::pair<size_t, int> n{m->vertexCount(), static_cast<int>(m->boundsMax().y * 1000)};
        EXPECT_GT(n.first, 0u) << kind;
        // A failed emplace keeps the earlier entry, so the message can name the kind that already
        // had this fingerprint.
        EXPECT_TRUE(seen.emplace(n, kind).second) << kind << " looks like " << seen[n];
    }
    // Flat kinds return an empty mesh, not null, so callers can use the result without a check.
    for (const char* kind : {"River", "Road", "Rails"}) EXPECT_EQ(TileMeshFactory::SideDecorationMesh(kind, 2)->vertexCount(), 0u);
    // Materials: one per kind and colour, named after the kind; textures tell flat kinds apart.
    auto river = TileMeshFactory::SideMaterial("River", {0.2f, 0.4f, 0.8f, 1});
    EXPECT_EQ(river, TileMeshFactory::SideMaterial("River", {0.2f, 0.4f, 0.8f, 1}));
    EXPECT_NE(river, TileMeshFactory::SideMaterial("River", {0.2f, 0.5f, 0.8f, 1}));
    EXPECT_EQ(river->name, "River");
    std::set<std::string> textures;
    for (const char* kind : {"River", "Road", "Rails", "Field", "Lake", "City", "Bonus"})
        textures.insert(TileMeshFactory::SideMaterial(kind, TileMeshFactory::DefaultColor(kind))->texture);
    // The set drops duplicates, so seven entries for seven kinds mean that no two share a texture.
    EXPECT_EQ(textures.size(), 7u);
}

namespace {
class TileVisualTest : public hexmoor::test::FreshEngineTest {
protected:
    HeadlessDriver driver;
};
}  // namespace

TEST_F(TileVisualTest, DecorationsFollowTheMaterialsOfTheSlots) {
    TileVisual* t = TileVisual::Create({"Nothing", "Nothing", "Nothing", "Nothing", "Nothing", "Nothing"});
    MeshRenderer* r = t->meshRenderer();
    ASSERT_EQ(r->materialCount(), 6u);
    MeshFilter* deco = t->decorations()->GetComponent<MeshFilter>();
    const size_t plain = deco->sharedMesh()->vertexCount();
    // Repainted the way a board cell does it: one slot gets another kind's material.
    auto slots = r->sharedMaterials();
    // The slots are a copy: the tile sees the change only when the whole list is set again.
    slots[3] = TileMeshFactory::SideMaterial("Forest", TileMeshFactory::DefaultColor("Forest"));
    r->SetSharedMaterials(slots);
    // The decorations catch up during a frame, so the new mesh is read only after one has run.
    driver.Frame();
    EXPECT_EQ(t->kinds()[3], "Forest");
    EXPECT_GT(deco->sharedMesh()->vertexCount(), plain);
    // Tiles of one kind share their meshes, so they draw instanced.
    TileVisual* other = TileVisual::Create(t->kinds());
    EXPECT_EQ(other->decorations()->GetComponent<MeshFilter>()->sharedMesh(), deco->sharedMesh());
    EXPECT_EQ(other->GetComponent<MeshFilter>()->sharedMesh(), t->GetComponent<MeshFilter>()->sharedMesh());
}

// Decorations are rebuilt only when the slots are set again; a tile left alone for many frames still
// follows a later repaint, however it is done.
TEST_F(TileVisualTest, DecorationsFollowRepaintsAfterIdleFrames) {
    TileVisual* t = TileVisual::Create({"Nothing", "Nothing", "Nothing", "Nothing", "Nothing", "Nothing"});
    MeshRenderer* r = t->meshRenderer();
    MeshFilter* deco = t->decorations()->GetComponent<MeshFilter>();
    MeshPtr plain = deco->sharedMesh();
    driver.Frames(30);
    EXPECT_EQ(deco->sharedMesh(), plain);
    // The count covers the whole engine, so zero means the tile has left the list. The repaint
    // below therefore has to wake it again.
    EXPECT_EQ(Engine::Get().lateUpdatingCount(), 0u) << "a settled tile costs no frame work";
    auto slots = r->sharedMaterials();
    slots[0] = TileMeshFactory::SideMaterial("City", TileMeshFactory::DefaultColor("City"));
    r->SetSharedMaterials(slots);
    driver.Frame();
    MeshPtr city = deco->sharedMesh();
    EXPECT_NE(city, plain);
    EXPECT_GT(city->vertexCount(), plain->vertexCount());
    driver.Frames(30);
    EXPECT_EQ(deco->sharedMesh(), city);
    // One material for all slots (the last slot repeats) and back to plain.
    r->SetSharedMaterial(TileMeshFactory::SideMaterial("Forest", TileMeshFactory::DefaultColor("Forest")));
    driver.Frame();
    // Only one material was given; slot 5 lies past the end of that list and still has to report
    // its kind.
    EXPECT_EQ(t->kinds()[5], "Forest");
    EXPECT_NE(deco->sharedMesh(), city);
    t->SetSides({"Nothing", "Nothing", "Nothing", "Nothing", "Nothing", "Nothing"});
    driver.Frame();
    EXPECT_EQ(deco->sharedMesh()->vertexCount(), plain->vertexCount());
}

TEST_F(TileVisualTest, HighlightLiftsTheTileAndPutsItBack) {
    // The tile hangs under a cell away from the origin, so the check of x at the end shows that
    // lifting changes the height and does not pull the tile off its cell.
    GameObject* cell = GameObject::Create("Cell");
    cell->transform()->SetPosition({2, 0, 3});
    TileVisual* t = TileVisual::Create({"Field", "Field", "Field", "Field", "Field", "Field"}, cell->transform());
    t->SetHighlighted(true);
    driver.Seconds(1.0);
    EXPECT_GT(t->transform()->position().y, t->liftHeight * 0.8f);
    EXPECT_GT(t->meshRenderer()->emissionBoost.r, 0.0f);
    t->SetHighlighted(false);
    driver.Seconds(1.0);
    EXPECT_NEAR(t->transform()->position().y, 0.0f, 0.01f);
    // Exact zero, not nearly: the glow has to be cleared at the end and not just fade towards
    // nothing.
    EXPECT_EQ(t->meshRenderer()->emissionBoost, Vector3(0.0f));
    EXPECT_NEAR(t->transform()->position().x, 2.0f, 1e-5f);
    EXPECT_EQ(Engine::Get().lateUpdatingCount(), 0u);
}

// Flashes of settled tiles are stepped together; a tile that is highlighted, disabled or destroyed
// in the middle of one must neither lose nor double its flash, and every tile ends settled.
TEST_F(TileVisualTest, FlashesRiseFadeAndSettleWhateverHappensToTheTile) {
    // The values double as indices into the four tiles created below, so order and number have to
    // match.
    enum class During { Nothing, Highlighted, Disabled, Destroyed };
    const Vector3 color(0.5f, 0.4f, 0.1f);
    std::vector<TileVisual*> tiles;
    for (int i = 0; i < 4; ++i) tiles.push_back(TileVisual::Create({"Field", "Field", "Field", "Field", "Field", "Field"}));
    driver.Frames(3);
    ASSERT_EQ(Engine::Get().lateUpdatingCount(), 0u);
    for (TileVisual* t : tiles) t->Flash(color, 0.5f, 0.1f, 0.1f);
    EXPECT_EQ(Engine::Get().lateUpdatingCount(), 0u) << "settled tiles flash without late updates of their own";
    driver.Seconds(0.05);
    for (TileVisual* t : tiles) EXPECT_EQ(t->meshRenderer()->emissionBoost, Vector3(0.0f)) << "not before the delay";
    // 0.25 s after the call the 0.1 s delay is over and the flash is under way; tile and
    // decorations must glow alike, and the tile must not count as static while it moves.
    driver.Seconds(0.2);
    for (TileVisual* t : tiles) {
        EXPECT_GT(t->meshRenderer()->emissionBoost.r, 0.0f);
        EXPECT_EQ(t->decorations()->GetComponent<MeshRenderer>()->emissionBoost, t->meshRenderer()->emissionBoost);
        EXPECT_GT(t->transform()->localPosition().y, 0.0f);
        EXPECT_FALSE(t->meshRenderer()->isStatic());
    }
    // The Ref turns false when its object is gone, while the raw pointer in tiles would dangle.
    // The loops after this point name the three surviving tiles for that reason.
    Ref<TileVisual> destroyed = tiles[static_cast<int>(During::Destroyed)];
    tiles[static_cast<int>(During::Highlighted)]->SetHighlighted(true);
    tiles[static_cast<int>(During::Disabled)]->SetEnabled(false);
    Destroy(tiles[static_cast<int>(During::Destroyed)]->gameObject());
    driver.Frame();
    EXPECT_FALSE(destroyed);
    TileVisual* plain = tiles[static_cast<int>(During::Nothing)];
    TileVisual* highlighted = tiles[static_cast<int>(During::Highlighted)];
    TileVisual* disabled = tiles[static_cast<int>(During::Disabled)];
    // The highlighted tile's flash ends on the very frame the untouched one's does.
    int frames = 0;
    // Both tiles are looked at before each frame, so the highlighted one cannot finish early, and
    // the check after the loop shows that it is not late either. The limit of 200 makes an endless
    // flash fail instead of hang.
    while (plain->flashing() && frames < 200) {
        EXPECT_TRUE(highlighted->flashing());
        driver.Frame();
        ++frames;
    }
    EXPECT_FALSE(plain->flashing());
    EXPECT_FALSE(highlighted->flashing());
    EXPECT_EQ(plain->meshRenderer()->emissionBoost, Vector3(0.0f));
    EXPECT_EQ(plain->transform()->localPosition().y, 0.0f);
    EXPECT_TRUE(plain->meshRenderer()->isStatic());
    // The disabled one waited and goes on once enabled.
    EXPECT_TRUE(disabled->flashing());
    disabled->SetEnabled(true);
    highlighted->SetHighlighted(false);
    driver.Seconds(1.0);
    for (TileVisual* t : {plain, highlighted, disabled}) {
        EXPECT_FALSE(t->flashing());
        EXPECT_EQ(t->meshRenderer()->emissionBoost, Vector3(0.0f));
        EXPECT_NEAR(t->transform()->localPosition().y, 0.0f, 1e-4f);
        EXPECT_TRUE(t->meshRenderer()->isStatic());
    }
    EXPECT_EQ(Engine::Get().lateUpdatingCount(), 0u);
    // The shared list has to be empty as well, including the entry of the tile destroyed in
    // mid-flash.
    EXPECT_EQ(TileFlashes::count(), 0u);
}

TEST_F(TileVisualTest, RendererListFollowsEnableDisableAndDestroy) {
    TileVisual* t = TileVisual::Create({"City", "City", "City", "City", "City", "City"});
    // Held by reference, so the lambda sees the list as it is at each call. Enabling and disabling
    // show up at once, without a frame in between.
    auto& list = RenderRegistry<MeshRenderer>::items();
    auto has = [&](MeshRenderer* r) { return std::find(list.begin(), list.end(), r) != list.end(); };
    MeshRenderer* r = t->meshRenderer();
    EXPECT_TRUE(has(r));
    r->SetEnabled(false);
    EXPECT_FALSE(has(r));
    r->SetEnabled(true);
    t->gameObject()->SetActive(false);
    EXPECT_FALSE(has(r));
    t->gameObject()->SetActive(true);
    EXPECT_TRUE(has(r));
    Destroy(t->gameObject());
    driver.Frame();
    // A tile brings a second renderer for its decorations, so an empty list shows that both are
    // gone.
    EXPECT_EQ(list.size(), 0u);
}

TEST_F(TileVisualTest, SeasonsRepaintSharedMaterialsInPlaceAndRebuildDecorations) {
    TileVisual* t = TileVisual::Create({"Forest", "Nothing", "Field", "Lake", "Forest", "Nothing"});
    MaterialPtr grass = t->meshRenderer()->sharedMaterials()[1];
    MaterialPtr lake = t->meshRenderer()->sharedMaterials()[3];
    MeshPtr summerTrees = t->decorations()->GetComponent<MeshFilter>()->sharedMesh();
    driver.Frames(2);  // settled, off the per-frame list
    // A winter skin whitens the shared ground; the season freezes the water and snows on the trees.
    MaterialPtr ground = TileMeshFactory::SkinMaterial(SurfaceTextures::SkinLayer::Ground);
    // A copy of the values, not of the pointer: the ground material is shared and has to be put
    // back at the end.
    const Material summerGround = *ground;
    ground->color = ground->secondaryColor = {0.93f, 0.95f, 0.97f, 1.0f};
    // The ground is recoloured before the season is set, because the tile materials have to match
    // it straight after this call. The restore further down keeps the same order.
    TileMeshFactory::SetSeason("Winter");
    EXPECT_EQ(TileMeshFactory::season(), "Winter");
    // The same material object, now snowy: every tile holding it follows without being touched.
    EXPECT_EQ(t->meshRenderer()->sharedMaterials()[1], grass);
    EXPECT_EQ(grass->secondaryColor, ground->secondaryColor);
    EXPECT_EQ(lake->flow, 0.0f);
    // The shared materials changed at once, but the tile swaps its decoration mesh only in a
    // frame.
    driver.Frame();
    MeshPtr winterTrees = t->decorations()->GetComponent<MeshFilter>()->sharedMesh();
    EXPECT_NE(winterTrees, summerTrees);
    EXPECT_GT(winterTrees->vertexCount(), summerTrees->vertexCount());
    // A name the game does not know is summer.
    *ground = summerGround;
    TileMeshFactory::SetSeason("Monsoon");
    EXPECT_EQ(TileMeshFactory::season(), "Summer");
    EXPECT_EQ(grass->secondaryColor, summerGround.secondaryColor);
    EXPECT_GT(lake->flow, 0.0f);
    driver.Frame();
    // The very same mesh object as before winter, so going back to a season reuses its
    // decorations.
    EXPECT_EQ(t->decorations()->GetComponent<MeshFilter>()->sharedMesh(), summerTrees);
}

// Leaving the menu drops the decorations its season pictures made: those of other seasons that
// nothing shows. The board's season keeps its own, and what is on screen stays.
TEST_F(TileVisualTest, UnusedDecorationsOfOtherSeasonsAreDropped) {
    // The season is static, so the test sets its own starting point.
    TileMeshFactory::SetSeason("Summer");
    const TileMeshFactory::SideKinds kinds = {"Forest", "City", "Field", "Lake", "Barn", "Nothing"};
    const TileMeshFactory::SideKinds shown = {"Forest", "Forest", "City", "City", "Field", "Field"};
    auto decorationsOf = [](GameObject* tile) {
        return tile->transform()->Find("Decorations")->gameObject()->GetComponent<MeshFilter>()->sharedMesh();
    };
    // A season tile shows the season it is given while the board stays in summer, so three seasons
    // have decorations at the same time.
    GameObject* picture = TileMeshFactory::CreateSeasonTile(kinds, {"Winter", {}}, nullptr);
    GameObject* kept = TileMeshFactory::CreateSeasonTile(shown, {"Autumn", {}}, nullptr);
    // Weak pointers do not keep a mesh alive, so expired() tells whether the factory let go of it.
    // No tile shows the summer mesh, which leaves only the factory to hold it.
    std::weak_ptr<Mesh> winter = decorationsOf(picture);
    std::weak_ptr<Mesh> summer = TileMeshFactory::DecorationMesh(kinds);
    const MeshPtr autumn = decorationsOf(kept);
    Destroy(picture);
    // The destroyed picture has to be gone before the release, or its mesh filter would still hold
    // the winter mesh.
    driver.Frame();
    TileMeshFactory::ReleaseUnused();
    EXPECT_TRUE(winter.expired()) << "no picture shows it any more";
    ASSERT_FALSE(summer.expired()) << "the board's season keeps its decorations";
    EXPECT_EQ(TileMeshFactory::DecorationMesh(kinds), summer.lock());
    EXPECT_EQ(decorationsOf(kept), autumn);
    GameObject* again = TileMeshFactory::CreateSeasonTile(kinds, {"Winter", {}}, nullptr);
    EXPECT_GT(decorationsOf(again)->vertexCount(), 0u) << "made again when a picture asks for it";
}

TEST(TileMesh, VehiclesFaceForwardAndStandOnTheGround) {
    for (const char* kind : {"Boat", "Car", "Train", "Wagon"}) {
        MeshPtr m = VehicleMeshFactory::Mesh(kind);
        // An empty mesh would pass the winding check without testing a triangle, so it is ruled
        // out first.
        ASSERT_GT(m->vertexCount(), 0u) << kind;
        ExpectFrontFacing(*m);
        EXPECT_NEAR(m->boundsMin().y, 0.0f, 0.002f) << kind;
        // Longer along z (their forward) than across.
        Vector3 size = m->boundsMax() - m->boundsMin();
        EXPECT_GT(size.z, size.x) << kind;
        EXPECT_LT(size.z, 0.3f) << kind;
    }
    // For an unknown kind the two calls differ: Mesh returns an empty mesh that can be read,
    // Create returns null, which callers have to check.
    EXPECT_EQ(VehicleMeshFactory::Mesh("Zeppelin")->vertexCount(), 0u);
    EXPECT_EQ(VehicleMeshFactory::Create("Zeppelin"), nullptr);
}
