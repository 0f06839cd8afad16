#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "board/SideHelper.h"
#include "content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace hexmoor;
using board::CellOfWorldData;
using board::Side;

namespace {

// Board positions in doubled coordinates: x counts half tiles, y counts rows.
struct Place {
    int x, y;
    bool operator<(const Place& o) const { return x != o.x ? x < o.x : y < o.y; }
};

Place Beyond(Place p, Side side) {
    switch (side) {
        case Side::TopLeft: return {p.x - 1, p.y + 1};
        case Side::TopRight: return {p.x + 1, p.y + 1};
        case Side::Left: return {p.x - 2, p.y};
        case Side::Right: return {p.x + 2, p.y};
        case Side::BottomLeft: return {p.x - 1, p.y - 1};
        case Side::BottomRight: return {p.x + 1, p.y - 1};
    }
    return p;
}

class PlayabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Engine::Get().Reset();
        platform::Log::Clear();
        db = content::ContentLoader::LoadDefault();
    }
    content::ContentDatabase db;
};

// The connection rule on a plain board: every side with a neighbour must pass.
bool Fits(const std::map<Place, std::shared_ptr<CellOfWorldData>>& board, Place at, const CellOfWorldData& tile,
          int* neighbours) {
    *neighbours = 0;
    for (Side s : board::kAllSides) {
        auto it = board.find(Beyond(at, s));
        if (it == board.end()) continue;
        ++*neighbours;
        if (!tile.isConnectionOkayWith(s, *it->second)) return false;
    }
    return true;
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
        std::map<Place, std::shared_ptr<CellOfWorldData>> board;
        board[{0, 0}] = kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(rng)]->data.Copy();
        for (int step = 0; step < tiles; ++step) {
            const auto* kind = draw();
            std::vector<std::pair<Place, int>> options;  // place, angle
            int best = 0;
            std::set<Place> tried;
            for (const auto& [at, tile] : board)
                for (Side s : board::kAllSides) {
                    const Place p = Beyond(at, s);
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
