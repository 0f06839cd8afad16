// Chains of three or more collapsing into a bonus tile, over a board built by code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chains/ChainsFixture.h"
#include "chains/Merge.h"
#include "chains/Traffic.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Toggle.h"
#include "scenes/VehicleTemplates.h"

namespace hexmoor::test {
namespace {

// Puts the merge component on the same object as the chain search, switched on, with a bonus tile
// kind to spawn. Road vehicles are supplied too, so a merge can be checked against cars already
// driving.
class MergeTest : public ChainsFixture {
protected:
    void SetUp() override {
        ChainsFixture::SetUp();
        toggle = platform::GameObject::Create("toggleMerge")->AddComponent<platform::Toggle>();
        toggle->SetIsOnWithoutNotify(true);
        merge = chains->gameObject()->AddComponent<chains::Merge>();
        merge->hexPrefub = CellTemplate();
        merge->bonusConfig = UniformTile("bonus", SideType::Bonus);
        merge->toggleMerge = toggle;
        chains->carPrefub = scenes::VehicleTemplates::For(SideType::Road);
    }
    // Confirms the tile laid last, as the placement controller does, and lets a pass run out.
    void ConfirmAndWait(HexOfWorld* cell) {
        Confirm(cell);
        BuildingCellDetection::DefiningChainForTransportEvent.Invoke(cell);
        driver.Seconds(1.0);
    }
    // Lists only tiles laid through the fixture that still exist. A tile spawned by a merge is not
    // among them, so an empty list means the laid ones are gone.
    std::vector<std::string> Board() const {
        std::vector<std::string> out;
        for (const auto& cell : laid)
            if (cell) out.push_back(cell->data->nameId);
        return out;
    }

    platform::Toggle* toggle = nullptr;
    chains::Merge* merge = nullptr;
};

TEST_F(MergeTest, AChainOfThreeBecomesOneBonusTileWhereItsFirstTileStood) {
    int destroyed = 0, created = 0;
    HexOfWorld* bonus = nullptr;
    auto a = Listen(chains::Merge::OnHexDestroyed, [&](HexOfWorld*) { ++destroyed; });
    auto b = Listen(chains::Merge::OnHexCreated, [&](HexOfWorld* h) {
        ++created;
        bonus = h;
    });
    // The chain is confirmed one tile at a time, so the two-tile state can be checked, with a car
    // on it, before the third tile sets off the merge.
    Place(road, 1, 0);
    BuildingCellDetection::DefiningChainForTransportEvent.Invoke(CellAt(1, 0));
    ConfirmAndWait(PutGhost(road, 2, 0));
    ASSERT_EQ(chains->cars.size(), 1u);
    EXPECT_EQ(destroyed, 0) << "a chain of two stays";
    HexOfWorld* third = PutGhost(road, 3, 0);
    // The position is copied before the confirmation, because the merge destroys the tile it is
    // read from.
    const auto first = chains->FindLongestChainWithHex(third, SideType::Road)->chain.front()->transform()->position();
    ConfirmAndWait(third);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(created, 1);
    ASSERT_TRUE(bonus);
    EXPECT_EQ(bonus->data->nameId, "bonus");
    // Within a small tolerance, since the positions are floats.
    EXPECT_LT(glm::distance(bonus->transform()->position(), first), 1e-4f);
    EXPECT_EQ(Board(), std::vector<std::string>{}) << "every road tile went";
    // The car drove on tiles that are gone: it went with them, and so did its stored route.
    EXPECT_TRUE(chains->cars.empty());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("NumberCars"), 0);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("1 Car WayPoints"));
    EXPECT_FALSE(merge->isRunning());
}

TEST_F(MergeTest, WhatNeverMerges) {
    board::CellOfWorldDataConfig* rock = UniformTile("rock", SideType::Nothing);
    board::CellOfWorldDataConfig* bonusKind = UniformTile("bonusKind", SideType::Bonus);
    // Each case reaches three linked tiles, enough to merge, so only the kind or the toggle can
    // hold it back. Forest does merge when the toggle is on.
    struct Case {
        const char* name;
        board::CellOfWorldDataConfig* kind;
        bool on;
    } cases[] = {{"bonus tiles", bonusKind, true}, {"bare rock", rock, true}, {"switched off", forest, false}};
    int row = 0;
    for (const Case& c : cases) {
        toggle->SetIsOnWithoutNotify(c.on);
        int destroyed = 0;
        auto listening = Listen(chains::Merge::OnHexDestroyed, [&](HexOfWorld*) { ++destroyed; });
        Build(c.kind, Row(0, row, 2));
        ConfirmAndWait(PutGhost(c.kind, 2, row));
        EXPECT_EQ(destroyed, 0) << c.name;
        // Rows at r 0, 3 and 6 leave two empty rows between cases, so no chain touches tiles from
        // an earlier one.
        row += 3;
    }
}

TEST_F(MergeTest, AChainThroughTheUnconfirmedTileWaitsForItsConfirmation) {
    // Tiles at q 1 and 2 plus the unconfirmed one at q 3 make a chain of three, long enough to
    // merge once confirmed.
    Build(forest, Row(1, 0, 2));
    HexOfWorld* elsewhere = Lay(blank, 6, 6);
    PutGhost(forest, 3, 0);  // stays unconfirmed
    Settle();
    int destroyed = 0;
    auto listening = Listen(chains::Merge::OnHexDestroyed, [&](HexOfWorld*) { ++destroyed; });
    // Raised directly and not through Confirm, which would reset lastCreatedCell: the tile at (3,
    // 0) has to stay pending while a different tile is announced.
    BuildingCellDetection::OnNewHexAddedToBoard.Invoke(elsewhere);
    driver.Seconds(1.0);
    EXPECT_EQ(destroyed, 0);
    ASSERT_TRUE(CellAt(3, 0));
}

}  // namespace
}  // namespace hexmoor::test
