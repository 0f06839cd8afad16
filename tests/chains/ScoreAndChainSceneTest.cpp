// The chain tracker and the score panel in a game scene, driven by the placement events.
#include <gtest/gtest.h>

#include "bonuses/UIBonusesPanel.h"
#include "chains/ChainsFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"

namespace hexmoor::test {
namespace {

using ChainDetectionChains = chains::ChainDetection::ChangedChains;

class ScoreAndChainSceneTest : public ChainsFixture {
protected:
    void SetUp() override {
        ChainsFixture::SetUp();
        auto* cameraObject = platform::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<platform::Camera>();
        cameraObject->transform()->SetPosition({0, 10, -10});
        cameraObject->transform()->SetEulerAngles({45, 0, 0});
        score->iconNumberPoints = std::make_shared<platform::Template>("points", [](platform::GameObject& root) {
            root.AddComponent<platform::RectTransform>();
            root.AddComponent<platform::CanvasGroup>();
            auto* text = platform::GameObject::Create("text");
            text->transform()->SetParent(root.transform(), false);
            text->AddComponent<platform::RectTransform>();
            text->AddComponent<platform::Text>();
        });
        auto* canvas = platform::GameObject::Create("Canvas");
        score->transform()->SetParent(canvas->transform(), false);
        score->scoresIndicator = platform::GameObject::Create("Total")->AddComponent<platform::Text>();
        score->durationIconNumberPointsMoved = 0.5f;
        score->durationIconNumberPointsTransparency = 0.5f;
    }
    std::vector<platform::Text*> FlyingLabels() {
        std::vector<platform::Text*> out;
        for (auto* label : platform::FindObjectsOfType<platform::Text>())
            if (label != score->scoresIndicator.get() && !label->gameObject()->isDestroyRequested()) out.push_back(label);
        return out;
    }
};

TEST_F(ScoreAndChainSceneTest, EveryConfirmationPaysTenPointsPerTileBeyondTheFirstOfEachChangedChain) {
    int reported = -1;
    auto listening = Listen(chains::UIChainsScoresTracker::GetCurrentScoreAmountEvent, [&](int32_t s) { reported = s; });
    Place(road, 0, 0);
    EXPECT_EQ(score->scores(), 0);  // a single tile is no chain
    Place(road, 1, 0);
    EXPECT_EQ(score->scores(), 10);
    Place(road, 2, 0);
    Place(road, 3, 0);
    EXPECT_EQ(score->scores(), 60);
    Place(road, 4, 0);  // four to five tiles
    EXPECT_EQ(score->scores(), 100);
    EXPECT_EQ(reported, 100);
    // The shown total leaves out the points still flying; it counts up to them when they land.
    EXPECT_LT(std::stoi(score->scoresIndicator->text), 100);
    driver.Seconds(1.5);
    EXPECT_EQ(score->scoresIndicator->text, "100");
    EXPECT_EQ(quests->currentScoreAmount, 100);
    ASSERT_EQ(chains->lastChangedChains.size(), 1u);
    EXPECT_EQ(chains->lastChangedChains[0]->size(), 5u);
}

TEST_F(ScoreAndChainSceneTest, APayingChainFliesALabelAndAChangeOfNothingShowsNone) {
    Place(road, 0, 0);
    Place(forest, 6, 6);  // touches nothing
    EXPECT_EQ(score->scores(), 0);
    EXPECT_TRUE(FlyingLabels().empty());

    Place(road, 1, 0);
    auto labels = FlyingLabels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->text, "+10");
    // The label's root is made a child of the panel's parent.
    EXPECT_EQ(labels[0]->transform()->parent()->parent(), score->transform()->parent());
    driver.Seconds(0.3);
    ASSERT_EQ(FlyingLabels().size(), 1u);
    auto* group = FlyingLabels()[0]->gameObject()->GetComponentInParent<platform::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha, 1.0f);  // the fade started after half its time
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_EQ(score->scoresIndicator->text, "0");  // the points join the total when they land
    driver.Seconds(0.3);
    EXPECT_TRUE(FlyingLabels().empty());  // destroyed when it reached the panel
    const int counting = std::stoi(score->scoresIndicator->text);
    EXPECT_GT(counting, 0);
    EXPECT_LT(counting, 10);
    driver.Seconds(0.3);
    EXPECT_EQ(score->scoresIndicator->text, "10");
}

