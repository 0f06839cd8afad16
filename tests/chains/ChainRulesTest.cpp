// The chain rules on small boards of stand-in cells: search, storing and matching, removal, queries.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <set>
#include <string>

#include "FreshEngineTest.h"
#include "chains/TestCellBoard.h"
#include "platform/core/HeadlessDriver.h"

namespace hexmoor::chains::testing {
namespace {

struct Tracker : BasicChainDetection<TestCell> {
    bool tutorial = false;
    int scheduled = 0;
    int changes = 0;
    Tracker() { CreateChainLists(); }
    bool isTutorialRunning() const override { return tutorial; }
    void ScheduleCheckingForChainRemainingHexes() override { ++scheduled; }
    void ChainsChanged() override { ++changes; }
    // Given a board, the tracker knows when nothing but one tile's sides changed.
    const TestCellBoard* counted = nullptr;
    std::optional<uint64_t> BoardChangesApartFrom(const TestCell& cell) const override {
        if (!counted) return std::nullopt;
        return counted->changes + counted->sidesChanges - cell.ownSidesChanges;
    }
};

// Every list with its chains in order (members in order, transport flag) and the last changed chains
// by their place in the lists.
std::string Describe(const Tracker& t) {
    std::string out;
    for (const auto& [type, list] : t.allChains)
        for (const auto& chain : list) {
            out += std::to_string(static_cast<int>(type)) + (chain->isChainWithMovingTransport ? "*" : "") + ":";
            for (const auto& m : chain->chain)
                out += m ? " " + std::to_string(m->place.q) + "," + std::to_string(m->place.r) : std::string(" gone");
            out += "\n";
        }
    out += "last:";
    for (const auto& chain : t.lastChangedChains) out += " " + std::to_string(t.ChainsOf(chain->chainType)->IndexOf(chain.get()));
    return out;
}

using Members = std::set<const TestCell*>;

Members MembersOf(const BasicChain<TestCell>& chain) {
    Members out;
    for (const auto& m : chain.chain) out.insert(m.get());
    return out;
}

class ChainRulesTest : public hexmoor::test::FreshEngineTest {
protected:

    // A straight road along row `r` from q = q0, `count` tiles, each searched once as it is laid.
    std::vector<TestCell*> RoadRow(int q0, int r, int count) {
        std::vector<TestCell*> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(board.Lay(q0 + i, r, "..RR.."));
            tracker.UpdateChains(out.back());
        }
        return out;
    }
    const BasicChainList<TestCell>& roads() { return *tracker.ChainsOf(SideType::Road); }

