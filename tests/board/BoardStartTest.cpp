/*
 * Checks the border of the playing area and the laying of a free game's first tile. The border
 * tests place two corner markers and ask which points lie between them. The spawner tests fill the
 * tile set in the settings, then initialise the deck, and only then instantiate a spawner, because
 * the start cell is picked during that call. The last test leaves the dealing to a component
 * instead of calling Init itself.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/BoardFixture.h"
#include "board/Border.h"
#include "board/ReInitializeHexCollection.h"
#include "board/StartHexSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hexmoor::test {
namespace {

using board::Border;
using board::HexOfWorld;
using board::StartHexSpawner;
using platform::GameObject;
using platform::Vector3;
using SideType = board::HexSideData::SideType;

class BorderTest : public BoardFixture {
protected:
    // The component is added before its markers are assigned, so the box cannot come from them at
    // that moment. The tests ask about a point before they read boxCenter and boxSize.
    Border* MakeBorder(Vector3 a, Vector3 b) {
        auto* border = GameObject::Create("Border")->AddComponent<Border>();
        border->topLeftPos = GameObject::Create("TopLeft");
        border->topLeftPos->transform()->SetPosition(a);
        border->bottomRightPos = GameObject::Create("BottomRight");
        border->bottomRightPos->transform()->SetPosition(b);
        return border;
    }
};

TEST_F(BorderTest, InsideTestIncludesTheEdges) {
    Border* border = MakeBorder({-4, 0, 3}, {4, 0, -3});
    struct Case {
        Vector3 p;
        bool inside;
    };
    // The markers span x from -4 to 4 and z from -3 to 3. The corner points lie exactly on two
    // edges and count as inside, while 4.001 in x is already out.
    const Case cases[] = {{{0, 0, 0}, true},   {{4, 0, 3}, true},    {{-4, 0, -3}, true}, {{4.001f, 0, 0}, false},
                          {{0, 0, -3.01f}, false}, {{0, 0.1f, 0}, false}};  // flat in y: only y = 0 passes
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y << "," << c.p.z);
        EXPECT_EQ(border->isPositionInsideBorder(c.p), c.inside);
    }
    EXPECT_EQ(border->boxCenter, Vector3(0, 0, 0));
    // The size is the distance between the markers: 4 - (-4) = 8 in x, 3 - (-3) = 6 in z, and 0 in
    // y.
    EXPECT_EQ(border->boxSize, Vector3(8, 0, 6));
    EXPECT_EQ(Border::Active(), border);
}

TEST_F(BorderTest, MarkersMayComeInEitherOrderAndAMissingOneShutsTheArea) {
    // The marker called top left now holds the larger x and the smaller z, so the test must order
    // the two corners itself.
    Border* border = MakeBorder({4, 0, -3}, {-4, 0, 3});
    EXPECT_TRUE(border->isPositionInsideBorder({1, 0, 1}));
    border->bottomRightPos.Reset();
    // The same point passed a moment ago. With a marker gone the answer is a plain no and a logged
    // error, not a crash.
    EXPECT_FALSE(border->isPositionInsideBorder({1, 0, 1}));
    EXPECT_TRUE(platform::Log::Contains("corner marker is missing", platform::LogLevel::Error));
    // Switching the object off is enough to withdraw the border; it need not be destroyed.
    border->gameObject()->SetActive(false);
    EXPECT_EQ(Border::Active(), nullptr);
}

class StartHexSpawnerTest : public BoardFixture {
protected:
    StartHexSpawner* Spawn(Vector3 at) {
        // Built on the first call, so the test's first tile kind becomes the template's start
        // tile. Make the kinds before calling Spawn.
        if (!cellTemplate) cellTemplate = CellTemplate();
        auto* point = GameObject::Create("SpawnPoint");
        point->transform()->SetPosition(at);
        // The fields are filled inside the template's builder so that they are set before the
        // spawner does its work; the start cell is read as soon as Instantiate returns.
        platform::Template scene("StartHexSpawner", [this, point](GameObject& root) {
            auto* spawner = root.AddComponent<StartHexSpawner>();
            spawner->hexPrefub = cellTemplate;
            spawner->spawnPosition = point;
        });
        return scene.Instantiate()->GetComponent<StartHexSpawner>();
    }
    std::shared_ptr<platform::Template> cellTemplate;
};

TEST_F(StartHexSpawnerTest, LaysOneCellAtTheStartPointUnderTheSpawner) {
    auto* forest = UniformTile("forest", SideType::Forest);
    Settings()->freeModeHexes = {forest};
    Deck()->startHexAmount = 5;
    Deck()->Init();
    StartHexSpawner* spawner = Spawn({0, 0, 0});
    HexOfWorld* cell = spawner->startCell.get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(cell->transform()->parent(), spawner->transform());
    EXPECT_EQ(cell->data->nameId, "forest");
    EXPECT_EQ(cell->data->gameObject.get(), cell->gameObject());
    // Not announced as a laid tile: the deck did not move.
    EXPECT_EQ(Deck()->currentIndex, 0);
    // Its neighbours are found once a tile is spawned beyond it.
    driver.PhysicsSteps(1);
    HexOfWorld* right = cell->SpawnCellOfWorld(board::Side::Right, platform::kIdentityRotation);
    ASSERT_NE(right, nullptr);
    // The sides mirror each other: a tile spawned to the right of the start cell must find that
    // cell on its own left.
    EXPECT_EQ(right->neightbours.find(board::Side::Left)->get(), cell);
}

TEST_F(StartHexSpawnerTest, PicksTheKindUniformlyWhateverTheWeights) {
    auto* a = UniformTile("a", SideType::Forest, 1);
    auto* b = UniformTile("b", SideType::Road, 100);
    auto* c = UniformTile("c", SideType::Lake, 1000);
    Settings()->freeModeHexes = {a, b, c};
    Deck()->Init();
    std::map<std::string, int> picked;
    // Three kinds over 900 draws give about 300 each, with a standard deviation near 14, so a
    // margin of 60 is wide. Picking by weight would give c about 817 and a about 1, far outside
    // it. The cells stand 3 units apart to keep them from overlapping.
    for (int i = 0; i < 900; ++i) {
        StartHexSpawner* spawner = Spawn({static_cast<float>(i) * 3.0f, 0, 0});
        ++picked[spawner->startCell->data->nameId];
    }
    for (const char* name : {"a", "b", "c"}) EXPECT_NEAR(picked[name], 300, 60) << name;
}

TEST_F(StartHexSpawnerTest, AnEmptyTileSetKeepsTheTemplatesTile) {
    // As the first kind made, plain is also the template's start tile, which is what the cell must
    // still show when the deck has nothing to pick from.
    auto* plain = UniformTile("plain", SideType::Nothing);
    Settings()->freeModeHexes = {};
    Deck()->Init();
    StartHexSpawner* spawner = Spawn({0, 0, 0});
    ASSERT_TRUE(spawner->startCell);
    EXPECT_EQ(spawner->startCell->data->nameId, plain->data.nameId);
    EXPECT_TRUE(platform::Log::Contains("the deck has no tile kinds", platform::LogLevel::Error));
}

TEST_F(StartHexSpawnerTest, ReInitializeHexCollectionDealsWhenTheSceneStarts) {
    Settings()->freeModeHexes = {UniformTile("forest", SideType::Forest)};
    Deck()->startHexAmount = 6;
    // Init is not called here: adding the component deals the deck, so the tile set and the amount
    // have to be in place before this line.
    GameObject::Create("ReInitializeHexCollection")->AddComponent<board::ReInitializeHexCollection>();
    EXPECT_EQ(Deck()->hexesInDeck.size(), 6u);
}

}  // namespace
}  // namespace hexmoor::test