TEST_F(ScoreAndChainSceneTest, InTheTutorialPointsAreAddedWithoutALabel) {
    Tutorial()->isTutorial = true;
    Place(road, 0, 0);
    Place(road, 1, 0);
    EXPECT_EQ(score->scores(), 10);
    EXPECT_TRUE(FlyingLabels().empty());
    EXPECT_EQ(score->scoresIndicator->text, "10");  // nothing flies, so nothing is held back
}

TEST_F(ScoreAndChainSceneTest, TheFreeGameScoreSurvivesLeavingTheGame) {
    Settings()->currentGameMode = board::GameStyle::FreeMode;
    Place(road, 0, 0);
    Place(road, 1, 0);
    Place(road, 2, 0);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("ScoreInFreeGame", -1), 30);
    // One tile growing two chains stores what both paid.
    const board::HexCoord above = board::HexCoord{3, 0}.Neighbour(board::Side::TopLeft);
    Place(forest, above.q, above.r);
    Place(TileKind("crossing", {SideType::Forest, SideType::Nothing, SideType::Road, SideType::Road,
                                SideType::Nothing, SideType::Nothing}), 3, 0);
    EXPECT_EQ(score->scores(), 70);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("ScoreInFreeGame", -1), 70);

    platform::Engine::Get().DestroyImmediate(score->gameObject());
    int reported = -1;
    auto listening = Listen(chains::UIChainsScoresTracker::GetCurrentScoreAmountEvent, [&](int32_t s) { reported = s; });
    auto* again = platform::GameObject::Create("Score")->AddComponent<chains::UIChainsScoresTracker>();
    EXPECT_EQ(again->scores(), 70);
    EXPECT_EQ(reported, 70);

    // A map mission always starts from nothing.
    Settings()->currentGameMode = board::GameStyle::GlobalMapMission;
    auto* mission = platform::GameObject::Create("Score")->AddComponent<chains::UIChainsScoresTracker>();
    EXPECT_EQ(mission->scores(), 0);
}

TEST_F(ScoreAndChainSceneTest, ARemovedTileCutsItsChainWhichComesBackInTwoPartsATenthOfASecondLater) {
    Build(road, Row(0, 0, 5));
    ASSERT_EQ(chains->ChainsOf(SideType::Road)->size(), 1u);
    HexOfWorld* middle = laid[2];
    bonuses::UIBonusesPanel::RemoveHexEvent.Invoke(middle);
    platform::Destroy(middle->gameObject());
    const auto& roads = *chains->ChainsOf(SideType::Road);
    EXPECT_TRUE(roads[0]->empty());
    driver.Seconds(0.05);
    EXPECT_TRUE(roads[0]->empty());
    EXPECT_EQ(roads.size(), 1u);
    Settle();
    driver.Seconds(0.1);
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[0]->size(), 2u);
    EXPECT_EQ(roads[1]->size(), 2u);
    EXPECT_TRUE(chains->chainsCopy.empty());
}

TEST_F(ScoreAndChainSceneTest, TurningTheGhostSearchesItsChainsAgain) {
    Place(road, 0, 0);
    HexOfWorld* ghost = PutGhost(road, 1, 0);
    ASSERT_EQ(chains->FindLongestChainWithHex(ghost, SideType::Road)->size(), 2u);
    ghost->RotateLeftNewHexInFreeGame(1);  // its road sides no longer face the chain
    BuildingCellDetection::OnCurrentHexFinishRotation.Invoke(ghost);
    EXPECT_EQ(chains->FindLongestChainWithHex(ghost, SideType::Road), nullptr);
    Confirm(ghost);
    EXPECT_EQ(score->scores(), 0);
}

