// A free game of the shipped content played through the placement events: every confirmation must
// pay, complete and fail exactly what the board itself says, checked against a search of the board
// that does not use the chain tracker. Seeds 1 and 4 complete a quest, most seeds fail one.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "board/SideHelper.h"
#include "board/StartHexSpawner.h"
#include "chains/ChainsFixture.h"
#include "content/ContentLoader.h"
#include "platform/core/Random.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::test {
namespace {

using board::Side;

// Each parameter is a random seed, giving one full game per seed. Component and ChainScore work
// out the expected results from the tiles' sides and neighbour links alone.
class FreeGameScenarioTest : public ChainsFixture, public ::testing::WithParamInterface<uint64_t> {
protected:
    void SetUp() override {
        ChainsFixture::SetUp();
        platform::PlayerPrefs::SetInt("IsTutorial", 0);
        Settings()->currentGameMode = board::GameStyle::FreeMode;
        db = content::ContentLoader::LoadDefault();
        Settings()->freeModeHexes.assign(db.freeModeHexes().begin(), db.freeModeHexes().end());
        board::SingletonHexCollection* deck = Deck();
        for (const auto& [type, list] : db.quests()) deck->quests[type].assign(list.begin(), list.end());
        deck->bonusHexPrefub = db.bonusHex();
        deck->startHexAmount = 30;
        deck->startQuestsAmount = 5;
        // Seeded right before Init, so whatever the deck draws from platform::Random repeats for
        // the same parameter. The amounts and lists above must be in place by then.
        platform::Random::SetSeed(GetParam());
        deck->Init();
    }

    // The tiles linked to `start` through facing sides that both show `type`.
    static std::vector<HexOfWorld*> Component(HexOfWorld* start, SideType type) {
        // A breadth-first walk. Tiles are marked as seen when queued, not when taken out, so a
        // tile reachable by two ways round a loop is still listed once. The result is empty when
        // the start tile lacks the type.
        std::vector<HexOfWorld*> out;
        if (!start->isContainsSide(type)) return out;
        std::set<HexOfWorld*> seen{start};
        std::deque<HexOfWorld*> open{start};
        while (!open.empty()) {
            HexOfWorld* cell = open.front();
            open.pop_front();
            out.push_back(cell);
            for (Side side : board::kAllSides) {
                const auto* own = cell->data->GetSideData(side);
                const auto* next = cell->neightbours.find(side);
                HexOfWorld* neighbour = next ? next->get() : nullptr;
                if (!own || own->type != type || !neighbour || seen.contains(neighbour)) continue;
                // One matching side is not enough: a road on this tile's Right side links only if
                // the neighbour shows a road on the side facing back.
                const auto* facing = neighbour->data->GetSideData(board::SideHelper::GetAdjacedSide(side));
                if (!facing || facing->type != type) continue;
                seen.insert(neighbour);
                open.push_back(neighbour);
            }
        }
        return out;
    }
    static int ChainScore(HexOfWorld* tile, SideType type) {
        auto members = Component(tile, type);
        // A tile without a linked partner is no chain and scores zero, whatever its own sides
        // would be worth.
        if (members.size() < 2) return 0;
        int total = 0;
        for (HexOfWorld* m : members) total += m->GetScoreBySideType(type);
        return total;
    }

