// The recipe book and the change of a board tile into a recipe's result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chains/ChainsFixture.h"
#include "chains/HexesRecipeDataConfig.h"
#include "chains/Overlay.h"
#include "platform/core/Engine.h"

namespace hexmoor::test {
namespace {

using board::CellOfWorldDataConfig;

// Drives the overlay in two ways: Result asks for a recipe's outcome without touching the board,
// while Drop raises the placement event and lets the overlay change a laid tile.
class OverlayTest : public ChainsFixture {
protected:
    void SetUp() override {
        ChainsFixture::SetUp();
        book = platform::Engine::Get().CreateAsset<chains::HexesRecipesCollectionConfig>("Recipes");
        overlay = platform::GameObject::Create("Overlay")->AddComponent<chains::Overlay>();
        overlay->allRecipes = book;
        // Road from Left to TopLeft: the turn of a result shows on where its road goes.
        bend = TileKind("bend", {SideType::Road, SideType::Nothing, SideType::Road, SideType::Nothing,
                                 SideType::Nothing, SideType::Nothing});
        lake = UniformTile("lake", SideType::Lake);
    }
    // The overlay's lookup is rebuilt after each addition, so recipes can be added between two
    // checks and their order of arrival counts.
    void Recipe(CellOfWorldDataConfig* a, CellOfWorldDataConfig* b, CellOfWorldDataConfig* result) {
        auto* config = platform::Engine::Get().CreateAsset<chains::HexesRecipeDataConfig>("Recipe");
        config->recipe.hexA = a;
        config->recipe.hexB = b;
        config->recipe.hexResult = result;
        book->recipes.emplace_back(config);
        overlay->InitCashedRecipes();
    }
    // Sides without data are skipped and the rest follow the fixed order of kAllSides, so two
    // lists differ when the same tile is turned.
    static std::vector<SideType> Sides(const board::CellOfWorldData& data) {
        std::vector<SideType> out;
        for (board::Side side : board::kAllSides)
            if (const board::HexSideData* kind = data.GetSideData(side)) out.push_back(kind->type);
        return out;
    }
    std::string Result(const CellOfWorldDataConfig* a, const CellOfWorldDataConfig* b) const {
        auto r = overlay->getResult(&a->data, &b->data);
        return r ? r->nameId : "none";
    }
    // The tile in hand dropped on the cell, as the placement controller raises it.
    void Drop(HexOfWorld* cell, const CellOfWorldDataConfig* inHand, int handAngle = 0) {
        // The event carries tile data and no cell, so the data must lead back to the object on the
        // board.
        cell->data->gameObject = cell->gameObject();
        BuildingCellDetection::OnHexDropedOverOtherHex.Invoke(cell->data,
                                                               board::CellOfWorldData::CopyWithAngle(inHand->data, handAngle));
        driver.PhysicsSteps(1);
        driver.Frame();
    }

    chains::HexesRecipesCollectionConfig* book = nullptr;
    chains::Overlay* overlay = nullptr;
    CellOfWorldDataConfig* bend = nullptr;
    CellOfWorldDataConfig* lake = nullptr;
};

// The first tile is the one on the board. One recipe answers both orders until the reverse order
// gets a recipe of its own; after that, forest on road and road on forest differ.
TEST_F(OverlayTest, ARecipeWorksInEitherOrderTheBoardTilesOrderFirstAndTheLaterRecipeWins) {
    Recipe(forest, road, lake);
    EXPECT_EQ(Result(forest, road), "lake");
    EXPECT_EQ(Result(road, forest), "lake");
    Recipe(road, forest, blank);
    EXPECT_EQ(Result(forest, road), "lake");
    EXPECT_EQ(Result(road, forest), "blank");
    // Has the same order as the first recipe and replaces its lake with river.
    Recipe(forest, road, river);
    EXPECT_EQ(Result(forest, road), "river");
    EXPECT_EQ(Result(forest, forest), "none");
}

TEST_F(OverlayTest, ATransportResultKeepsTheReplacedTilesTurnAndOthersTakeTheTurnOfATransportTileInHand) {
    Recipe(forest, blank, bend);
    Recipe(lake, road, forest);
    // Laid at 120 while the tile in hand has angle 0, so the angle found afterwards shows whose
    // turn was kept.
    HexOfWorld* turned = Lay(forest, 3, 3, 120);
    HexOfWorld* water = Lay(lake, 6, 6);
    Settle();
    Drop(turned, blank);
    EXPECT_EQ(turned->data->nameId, "bend");
    EXPECT_EQ(turned->data->currentAngle, 120);
    EXPECT_EQ(Sides(*turned->data), Sides(*board::CellOfWorldData::CopyWithAngle(bend->data, 120)));
    // Guards the line above: if a turn by 120 left the sides alike, that comparison would hold for
    // an unturned tile too.
    EXPECT_NE(Sides(*turned->data), Sides(bend->data));
    // The result, forest, carries no road, so it takes the 240 of the road tile in hand instead of
    // the angle of the lake it replaces.
    Drop(water, road, 240);
    EXPECT_EQ(water->data->nameId, "forest");
    EXPECT_EQ(water->data->currentAngle, 240);
}

TEST_F(OverlayTest, AResultThatBreaksARoadLeavesNoStaleChainAndOneThatDoesNotFitIsRefused) {
    Recipe(road, blank, forest);
    Build(road, Row(1, 0, 3));
    ASSERT_EQ(chains->FindLongestChainBySideType(SideType::Road)->size(), 3u);
    // Replaces the middle of cells 1 to 3. The two ends no longer touch, so no road chain of two
    // or more may remain.
    Drop(CellAt(2, 0), blank);
    EXPECT_EQ(CellAt(2, 0)->data->nameId, "forest");
    driver.Seconds(0.3);  // the rest of the road is searched again
    auto longest = chains->FindLongestChainBySideType(SideType::Road);
    EXPECT_TRUE(!longest || longest->size() < 2);

    // A river beside a forest: a river side demands a river or a lake opposite.
    CellOfWorldDataConfig* demanding = TileKind("demanding", {SideType::Forest, SideType::Forest,
                                                               {SideType::River, {SideType::River}}, SideType::Forest,
                                                               SideType::Forest, SideType::Forest});
    Recipe(forest, lake, demanding);
    HexOfWorld* beside = Lay(forest, 8, 0);
    // The left neighbour of the tile to be changed, where the result would have its river side. A
    // forest there is not the river that side demands.
    Lay(forest, 7, 0);
    Settle();
    int overlaid = 0;
    auto listening = Listen(chains::Overlay::OnHexWasOverlayed, [&](HexOfWorld*) { ++overlaid; });
    Drop(beside, lake);
    EXPECT_EQ(beside->data->nameId, "forest");
    // A refusal must leave the tile alone and also raise no event, or listeners would react to a
    // change that did not happen.
    EXPECT_EQ(overlaid, 0);
}

}  // namespace
}  // namespace hexmoor::test