TEST_F(ScoreAndChainSceneTest, AConfirmationReportsAndLabelsTheChainsThroughTheTileAfterTurnsAndTheSearchAgain) {
    // Road on Left and Right, forest on TopLeft: at the end of a road of three it lengthens the road
    // and pairs with the forest tile above.
    auto* crossing = TileKind("crossing", {SideType::Forest, SideType::Nothing, SideType::Road, SideType::Road,
                                           SideType::Nothing, SideType::Nothing});
    Build(road, Row(0, 0, 3));
    Place(forest, 2, 1);  // above the end of the road
    HexOfWorld* ghost = PutGhost(crossing, 3, 0);
    for (int turn = 0; turn < 6; ++turn) {  // full circle, back to where it was put down
        ghost->RotateLeftNewHexInFreeGame(1);
        BuildingCellDetection::OnCurrentHexFinishRotation.Invoke(ghost);
    }
    driver.Seconds(0.2);  // the search again through the old chains' tiles has run
    std::vector<std::pair<SideType, size_t>> reported;
    auto listening = Listen(chains::ChainDetection::OnChainGrow, [&](const auto& list, HexOfWorld* hex) {
        EXPECT_EQ(hex, ghost);
        for (const auto& chain : list) reported.emplace_back(chain->chainType, chain->size());
    });
    const int before = score->scores();
    Confirm(ghost);
    EXPECT_EQ(reported, (std::vector<std::pair<SideType, size_t>>{{SideType::Forest, 2}, {SideType::Road, 4}}));
    EXPECT_EQ(score->scores() - before, 40);
    std::vector<std::string> labels;
    std::vector<float> heights;
    for (platform::Text* label : FlyingLabels()) {
        labels.push_back(label->text);
        heights.push_back(label->transform()->parent()->position().y);
    }
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"+10", "+30"}));
    ASSERT_EQ(heights.size(), 2u);
    EXPECT_GT(std::abs(heights[0] - heights[1]), 1.0f) << "the two labels start one above the other";
}

// The chains the tile's own search stored are paid as they stand while nothing changed since; a
// tile laid or a side turned behind the tracker's back (no event) is seen by searching again.
TEST_F(ScoreAndChainSceneTest, AConfirmationSearchesAgainOnlyWhenTheBoardChangedSinceTheTilesOwnSearch) {
    Build(road, Row(0, 0, 2));
    ChainDetectionChains reported;
    auto listening = Listen(chains::ChainDetection::OnChainGrow, [&](const auto& list, HexOfWorld*) { reported = list; });
    HexOfWorld* ghost = PutGhost(road, 2, 0);
    const ChainDetectionChains searched = chains->lastChangedChains;
    Confirm(ghost);
    EXPECT_EQ(reported, searched) << "the same chains, not searched again";

    HexOfWorld* next = PutGhost(road, 3, 0);
    Lay(road, 4, 0);
    Settle();
    Confirm(next);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0]->size(), 5u);

    HexOfWorld* turned = PutGhost(road, 5, 0);
    turned->RotateLeftNewHexInFreeGame(1);  // its road no longer meets the row
    Confirm(turned);
    EXPECT_TRUE(reported.empty());
}

TEST_F(ScoreAndChainSceneTest, ADestroyedTrackerHearsNothingMore) {
    int changes = 0;
    auto listening = Listen(chains::ChainDetection::OnChainsChanged, [&] { ++changes; });
    platform::Engine::Get().DestroyImmediate(chains->gameObject());
    HexOfWorld* cell = Lay(road, 0, 0);
    Settle();
    BuildingCellDetection::OnGhostHexPlaced.Invoke(cell);
    BuildingCellDetection::OnNewHexAddedToBoard.Invoke(cell);
    EXPECT_EQ(changes, 0);
}

