// The board model with the game's own content: a free game is dealt, started and played greedily.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "board/HexOfWorldTemplate.h"
#include "board/StartHexSpawner.h"
#include "content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::test {
namespace {

using board::HexOfWorld;
using board::Side;

class ShippedContentBoardTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        platform::PlayerPrefs::SetInt("IsTutorial", 0);  // past the tutorial: free play deals quests
        db = content::ContentLoader::LoadDefault();
        Settings()->freeModeHexes.assign(db.freeModeHexes().begin(), db.freeModeHexes().end());
        board::SingletonHexCollection* deck = Deck();
        for (const auto& [type, list] : db.quests()) deck->quests[type].assign(list.begin(), list.end());
        deck->bonusHexPrefub = db.bonusHex();
        deck->startHexAmount = 30;
        deck->startQuestsAmount = 5;
    }
    content::ContentDatabase db;
};

TEST_F(ShippedContentBoardTest, AFreeGameIsDealtStartedAndPlayable) {
    board::SingletonHexCollection* deck = Deck();
    deck->Init();
    ASSERT_EQ(deck->hexesInDeck.size(), 30u);
    // 30 tiles and 5 quests: quest slots every 6 tiles from the third; the shipped quests cover
    // every kind a tile can show, so each slot carries one.
    std::vector<int> quests;
    for (size_t i = 0; i < deck->questsInDeck.size(); ++i)
        if (deck->questsInDeck[i]) quests.push_back(static_cast<int>(i) + 1);
    EXPECT_EQ(quests, (std::vector<int>{3, 9, 15, 21, 27}));

    auto cellTemplate = CellTemplate(db.freeModeHexes().front());
    platform::Template scene("Game", [&](platform::GameObject& root) {
        root.AddComponent<board::StartHexSpawner>()->hexPrefub = cellTemplate;
    });
    auto* spawner = scene.Instantiate()->GetComponent<board::StartHexSpawner>();
    ASSERT_TRUE(spawner->startCell);
    std::vector<platform::Ref<HexOfWorld>> board{spawner->startCell.get()};
    driver.PhysicsSteps(1);

    // Lay every tile of the deck where it fits, trying every free place and turn: the shipped set
    // must always leave somewhere to play.
    int laidCount = 0;
    while (auto tile = deck->GetCurrentHexData()) {
        bool placed = false;
        for (size_t c = 0; c < board.size() && !placed; ++c) {
            HexOfWorld* cell = board[c].get();
            cell->UpdateNeightbours();
            for (Side side : board::kAllSides) {
                if (placed || !cell->isPlaceFreeFromWorldCell(side)) continue;
                HexOfWorld* spawned = cell->SpawnCellOfWorld(side, platform::kIdentityRotation);
                ASSERT_NE(spawned, nullptr);
                driver.PhysicsSteps(1);
                spawned->UpdateNeightbours();
                for (int angle = 0; angle < 360 && !placed; angle += 60) {
                    spawned->SetDataAngle(angle, *tile);
                    placed = spawned->isAllConnectionsOkayWithNeightbours();
                }
                if (placed) {
                    board.emplace_back(spawned);
                } else {
                    platform::Engine::Get().DestroyImmediate(spawned->gameObject());
                    driver.PhysicsSteps(1);
                }
            }
        }
        ASSERT_TRUE(placed) << "no place for tile " << laidCount + 1 << " (" << tile->nameId << ")";
        deck->ChangeCurrentHexIndex(nullptr);
        ++laidCount;
    }
    EXPECT_EQ(laidCount, 30);
    EXPECT_EQ(deck->LeftHexsInDeck(), 0);
    // Every laid cell fits all its neighbours.
    driver.PhysicsSteps(1);
    for (auto& cell : board) {
        cell->UpdateNeightbours();
        EXPECT_TRUE(cell->isAllConnectionsOkayWithNeightbours()) << cell->data->nameId;
    }
}

// The wild tile shows Bonus all round. Every linear kind (river, lake, road, rails) refuses it alike,
// so the choice it offers is narrowed by any of them; the other kinds take it as it is.
TEST_F(ShippedContentBoardTest, EveryLinearSideRefusesTheWildTileAlike) {
    using SideType = board::HexSideData::SideType;
    struct Case {
        SideType facing;
        bool fits;
    };
    const Case cases[] = {{SideType::River, false},  {SideType::Lake, false},     {SideType::Road, false},
                          {SideType::Rails, false},  {SideType::Forest, true},    {SideType::Field, true},
                          {SideType::City, true},    {SideType::Sawmill, true},   {SideType::WaterMill, true},
                          {SideType::Barn, true},    {SideType::Bonus, true}};
    for (const Case& c : cases) {
        const std::string kind(board::HexSideData::TypeName(c.facing));
        // A shipped tile turned so that its Right side, which faces the wild tile, shows the kind.
        const board::CellOfWorldDataConfig* tile = nullptr;
        int angle = 0;
        for (const auto* candidate : db.tileKinds()) {
            for (int a = 0; a < 360 && !tile; a += 60) {
                const auto turned = board::CellOfWorldData::CopyWithAngle(candidate->data, a);
                const auto* shown = turned->GetSideData(Side::Right);
                if (shown && shown->type == c.facing) tile = candidate, angle = a;
            }
            if (tile) break;
        }
        ASSERT_NE(tile, nullptr) << "no shipped tile shows " << kind;
        HexOfWorld* neighbour = Lay(tile, 0, 0, angle);
        HexOfWorld* wild = Lay(db.bonusHex(), 1, 0);
        Settle();
        ASSERT_EQ(wild->neightbours[Side::Left].get(), neighbour) << kind;
        EXPECT_EQ(wild->isAllConnectionsOkayWithNeightbours(), c.fits) << kind << " (" << tile->data.nameId << ")";
        platform::Engine::Get().DestroyImmediate(neighbour->gameObject());
        platform::Engine::Get().DestroyImmediate(wild->gameObject());
        laid.clear();
    }
}

}  // namespace
}  // namespace hexmoor::test
