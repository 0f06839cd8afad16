// The board's layout: neighbours by side, world positions and rounding back from the world.
#include <gtest/gtest.h>

#include <cmath>
#include <unordered_set>

#include "board/HexCoord.h"
#include "board/SideHelper.h"

namespace {

using hexmoor::board::HexCoord;
using hexmoor::board::kAllSides;
using hexmoor::board::Side;
using hexmoor::board::SideHelper;
using hexmoor::platform::Vector3;

// Walks the six sides of one place and ties the grid view to the world view: a neighbour is one
// step away, the opposite side leads back, and the world step equals both SideDirection and
// NeighbourOffset.
TEST(HexCoord, NeighboursLieOneUnitAwayTowardsTheirSideAndBackAcrossTheOppositeSide) {
    const HexCoord centre(3, -2);
    std::unordered_set<HexCoord, HexCoord::Hash> seen;
    for (Side side : kAllSides) {
        SCOPED_TRACE(std::string(hexmoor::board::SideName(side)));
        const HexCoord next = centre.Neighbour(side);
        EXPECT_EQ(centre.DistanceTo(next), 1);
        EXPECT_EQ(next.Neighbour(SideHelper::GetAdjacedSide(side)), centre);
        const Vector3 step = next.WorldPosition() - centre.WorldPosition();
        EXPECT_NEAR(glm::length(step), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::length(step - HexCoord::SideDirection(side)), 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(step - HexCoord::NeighbourOffset(side)), 0.0f, 1e-5f);
        seen.insert(next);
    }
    // A set drops duplicates, so six entries prove that no two sides lead to the same place.
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(HexCoord::NeighbourOffset(Side::Right), Vector3(1, 0, 0));
    EXPECT_EQ(HexCoord::NeighbourOffset(Side::TopRight), Vector3(0.5f, 0, HexCoord::kRowStep));
}

TEST(HexCoord, EveryPointInsideAHexagonRoundsToIt) {
    // Steps of 7 and 9 sample 12 by 9 places on both sides of zero, where rounding towards zero
    // would show up as a wrong place.
    for (int q = -40; q <= 40; q += 7)
        for (int r = -40; r <= 40; r += 9) {
            const HexCoord place(q, r);
            const Vector3 centre = place.WorldPosition();
            EXPECT_EQ(HexCoord::FromWorld(centre), place);
            EXPECT_EQ(HexCoord::FromWorld(centre + Vector3(0, 3, 0)), place) << "height is ignored";
            // Towards every side and every corner, just inside the edge.
            for (int i = 0; i < 12; ++i) {
                const float a = glm::radians(30.0f * static_cast<float>(i));
                // Even i (0, 60, ... degrees) point at the middle of an edge, odd i (30, 90, ...)
                // at a corner, which lies further out. The factor 0.97 stays clear of the border,
                // where two hexagons meet and rounding could go either way.
                const float reach = (i % 2 ? HexCoord::kOuterRadius : HexCoord::kInnerRadius) * 0.97f;
                const Vector3 p = centre + Vector3(std::cos(a), 0, std::sin(a)) * reach;
                EXPECT_EQ(HexCoord::FromWorld(p), place) << q << "," << r << " towards " << 30 * i;
            }
        }
}

// Steps in q and r of opposite sign partly cancel, those of equal sign add up: (0,0) to (-2,2)
// takes 2 steps, (0,0) to (2,2) takes 4. From (-1,4) to (3,-2) the differences are 4 and -6, which
// makes 6.
TEST(HexCoord, DistanceCountsSteps) {
    struct Case {
        HexCoord a, b;
        int steps;
    };
    const Case cases[] = {{{0, 0}, {0, 0}, 0}, {{0, 0}, {3, 0}, 3}, {{0, 0}, {-2, 2}, 2},
                          {{0, 0}, {2, 2}, 4}, {{-1, 4}, {3, -2}, 6}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.DistanceTo(c.b), c.steps);
        EXPECT_EQ(c.b.DistanceTo(c.a), c.steps);
    }
}

}  // namespace