struct TutorialCase {
    const char* name;
    int mission;
    int chainLength;  // 0: no chain of the type
    int remaining;
    int screenBefore;
    int expectedScreen;  // after the test, with screens 0..9 and every "before mistake" index at 3
    int repeats;  // each a first mistake, on which the tutorial moves on one screen
};

class TutorialChainTest : public ChainsFixture, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialChainTest, TheTutorialChainTestStepsOrRepeats) {
    const TutorialCase& c = GetParam();
    screens::Tutorial* tutorial = Tutorial();
    tutorial->isTutorial = true;
    for (int i = 0; i < 10; ++i) tutorial->screens.emplace_back(platform::GameObject::Create("screen"));
    tutorial->currentScreen = c.screenBefore;
    tutorial->screenIndexBeforeMistakeInLevel2_1 = tutorial->screenIndexBeforeMistakeInLevel9_1 = 3;
    Settings()->currentMissionIndex = c.mission;
    if (c.chainLength > 0) Build(road, Row(0, 0, c.chainLength));
    HexOfWorld* last = c.chainLength > 0 ? laid.back().get() : Lay(road, 0, 0);
    int repeats = 0;
    auto listening = Listen(chains::ChainDetection::RepeatInstallationHexEvent, [&](HexOfWorld* hex) {
        EXPECT_EQ(hex, last);
        ++repeats;
    });
    auto& event = c.mission == 0 ? BuildingCellDetection::СheckLevel1CompletedEvent
                                 : BuildingCellDetection::CheckingForPresenceOfChainEvent;
    event.Invoke(last, SideType::Road, c.remaining);
    EXPECT_EQ(repeats, c.repeats);
    EXPECT_EQ(tutorial->currentScreen, c.expectedScreen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TutorialChainTest,
    ::testing::Values(TutorialCase{"NoChainRepeatsWhateverIsLeft", 1, 0, 5, 2, 3, 1},
                      TutorialCase{"OnlyALongerChainDoesNothing", 0, 3, 5, 2, 2, 0},
                      TutorialCase{"FirstLevelPairShowsTheNextScreen", 0, 2, 5, 2, 3, 0},
                      TutorialCase{"SecondLevelSkipsTheMistakeScreen", 1, 2, 4, 3, 5, 0},
                      TutorialCase{"SecondLevelWithAnEmptyDeckRepeats", 1, 2, 0, 3, 4, 1},
                      TutorialCase{"RiverLevelWithTilesLeft", 8, 2, 2, 3, 4, 0},
                      TutorialCase{"RiverLevelLastTileSkipsTheMistakeScreen", 8, 2, 1, 3, 5, 0},
                      TutorialCase{"RiverLevelEmptyDeckRepeats", 8, 2, 0, 3, 4, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChainsFixture, TheTutorialChainTestJudgesTheChainThroughTheTileJustLaid) {
    screens::Tutorial* tutorial = Tutorial();
    tutorial->isTutorial = true;
    for (int i = 0; i < 10; ++i) tutorial->screens.emplace_back(platform::GameObject::Create("screen"));
    tutorial->currentScreen = 2;
    Settings()->currentMissionIndex = 0;
    Build(road, Row(0, 0, 2));  // a pair elsewhere on the board
    HexOfWorld* apart = Lay(road, 0, 4);
    Settle();
    int repeats = 0;
    auto listening = Listen(chains::ChainDetection::RepeatInstallationHexEvent, [&](HexOfWorld*) { ++repeats; });
    BuildingCellDetection::СheckLevel1CompletedEvent.Invoke(apart, SideType::Road, 0);
    EXPECT_EQ(repeats, 1);
    // The wrong tile is taken back: no chain holds it, and it is gone at the end of the frame.
    for (const auto& chain : chains->ChainsOf(SideType::Road)->chains()) EXPECT_FALSE(chain->isChainContainsHex(apart));
    driver.Frames(1);
    EXPECT_EQ(platform::Engine::Get().FindObjectsOfType<HexOfWorld>().size(), 2u);
}

}  // namespace
}  // namespace hexmoor::test
