#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "FreshEngineTest.h"
#include "board/HexCoord.h"
#include "board/HexOfWorld.h"
#include "board/SideHelper.h"
#include "content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace hexmoor;
using board::CellOfWorldData;
using board::HexCoord;
using board::Side;

namespace {

// Board places in a fixed order, so that every seed plays the same game.
struct PlaceOrder {
    bool operator()(HexCoord a, HexCoord b) const { return a.q != b.q ? a.q < b.q : a.r < b.r; }
};
using Board = std::map<HexCoord, std::shared_ptr<CellOfWorldData>, PlaceOrder>;

class PlayabilityTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        db = content::ContentLoader::LoadDefault();
    }
    content::ContentDatabase db;
};

// The connection rule on a plain board: every side with a neighbour must pass.
bool Fits(const Board& board, HexCoord at, const CellOfWorldData& tile, int* neighbours) {
    auto neighbourAt = [&](Side s) -> const CellOfWorldData* {
        auto it = board.find(at.Neighbour(s));
        return it == board.end() ? nullptr : it->second.get();
    };
    *neighbours = 0;
    for (Side s : board::kAllSides)
        if (neighbourAt(s)) ++*neighbours;
    return board::HexOfWorld::isAllConnectionsOkay(tile, neighbourAt);
}

// Any tile in hand can be laid next to any tile on the board in some turn: so a board always has
// a place beside one of its outermost tiles, which have a single neighbour.
TEST_F(PlayabilityTest, EveryPairOfKindsCanTouchInSomeTurn) {
    auto kinds = db.freeModeHexes();
    kinds.push_back(db.bonusHex());
    for (const auto& onBoard : kinds)
        for (const auto& inHand : kinds) {
            bool touches = false;
            for (Side s : board::kAllSides)
                for (Side u : board::kAllSides)
                    touches |= board::SideHelper::isSideConnectionOkay(inHand->data.GetSide(u), onBoard->data.GetSide(s));
            EXPECT_TRUE(touches) << inHand->data.nameId << " next to " << onBoard->data.nameId;
        }
}

// Plays whole games dealt by weight from `kinds`, laid as tightly as possible (the place with the most
// neighbours first); fails when a tile in hand fits nowhere.
void PlayTightGames(const std::vector<const board::CellOfWorldDataConfig*>& kinds, int tiles, uint32_t seeds,
                    const std::string& what) {
    int64_t total = 0;
    for (const auto* k : kinds) total += k->data.weight;
    ASSERT_GT(total, 0) << what;
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        std::mt19937 rng(seed);
        auto draw = [&]() -> const board::CellOfWorldDataConfig* {
            int64_t r = std::uniform_int_distribution<int64_t>(0, total - 1)(rng);
            for (const auto* k : kinds) {
                if (r < k->data.weight) return k;
                r -= k->data.weight;
            }
            return kinds.back();
        };
        Board board;
        board[{0, 0}] = kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(rng)]->data.Copy();
        for (int step = 0; step < tiles; ++step) {
            const auto* kind = draw();
            std::vector<std::pair<HexCoord, int>> options;  // place, angle
            int best = 0;
            std::set<HexCoord, PlaceOrder> tried;
            for (const auto& [at, tile] : board)
                for (Side s : board::kAllSides) {
                    const HexCoord p = at.Neighbour(s);
                    if (board.count(p) || !tried.insert(p).second) continue;
                    for (int angle = 0; angle < 360; angle += 60) {
                        auto turned = CellOfWorldData::CopyWithAngle(kind->data, angle);
                        int neighbours = 0;
                        if (!Fits(board, p, *turned, &neighbours)) continue;
                        if (neighbours > best) {
                            best = neighbours;
                            options.clear();
                        }
                        if (neighbours == best) options.emplace_back(p, angle);
                    }
                }
            ASSERT_FALSE(options.empty()) << what << ": seed " << seed << ", tile " << step + 1 << " ("
                                          << kind->data.nameId << ") fits nowhere on a board of " << board.size();
            const auto [p, angle] = options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(rng)];
            board[p] = CellOfWorldData::CopyWithAngle(kind->data, angle);
        }
    }
}

TEST_F(PlayabilityTest, RandomFreeDecksAlwaysHaveSomewhereToGo) {
    std::vector<const board::CellOfWorldDataConfig*> kinds;
    for (const auto& k : db.freeModeHexes()) kinds.push_back(k.get());
    PlayTightGames(kinds, 45, 60, "free play");
}

// The same for the tile set of every mission with its own start deck, over its deck size.
TEST_F(PlayabilityTest, MissionDecksAlwaysHaveSomewhereToGo) {
    for (const auto& mission : db.missions()) {
        std::vector<const board::CellOfWorldDataConfig*> kinds;
        for (const auto* goal : mission.goals)
            for (const auto& k : *goal->data.startDeck) kinds.push_back(k.get());
        if (kinds.empty()) continue;
        PlayTightGames(kinds, std::max(mission.numberHexesInLevel, 20), 20, mission.missionName);
    }
}

}  // namespace
