// Quests on tiles: scores follow the chains, and confirmations complete or fail them.
#include <gtest/gtest.h>

#include "bonuses/UIBonusesPanel.h"
#include "chains/ChainsFixture.h"
#include "chains/HexTaskGameUI.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace hexmoor::test {
namespace {

class QuestsTrackerTest : public ChainsFixture {
protected:
    void SetUp() override {
        ChainsFixture::SetUp();
        Settings()->currentGameMode = board::GameStyle::GlobalMapMission;
    }
    size_t DeckSize() { return Deck()->hexesInDeck.size(); }
    std::vector<std::string> TaskIds() {
        std::vector<std::string> out;
        for (auto& task : quests->hexTasks)
            if (task) out.push_back(task->Id);
        return out;
    }
    // A road tile is worth 2 points to a road chain (two road sides of 1 point).
};

TEST_F(QuestsTrackerTest, AQuestMetAtOnceIsCompletedAtConfirmationWithoutATaskEntry) {
    std::vector<HexOfWorld*> completed;
    auto listening = Listen(chains::QuestsTracker::OnQuestWasComplited, [&](HexOfWorld* h) { completed.push_back(h); });
    Place(road, 0, 0);
    const size_t deck = DeckSize();
    HexOfWorld* quest = PutGhost(road, 1, 0, Quest("q", SideType::Road, 4, 3));
    EXPECT_EQ(quest->questData->currentScore, 4);
    EXPECT_EQ(quest->questText->text, "4/4");
    Confirm(quest);
    EXPECT_EQ(completed, std::vector<HexOfWorld*>{quest});
    EXPECT_EQ(quests->questsComplite, 1);
    EXPECT_EQ(DeckSize(), deck + 3);
    EXPECT_TRUE(quests->questHexes.empty());
    EXPECT_TRUE(quests->hexTasks.empty());
    EXPECT_FALSE(quest->isQuestHex);
    EXPECT_TRUE(quest->questData);  // the record stays on the tile
    EXPECT_EQ(quest->questText->text, "");
}

TEST_F(QuestsTrackerTest, AnOpenQuestIsMirroredInThePanelAndFailsWhenItsChainOvershoots) {
    int failed = 0;
    auto listening = Listen(chains::QuestsTracker::OnQuestWasFailed, [&](HexOfWorld*) { ++failed; });
    Place(road, 0, 0);
    HexOfWorld* quest = Place(road, 1, 0, Quest("q", SideType::Road, 5, 2));
    ASSERT_EQ(TaskIds(), std::vector<std::string>{"q"});
    chains::HexTaskGameUI* entry = quests->hexTasks[0].get();
    EXPECT_EQ(entry->score->text, "4/5");
    EXPECT_EQ(entry->score->color, HexOfWorld::kQuestLowerColor);
    EXPECT_EQ(entry->questIcon->sprite, "q icon");
    EXPECT_EQ(entry->gameObject()->transform()->parent(), quests->containerHexTask->transform());

    const size_t deck = DeckSize();
    Place(road, 2, 0);  // the chain scores 6 now
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(quests->questsComplite, 0);
    EXPECT_EQ(DeckSize(), deck);
    EXPECT_TRUE(quests->hexTasks.empty());
    EXPECT_FALSE(quest->isQuestHex);
    driver.Frame();
    EXPECT_EQ(platform::FindObjectsOfType<chains::HexTaskGameUI>().size(), 0u);
}

TEST_F(QuestsTrackerTest, OnePlacementCompletingTwoQuestsGivesBothRewardsInOrder) {
    std::vector<std::string> order;
    auto listening = Listen(chains::QuestsTracker::OnQuestWasComplited,
                            [&](HexOfWorld* h) { order.push_back(h->questData->questID); });
    Place(road, 0, 0, Quest("left", SideType::Road, 6, 2));
    Place(road, 2, 0, Quest("right", SideType::Road, 6, 3));
    EXPECT_EQ(TaskIds(), (std::vector<std::string>{"left", "right"}));
    const size_t deck = DeckSize();
    Place(road, 1, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(quests->questsComplite, 2);
    EXPECT_EQ(DeckSize(), deck + 5);
    EXPECT_TRUE(quests->hexTasks.empty());
    // The order is the order the quests were laid in, not where they lie.
    Place(road, 12, 0, Quest("east", SideType::Road, 6, 1));
    Place(road, 10, 0, Quest("west", SideType::Road, 6, 1));
    Place(road, 11, 0);
    EXPECT_EQ(order, (std::vector<std::string>{"left", "right", "east", "west"}));
}

TEST_F(QuestsTrackerTest, LeavingTheBoardDropsOnlyTheTilesOwnQuestWithoutRewardOrFailure) {
    int completedOrFailed = 0;
    auto a = Listen(chains::QuestsTracker::OnQuestWasComplited, [&](HexOfWorld*) { ++completedOrFailed; });
    auto b = Listen(chains::QuestsTracker::OnQuestWasFailed, [&](HexOfWorld*) { ++completedOrFailed; });
    Place(road, 0, 0, Quest("kept", SideType::Road, 9));
    HexOfWorld* removed = Place(road, 4, 0, Quest("removed", SideType::Road, 9));
    // The ghost taken back before confirmation.
    HexOfWorld* ghost = PutGhost(road, 8, 0, Quest("ghost", SideType::Road, 9));
    ASSERT_EQ(quests->questHexes.size(), 3u);
    BuildingCellDetection::OnCurrentHexDestroyed.Invoke(ghost);
    EXPECT_EQ(quests->questHexes.size(), 2u);
    EXPECT_EQ(TaskIds(), (std::vector<std::string>{"kept", "removed"}));

    // The remove bonus.
    bonuses::UIBonusesPanel::RemoveHexEvent.Invoke(removed);
    EXPECT_EQ(quests->questHexes.size(), 1u);
    EXPECT_EQ(TaskIds(), std::vector<std::string>{"kept"});
    EXPECT_EQ(completedOrFailed, 0);
    // The entry left still mirrors its tile.
    HexOfWorld* kept = quests->questHexes[0].get();
    Place(road, 1, 0);
    EXPECT_EQ(kept->questText->text, "4/9");
    EXPECT_EQ(quests->hexTasks[0]->score->text, "4/9");
}

TEST_F(QuestsTrackerTest, QuestsSharingAnIdentifierKeepTheirOwnEntries) {
    auto* kind = Quest("same", SideType::Road, 5);
    Place(road, 0, 0, kind);
    Place(road, 4, 0);
    Place(road, 5, 0, kind);  // scores 4 of 5
    ASSERT_EQ(quests->hexTasks.size(), 2u);
    Place(road, 1, 0);        // the first quest's chain scores 4
    Place(road, 2, 0);        // 6: the first fails
    ASSERT_EQ(quests->hexTasks.size(), 1u);
    EXPECT_EQ(quests->hexTasks[0]->hex.get(), quests->questHexes[0].get());
    EXPECT_EQ(quests->hexTasks[0]->score->text, "4/5");
}

// A refresh rescores only quests whose chains changed: a change far along a quest's chain, or a
// tile taken out of it, still reaches the quest, and a quest on another chain keeps its label.
TEST_F(QuestsTrackerTest, AQuestFollowsChangesAnywhereAlongItsChain) {
    HexOfWorld* quest = Place(road, 0, 0, Quest("q", SideType::Road, 20));
    HexOfWorld* other = Place(road, 0, 2, Quest("other", SideType::Road, 20));
    Place(road, 1, 2);
    for (int q = 1; q <= 3; ++q) Place(road, q, 0);
    HexOfWorld* far = CellAt(3, 0);
    EXPECT_EQ(quest->questText->text, "8/20");
    EXPECT_EQ(other->questText->text, "4/20");

    bonuses::UIBonusesPanel::RemoveHexEvent.Invoke(far);
    platform::Destroy(far->gameObject());
    driver.Seconds(0.3);  // the rest of the chain is searched again, then the scores follow
    EXPECT_EQ(quest->questData->currentScore, 6);
    ASSERT_EQ(TaskIds(), (std::vector<std::string>{"q", "other"}));
    EXPECT_EQ(quests->hexTasks[0]->score->text, "6/20");
    EXPECT_EQ(quests->hexTasks[1]->score->text, "4/20");

    // A chain formed later through a quest that stood alone.
    HexOfWorld* alone = Place(road, 0, 4, Quest("alone", SideType::Road, 20));
    EXPECT_EQ(alone->questData->currentScore, 0);
    Place(road, 1, 4);
    EXPECT_EQ(alone->questText->text, "4/20");
}

// What an unconfirmed tile lends a quest it takes back when it goes: the quest is neither judged by a
// later confirmation nor warned of by the Place button.
TEST_F(QuestsTrackerTest, AQuestMetOrOvershotOnlyByATileTakenBackIsLeftOpen) {
    struct Case {
        int require;
        bool warned;  // while the tile stands
    };
    const Case cases[] = {{4, false}, {3, true}};
    int q = 0;
    for (const Case& c : cases) {
        HexOfWorld* quest = Place(road, q, 0, Quest("q" + std::to_string(c.require), SideType::Road, c.require));
        HexOfWorld* ghost = PutGhost(road, q + 1, 0);
        EXPECT_EQ(quest->questData->currentScore, 4) << c.require;
        EXPECT_EQ(quests->isAnyQuestAboveRequirement(), c.warned) << c.require;
        BuildingCellDetection::OnCurrentHexDestroyed.Invoke(ghost);
        platform::Destroy(ghost->gameObject());
        driver.Seconds(0.3);
        EXPECT_EQ(quest->questData->currentScore, 0) << c.require;
        EXPECT_FALSE(quests->isAnyQuestAboveRequirement()) << c.require;
        Place(forest, q, 4);
        EXPECT_TRUE(quest->isQuestHex) << c.require;
        EXPECT_EQ(quests->questsComplite + quests->questsFailed, 0) << c.require;
        q += 4;
    }
}

TEST_F(QuestsTrackerTest, TheScoreOfAQuestTileInNoChainOfItsTypeIsZero) {
    Place(forest, 1, 0);
    HexOfWorld* quest = PutGhost(forest, 0, 0, Quest("q", SideType::Road, 2));
    ASSERT_TRUE(chains->FindLongestChainWithHex(quest, SideType::Forest));  // scored by no other type
    EXPECT_EQ(quest->questData->currentScore, 0);
    EXPECT_EQ(quest->questText->text, "0/2");
}

struct CloseCase {
    board::GameStyle style;
    int deleteEvents;
};
class QuestCloseTest : public QuestsTrackerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(QuestCloseTest, ClosingAQuestForgetsItsSaveOnlyInFreePlay) {
    Settings()->currentGameMode = GetParam().style;
    int deletes = 0;
    auto listening = Listen(chains::QuestsTracker::DeleteQuestSaveKeyEvent, [&](HexOfWorld*) { ++deletes; });
    Place(road, 0, 0);
    Place(road, 1, 0, Quest("q", SideType::Road, 4));
    EXPECT_EQ(deletes, GetParam().deleteEvents);
}

INSTANTIATE_TEST_SUITE_P(Styles, QuestCloseTest,
                         ::testing::Values(CloseCase{board::GameStyle::FreeMode, 1},
                                           CloseCase{board::GameStyle::GlobalMapMission, 0}));

TEST_F(QuestsTrackerTest, ARestoredQuestIsFollowedAndJudgedAtOnceInFreePlayOnly) {
    HexOfWorld* tile = Lay(road, 0, 0);
    tile->MakeQuestHex(Quest("q", SideType::Road, 9));
    Settle();
    quests->AddQuestWhenLoadingFreeGame(tile);
    EXPECT_TRUE(quests->questHexes.empty());  // a map mission restores nothing
    Settings()->currentGameMode = board::GameStyle::FreeMode;
    quests->AddQuestWhenLoadingFreeGame(tile);
    EXPECT_EQ(quests->questHexes.size(), 1u);
    EXPECT_EQ(TaskIds(), std::vector<std::string>{"q"});
}

}  // namespace
}  // namespace hexmoor::test