    content::ContentDatabase db;
};

TEST_P(FreeGameScenarioTest, AFreeGamePaysCompletesAndFailsAsTheBoardSays) {
    board::SingletonHexCollection* deck = Deck();
    auto cellTemplate = CellTemplate(db.freeModeHexes().front());
    // The spawner gets its cell template while the scene is being built, since the start cell is
    // expected as soon as the scene has been instantiated.
    platform::Template scene("Game", [&](platform::GameObject& root) {
        root.AddComponent<board::StartHexSpawner>()->hexPrefub = cellTemplate;
    });
    auto* spawner = scene.Instantiate()->GetComponent<board::StartHexSpawner>();
    ASSERT_TRUE(spawner->startCell);
    std::vector<platform::Ref<HexOfWorld>> board{spawner->startCell.get()};
    driver.PhysicsSteps(1);

    int expectedScore = 0, expectedCompleted = 0, expectedFailed = 0, completed = 0, failed = 0, questTiles = 0;
    auto a = Listen(chains::QuestsTracker::OnQuestWasComplited, [&](HexOfWorld*) { ++completed; });
    auto b = Listen(chains::QuestsTracker::OnQuestWasFailed, [&](HexOfWorld*) { ++failed; });
    while (auto tile = deck->GetCurrentHexData()) {
        // Read before the tile is placed, so the quest lookup and the failure messages keep naming
        // this tile even if currentIndex moves on during the round.
        const size_t index = static_cast<size_t>(deck->currentIndex);
        HexOfWorld* placed = nullptr;
        // First fit: cells in the order they were placed, then sides, then the six turns from 0 to
        // 300 degrees. Nothing here is random, so the board depends on the deck alone.
        for (size_t c = 0; c < board.size() && !placed; ++c) {
            HexOfWorld* cell = board[c].get();
            cell->UpdateNeightbours();
            for (Side side : board::kAllSides) {
                if (placed || !cell->isPlaceFreeFromWorldCell(side)) continue;
                HexOfWorld* spawned = cell->SpawnCellOfWorld(side, platform::kIdentityRotation);
                // The step lets the physics world take in the spawned tile before its neighbours
                // are looked up.
                driver.PhysicsSteps(1);
                spawned->UpdateNeightbours();
                for (int angle = 0; angle < 360 && !placed; angle += 60) {
                    spawned->SetDataAngle(angle, *tile);
                    if (spawned->isAllConnectionsOkayWithNeightbours()) placed = spawned;
                }
                if (!placed) {
                    // A tile that fits at no angle is removed at once, and another step follows so
                    // that the next attempt does not meet it.
                    platform::Engine::Get().DestroyImmediate(spawned->gameObject());
                    driver.PhysicsSteps(1);
                }
            }
        }
        ASSERT_NE(placed, nullptr) << "no place for tile " << index + 1;
        board.emplace_back(placed);
        // The deck can run past the end of questsInDeck, so the index is checked first; tiles
        // beyond it carry no quest.
        if (index < deck->questsInDeck.size() && deck->questsInDeck[index]) {
            placed->MakeQuestHex(deck->questsConfigsInDeck[index].get());
            ++questTiles;
        }
        // Links are refreshed on the whole board, because Component walks from tile to tile and
        // old neighbours must know about the new one too.
        for (auto& cell : board) cell->UpdateNeightbours();
        BuildingCellDetection::OnGhostHexPlaced.Invoke(placed);
        driver.PhysicsSteps(1);

        // A confirmation pays 10 per link, n - 1 links for n tiles, and for the whole chain each
        // time: growing from one tile to three pays 10 and then 20, 30 in all. A tile with several
        // types is paid for each.
        for (SideType type : board::HexSideData::AllTypes()) {
            const size_t n = Component(placed, type).size();
            if (n >= 2) expectedScore += 10 * static_cast<int>(n - 1);
        }
        // Tallied before Confirm, while quests about to close are still in the list. An exact
        // score completes, a higher one fails, and a lower one leaves the quest open for a later
        // round.
        for (const auto& quest : quests->questHexes) {
            ASSERT_TRUE(quest);
            const int score = ChainScore(quest.get(), quest->questData->sideType);
            ASSERT_EQ(quest->questData->currentScore, score) << quest->questData->questID;
            if (score == quest->questData->requireScore) ++expectedCompleted;
            if (score > quest->questData->requireScore) ++expectedFailed;
        }
        Confirm(placed);
        ASSERT_EQ(score->scores(), expectedScore) << "after tile " << index + 1;
        ASSERT_EQ(completed, expectedCompleted);
        ASSERT_EQ(failed, expectedFailed);
    }
    EXPECT_GE(deck->currentIndex, 30);
    EXPECT_EQ(quests->questsComplite, completed);
    EXPECT_EQ(questTiles, 5);
    // Each quest tile ends in exactly one of three states, so those neither completed nor failed
    // must still be listed, each with its task entry.
    EXPECT_EQ(quests->questHexes.size(), static_cast<size_t>(questTiles - completed - failed));
    EXPECT_EQ(quests->hexTasks.size(), quests->questHexes.size());
    EXPECT_GT(score->scores(), 0);
    // The default of -1 can never equal the positive score, so a missing key fails the check.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("ScoreInFreeGame", -1), score->scores());
    // Recorded values go into the test report, which shows what each seed's game came to.
    RecordProperty("score", score->scores());
    RecordProperty("completed", completed);
    RecordProperty("failed", failed);
}

// The upper bound is exclusive, so this runs seeds 1 to 8.
INSTANTIATE_TEST_SUITE_P(Seeds, FreeGameScenarioTest, ::testing::Range<uint64_t>(1, 9));

}  // namespace
}  // namespace hexmoor::test