    TestCellBoard board;
    Tracker tracker;
};

TEST_F(ChainRulesTest, ListsExistForEveryTypeInEnumerationOrder) {
    ASSERT_EQ(tracker.allChains.size(), 12u);
    int expected = 0;
    for (const auto& [type, list] : tracker.allChains) {
        EXPECT_EQ(static_cast<int>(type), expected++);
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(ChainRulesTest, SearchFromTheChangedTileIsDepthFirstAndRefreshesEachTileOnce) {
    TestCell* left = board.Lay(0, 0, "..RR..");
    TestCell* right = board.Lay(2, 0, "..RR..");
    TestCell* middle = board.Lay(1, 0, "..RR..");
    tracker.UpdateChains(middle);

    ASSERT_EQ(roads().size(), 1u);
    const auto& chain = *roads()[0];
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain.chain[0].get(), middle);  // then its sides in table order: Left before Right
    EXPECT_EQ(chain.chain[1].get(), left);
    EXPECT_EQ(chain.chain[2].get(), right);
    EXPECT_EQ(chain.chainType, SideType::Road);
    EXPECT_TRUE(chain.isChainWithMovingTransport);
    ASSERT_EQ(tracker.lastChangedChains.size(), 1u);
    EXPECT_EQ(tracker.lastChangedChains[0], roads()[0]);
    EXPECT_EQ(tracker.changes, 1);
    // One refresh per tile and search: the middle tile was also searched for its "nothing" sides.
    EXPECT_EQ(left->neighbourRefreshes, 1);
    EXPECT_EQ(right->neighbourRefreshes, 1);
    EXPECT_EQ(middle->neighbourRefreshes, 2);
}

TEST_F(ChainRulesTest, SidesThatMeetNoMatchingSideStoreNothing) {
    board.Lay(0, 0, "..RR..");
    // Forest faces the road: a one-tile forest search result, and the road tile is not linked.
    TestCell* lonely = board.Lay(1, 0, "..FF..");
    tracker.UpdateChains(lonely);
    EXPECT_TRUE(tracker.lastChangedChains.empty());
    EXPECT_TRUE(tracker.ChainsOf(SideType::Forest)->empty());
    EXPECT_TRUE(roads().empty());
    EXPECT_EQ(tracker.changes, 1);  // an update always reports
    tracker.UpdateChains(nullptr);
    EXPECT_EQ(tracker.changes, 1);
}

TEST_F(ChainRulesTest, JoiningTwoChainsReplacesTheEarlierAndLeavesTheLaterAsAPart) {
    RoadRow(0, 0, 2);
    RoadRow(3, 0, 2);
    ASSERT_EQ(roads().size(), 2u);
    auto a = roads()[0];
    auto b = roads()[1];

    tracker.UpdateChains(board.Lay(2, 0, "..RR.."));

    ASSERT_EQ(roads().size(), 2u);
    EXPECT_NE(roads()[0], a);
    EXPECT_EQ(roads()[0]->size(), 5u);
    EXPECT_EQ(roads()[1], b);
    EXPECT_EQ(b->size(), 2u);
    EXPECT_EQ(tracker.FindLongestChainBySideType(SideType::Road), roads()[0]);
    ASSERT_EQ(tracker.lastChangedChains.size(), 1u);
    EXPECT_EQ(tracker.lastChangedChains[0], roads()[0]);
    // The part still counts as a chain through its tiles; the longest through them is the merged one.
    EXPECT_EQ(tracker.FindLongestChainWithHex(board.At(4, 0), SideType::Road), roads()[0]);
}

TEST_F(ChainRulesTest, ExtendingKeepsThePositionUnlessAnEmptiedEntryComesFirst) {
    RoadRow(0, 0, 2);
    auto second = RoadRow(-1, 2, 2);
    auto extended = board.Lay(1, 2, "..RR..");
    tracker.UpdateChains(extended);
    ASSERT_EQ(roads().size(), 2u);
    EXPECT_EQ(roads()[1]->size(), 3u);
    EXPECT_TRUE(roads()[1]->isChainContainsHex(extended));

    // Empty the first entry by a removal, then extend the second chain again.
    tracker.RemoveHexFromChains(board.At(0, 0));
    EXPECT_TRUE(roads()[0]->empty());
    auto old = roads()[1];
    tracker.UpdateChains(board.Lay(2, 2, "..RR.."));
    ASSERT_EQ(roads().size(), 2u);
    EXPECT_EQ(roads()[0]->size(), 4u);
    EXPECT_EQ(roads()[1], old);
    EXPECT_TRUE(roads()[0]->isChainWithMovingTransport);
}

TEST_F(ChainRulesTest, TransportFlagIsCarriedOverAsTrueAndClearedWhenEmptied) {
    auto row = RoadRow(0, 0, 3);
    auto chain = roads()[0];
    ASSERT_TRUE(chain->isChainWithMovingTransport);
    tracker.RemoveHexFromChains(row[0]);
    ASSERT_TRUE(chain->empty());
    tracker.UpdateChains(board.Lay(-2, 4, "......"));  // any update walks the flags again
    EXPECT_FALSE(chain->isChainWithMovingTransport);

    // A forest chain never carries a vehicle by itself, but keeps a flag set on the chain it replaces.
    board.Lay(-3, 6, "..FF..");
    tracker.UpdateChains(board.Lay(-2, 6, "..FF.."));
    auto forests = tracker.ChainsOf(SideType::Forest);
    ASSERT_EQ(forests->size(), 1u);
    EXPECT_FALSE((*forests)[0]->isChainWithMovingTransport);
    (*forests)[0]->isChainWithMovingTransport = true;
    tracker.UpdateChains(board.Lay(-1, 6, "..FF.."));
    EXPECT_EQ((*forests)[0]->size(), 3u);
    EXPECT_TRUE((*forests)[0]->isChainWithMovingTransport);
}

struct CutCase {
    const char* name;
    int removedQ;                           // in a road row of five tiles at q = 0 to 4
    // The chains that come back, in list order. The row was last searched from q = 4, so its tiles wait
    // for the search again in the order 4, 3, 2, 1, 0 and the part through q = 4 takes the emptied entry.
    std::vector<std::vector<int>> partsQ;
};

class ChainCutTest : public ChainRulesTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(ChainCutTest, ACutChainIsEmptiedAtOnceAndComesBackInPartsOnTheDelayedSearch) {
    const CutCase& c = GetParam();
    auto row = RoadRow(0, 0, 5);
    TestCell* removed = board.At(c.removedQ, 0);
    tracker.RemoveHexFromChains(removed);
    ASSERT_EQ(roads().size(), 1u);
    EXPECT_TRUE(roads()[0]->empty());
    EXPECT_EQ(tracker.chainsCopy.size(), 4u);
    EXPECT_EQ(tracker.scheduled, 1);

    board.Take(removed);
    platform::HeadlessDriver().Frame();  // the removed cell is gone
    tracker.CheckingForChainRemainingHexes();

    EXPECT_TRUE(tracker.chainsCopy.empty());
    ASSERT_EQ(roads().size(), c.partsQ.size());
    for (size_t i = 0; i < c.partsQ.size(); ++i) {
        Members expected;
        for (int q : c.partsQ[i]) expected.insert(board.At(q, 0));
        EXPECT_EQ(MembersOf(*roads()[i]), expected) << "part " << i;
    }
    for (TestCell* cell : row) {
        if (cell == removed) continue;
        EXPECT_EQ(cell->questTextRefreshes, 1);
    }
    tracker.CheckingForChainRemainingHexes();  // a later scheduled call finds nothing to do
    EXPECT_EQ(roads().size(), c.partsQ.size());
}

INSTANTIATE_TEST_SUITE_P(Cuts, ChainCutTest,
                         ::testing::Values(CutCase{"Middle", 2, {{3, 4}, {0, 1}}},
                                           CutCase{"NextToTheEnd", 1, {{2, 3, 4}}},
                                           CutCase{"End", 4, {{0, 1, 2, 3}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChainRulesTest, InTheTutorialACutChainStaysOneEntryUntilOneTileIsLeft) {
    tracker.tutorial = true;
    auto row = RoadRow(0, 0, 5);
    tracker.RemoveHexFromChains(row[2]);
    ASSERT_EQ(roads().size(), 1u);
    EXPECT_EQ(roads()[0]->size(), 4u);
    EXPECT_EQ(tracker.scheduled, 0);
    EXPECT_TRUE(tracker.chainsCopy.empty());
    for (int i : {0, 1, 3}) tracker.RemoveHexFromChains(row[static_cast<size_t>(i)]);
    EXPECT_TRUE(roads().empty());
}

TEST_F(ChainRulesTest, RotatingAwayFromTwoChainsBringsThemBackSeparately) {
    RoadRow(0, 0, 2);
    RoadRow(3, 0, 2);
    TestCell* ghost = board.Lay(2, 0, "..RR..");
    tracker.UpdateChains(ghost);
    auto merged = roads()[0];
    ASSERT_EQ(merged->size(), 5u);

    // The turned ghost shows road towards neither chain.
    ghost->sides = {{Side::TopLeft, SideType::Road}, {Side::TopRight, SideType::Road}, {Side::Left, SideType::Nothing},
                    {Side::Right, SideType::Nothing}, {Side::BottomLeft, SideType::Nothing}, {Side::BottomRight, SideType::Nothing}};
    tracker.RemoveHexFromChains(ghost);
    tracker.UpdateChains(ghost);
    EXPECT_TRUE(merged->empty());
    tracker.CheckingForChainRemainingHexes();
    ASSERT_EQ(roads().size(), 2u);
    EXPECT_EQ(MembersOf(*roads()[0]), (Members{board.At(0, 0), board.At(1, 0)}));
    EXPECT_EQ(MembersOf(*roads()[1]), (Members{board.At(3, 0), board.At(4, 0)}));
}

TEST_F(ChainRulesTest, TwoLongestSortsTheStoredListItself) {
    RoadRow(0, 0, 2);
    RoadRow(-1, 2, 5);
    RoadRow(-2, 4, 3);
    auto three = roads()[2];
    EXPECT_EQ(tracker.FindTwoLongestChainBySideType(SideType::Road, 1), three);
    EXPECT_EQ(tracker.sideTwoChains, tracker.ChainsOf(SideType::Road));
    ASSERT_EQ(roads().size(), 3u);
    EXPECT_EQ(roads()[0]->size(), 5u);
    EXPECT_EQ(roads()[1]->size(), 3u);
    EXPECT_EQ(roads()[2]->size(), 2u);
    EXPECT_EQ(tracker.FindTwoLongestChainBySideType(SideType::Road, 0), roads()[0]);
    EXPECT_EQ(tracker.FindTwoLongestChainBySideType(SideType::Road, 2), nullptr);

    // The new order is the matching order: extending the two-tile chain still finds it at its new place.
    auto two = roads()[2];
    tracker.UpdateChains(board.Lay(2, 0, "..RR.."));
    EXPECT_EQ(roads().size(), 3u);
    EXPECT_EQ(roads()[2]->size(), 3u);
    EXPECT_NE(roads()[2], two);
}

TEST_F(ChainRulesTest, TwoLongestWithOneOrNoChain) {
    EXPECT_EQ(tracker.FindTwoLongestChainBySideType(SideType::Road, 0), nullptr);
    RoadRow(0, 0, 2);
    EXPECT_EQ(tracker.FindTwoLongestChainBySideType(SideType::Road, 0), roads()[0]);
    EXPECT_EQ(tracker.FindTwoLongestChainBySideType(SideType::Road, 1), nullptr);
    tracker.allChains.erase(SideType::Road);
    EXPECT_EQ(tracker.FindTwoLongestChainBySideType(SideType::Road, 0), nullptr);
    EXPECT_EQ(tracker.sideTwoChains, nullptr);
    EXPECT_EQ(tracker.FindLongestChainBySideType(SideType::Road), nullptr);
}

TEST_F(ChainRulesTest, LongestAmongEqualsIsTheEarliest) {
    RoadRow(0, 0, 2);
    RoadRow(-1, 2, 2);
    EXPECT_EQ(tracker.FindLongestChainBySideType(SideType::Road), roads()[0]);
    // Every chain emptied: the first (empty) chain is the answer.
    tracker.RemoveHexFromChains(board.At(0, 0));
    tracker.RemoveHexFromChains(board.At(-1, 2));
    EXPECT_EQ(tracker.FindLongestChainBySideType(SideType::Road), roads()[0]);
}

TEST_F(ChainRulesTest, ScoresAndTransportLengthThroughATile) {
    // A river chain of three and a road chain of five share the tile at (2, 0).
    board.Lay(2, 1, "....W.", 2);   // beyond the TopRight side
    board.Lay(2, -1, ".W....", 2);  // beyond the BottomLeft side
    RoadRow(0, 0, 2);
    RoadRow(3, 0, 2);
    TestCell* both = board.Lay(2, 0, ".WRRW.", 2);
    tracker.UpdateChains(both);
    auto river = tracker.FindLongestChainWithHex(both, SideType::River);
    auto road = tracker.FindLongestChainWithHex(both, SideType::Road);
    ASSERT_TRUE(river && road);
    ASSERT_EQ(river->size(), 3u);
    ASSERT_EQ(road->size(), 5u);
    EXPECT_EQ(tracker.GetChainCountByHex(both), 3);             // rivers are looked at first
    EXPECT_EQ(tracker.GetChainCountByHex(board.At(0, 0)), 5);
    EXPECT_EQ(tracker.GetChainScoreForHex(both, SideType::River), 2 * 2 + 2 + 2);  // two river sides on it
    EXPECT_EQ(tracker.GetChainScoreForHex(both, SideType::Forest), 0);
    TestCell* alone = board.Lay(10, 0, "RRRRRR");
    EXPECT_EQ(tracker.GetChainScoreForHex(alone, SideType::Road), 0);
    EXPECT_EQ(tracker.GetChainCountByHex(alone), 0);
}

TEST_F(ChainRulesTest, AVeryLongChainIsSearchedWithoutDeepRecursion) {
    constexpr int kTiles = 20000;
    std::vector<TestCell*> row;
    for (int i = 0; i < kTiles; ++i) row.push_back(board.Lay(i, 0, "..RR.."));
    tracker.UpdateChains(row.front());
    ASSERT_EQ(roads().size(), 1u);
    EXPECT_EQ(roads()[0]->size(), static_cast<size_t>(kTiles));
    EXPECT_EQ(roads()[0]->chain.back().get(), row.back());
}

// A restored board searched in one go ends as searching its tiles one by one does: the same chains
// at the same places in the lists, each with its members in the same order and the same transport
// flag, and the same last changed chains; on random boards whose lists already hold chains, parts
// and emptied entries, with tiles given twice and out of board order.
TEST_F(ChainRulesTest, SearchingManyTilesAtOnceEndsAsSearchingThemOneByOne) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const std::string kinds = "WRLF..";
        TestCellBoard one;
        std::vector<TestCell*> cells;
        for (int q = 0; q < 8; ++q)
            for (int r = 0; r < 8; ++r) {
                std::string sides;
                for (int s = 0; s < 6; ++s) sides += kinds[random() % kinds.size()];
                cells.push_back(one.Lay(q, r, sides));
            }
        Tracker byOne, atOnce;
        // A history before the restore: chains found, then cut by a removal (emptied entries).
        for (Tracker* t : {&byOne, &atOnce}) {
            for (size_t i = 0; i < cells.size(); i += 5) t->UpdateChains(cells[i]);
            t->RemoveHexFromChains(cells[27]);
        }
        std::vector<TestCell*> restored = cells;
        std::shuffle(restored.begin(), restored.end(), random);
        restored.resize(40);
        restored.push_back(restored[3]);
        for (TestCell* cell : restored) byOne.UpdateChains(cell);
        const int changesBefore = atOnce.changes;
        atOnce.UpdateChainsOfAll(restored);
        EXPECT_EQ(Describe(atOnce), Describe(byOne));
        EXPECT_EQ(atOnce.changes, changesBefore + 1);
    }
}

// A tracker that stores again, without a search, what a tile's latest search found when only the
// tile's own sides changed since, against one that searches every time: on random boards built by
// laying, turning before and after the confirmation, removing (in and out of the tutorial), turning
// tiles unannounced, sorting and searching elsewhere, both end every step with the same lists, the
// same last changed chains, the same tiles to refresh and the same answer about the latest search.
TEST_F(ChainRulesTest, StoringAgainAfterATurnEndsAsSearchingAgain) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
        const std::string kinds = "WRRLFF..";
        TestCellBoard here;
        Tracker searching, quick;
        quick.counted = &here;
        std::vector<TestCell*> laid;
        auto both = [&](auto&& f) {
            f(searching);
            f(quick);
        };
        auto compare = [&](const char* step, TestCell* latest) {
            SCOPED_TRACE(step);
            ASSERT_EQ(Describe(quick), Describe(searching));
            for (auto& [type, list] : searching.allChains) {
                const auto expected = list.TakeTouched();
                const auto got = quick.ChainsOf(type)->TakeTouched();
                for (TestCell* cell : laid) EXPECT_EQ(got.contains(cell), expected.contains(cell)) << cell->place.q << "," << cell->place.r;
            }
            EXPECT_EQ(quick.isLatestSearchThrough(latest), searching.isLatestSearchThrough(latest));
        };
        for (int step = 0; step < 120 && !HasFatalFailure(); ++step) {
            const size_t action = pick(10);
            if (action < 5 || laid.size() < 3) {
                // A tile laid next to the board (anywhere on an empty one), turned, then confirmed.
                board::HexCoord place{0, 0};
                for (int tries = 0; tries < 20; ++tries) {
                    if (laid.empty()) break;
                    place = laid[pick(laid.size())]->place.Neighbour(static_cast<Side>(pick(6)));
                    if (!here.At(place)) break;
                }
                if (here.At(place)) continue;
                std::string sides;
                for (int s = 0; s < 6; ++s) sides += kinds[pick(kinds.size())];
                TestCell* tile = here.Lay(place.q, place.r, sides);
                laid.push_back(tile);
                both([&](Tracker& t) { t.UpdateChains(tile); });
                compare("laid", tile);
                for (size_t turns = pick(4); turns > 0; --turns) here.Turn(tile);
                both([&](Tracker& t) { t.UpdateChains(tile); });
                compare("confirmed", tile);
                if (pick(3) == 0) {
                    both([&](Tracker& t) { t.UpdateChains(tile); });  // confirmed with no turn
                    compare("searched again", tile);
                }
            } else if (action == 5) {
                // A tap turns the latest tile: it leaves its chains, is searched, and the rest after.
                TestCell* tile = laid.back();
                here.Turn(tile);
                both([&](Tracker& t) {
                    t.RemoveHexFromChains(tile);
                    t.UpdateChains(tile);
                });
                compare("tapped", tile);
                both([](Tracker& t) { t.CheckingForChainRemainingHexes(); });
                compare("tapped, searched again", tile);
            } else if (action == 6) {
                const size_t at = pick(laid.size());
                TestCell* gone = laid[at];
                const bool tutorial = pick(4) == 0;
                both([&](Tracker& t) {
                    t.tutorial = tutorial;
                    t.RemoveHexFromChains(gone);
                });
                laid.erase(laid.begin() + static_cast<std::ptrdiff_t>(at));
                here.Take(gone);
                platform::HeadlessDriver().Frame();
                both([](Tracker& t) {
                    t.CheckingForChainRemainingHexes();
                    t.tutorial = false;
                });
                compare("removed", laid.back());
            } else if (action == 7) {
                // Another tile turns without a word, then the latest is searched again.
                here.Turn(laid[pick(laid.size())]);
                both([&](Tracker& t) { t.UpdateChains(laid.back()); });
                compare("turned elsewhere", laid.back());
            } else if (action == 8) {
                const auto type = static_cast<SideType>(pick(board::HexSideData::kSideTypeCount));
                both([&](Tracker& t) { t.FindTwoLongestChainBySideType(type, 0); });
                both([&](Tracker& t) { t.UpdateChains(laid.back()); });
                compare("sorted", laid.back());
            } else {
                TestCell* other = laid[pick(laid.size())];
                both([&](Tracker& t) { t.UpdateChains(other); });
                compare("searched elsewhere", other);
                both([&](Tracker& t) { t.UpdateChains(laid.back()); });
                compare("searched the latest", laid.back());
            }
        }
    }
}

TEST_F(ChainRulesTest, ChainContainmentIgnoresOrder) {
    auto row = RoadRow(0, 0, 3);
    BasicChain<TestCell> part, all, none;
    part.chain = {row[2], row[0]};
    all.chain = {row[0], row[1], row[2]};
    EXPECT_TRUE(part.isChainContainsChainElements(all));
    EXPECT_FALSE(all.isChainContainsChainElements(part));
    EXPECT_TRUE(none.isChainContainsChainElements(part));
    EXPECT_TRUE(part.isChainContainsHex(row[2]));
    EXPECT_FALSE(part.isChainContainsHex(row[1]));
}

}  // namespace
}  // namespace hexmoor::chains::testing
