#include "bonuses/BonusPanelFixture.h"

namespace {

using namespace hexmoor;
using namespace hexmoor::test;

class BonusesPanel : public BonusPanelFixture {};

TEST_F(BonusesPanel, SwapOfTwoNeighbours) {
    auto* forest = UniformTile("forest", SideType::Forest);
    auto* field = UniformTile("field", SideType::Field);
    Lay(forest, 0, 0);
    auto* a = Lay(forest, 1, 0);
    auto* b = Lay(field, 2, 0);
    Settle();
    Panel* panel = MakePanel();
    panel->defaultHex = CellAt(0, 0);
    panel->OnSwapHexesClick();
    EXPECT_EQ(Panel::currentBonusType, BonusType::SwapHexes);
    panel->OnHexSelectedInBonusMode(a);
    EXPECT_EQ(panel->firstSelectedHex.get(), a);
    EXPECT_TRUE(b->isHasFreeSide());
    EXPECT_TRUE(a->isHexNeightbourOfHex(b));
    EXPECT_TRUE(Panel::isChainOkay(a, b));
    panel->OnHexSelectedInBonusMode(b);
    EXPECT_EQ(panel->secondSelectedHex.get(), b);
    EXPECT_EQ(impossible, 0);
}

}  // namespace
