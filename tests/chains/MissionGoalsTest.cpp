// The goals of map missions, tested against chains, quests and score.
#include <gtest/gtest.h>

#include "content/TutorialScreenData.h"

#include <tuple>

#include "chains/ChainsFixture.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace hexmoor::test {
namespace {

using chains::GlobalMissionData;
using chains::GlobalMissionType;
using Progress = std::tuple<int, int, int>;

// Works on the static events of the quest tracker: a test pushes goals into the settings, lays
// tiles, calls Track and then reads what arrived in progress. The goals live in the shared
// settings, so the tracker sees a flag that a test sets on a goal after Goal has returned it.
class MissionGoalsTest : public ChainsFixture {
protected:
    void SetUp() override {
        ChainsFixture::SetUp();
        // Goals are tested in this mode; under FreeMode the same Track call reports nothing, as
        // InFreePlayNoGoalIsTested checks.
        Settings()->currentGameMode = board::GameStyle::GlobalMapMission;
        Settings()->currentMissionIndex = 0;
        // City on the left, right and both bottom sides and nothing on the top two, so a row links
        // sideways and can also meet a row below it.
        city = TileKind("city", {SideType::Nothing, SideType::Nothing, SideType::City, SideType::City, SideType::City,
                                 SideType::City});  // a row that shows city downwards too
        // The mirror image of city: it links sideways and shows city on its two top sides, for
        // rows laid under a road.
        cityUp = TileKind("city up", {SideType::City, SideType::City, SideType::City, SideType::City, SideType::Nothing,
                                      SideType::Nothing});
        // Each report becomes a tuple of chain index, length reached and length needed, so {0, 4,
        // 6} means that the first chain stands at 4 of 6.
        progressListening.emplace_back(Listen(chains::QuestsTracker::OnGlobalQuestConditionChainProgress,
                                              [this](int32_t i, int32_t n, int32_t need, GlobalMissionData*) {
                                                  progress.emplace_back(i, n, need);
                                              }));
    }
    // Entry i of lengths is the need reported under index i. The settings and the caller share one
    // object, which lets tests compare the pointer in an event with the goal they made.
    std::shared_ptr<GlobalMissionData> Goal(GlobalMissionType type, std::vector<SideType> sides = {},
                                            std::vector<int32_t> lengths = {}) {
        auto goal = std::make_shared<GlobalMissionData>();
        goal->missionType = type;
        // This text turns up in the tracker's warning, where
        // MissingLengthsAreAConfigurationErrorOnceTheRoadHasChains looks for it.
        goal->questDescription = "goal under test";
        *goal->sideType = std::move(sides);
        *goal->chainLengths = std::move(lengths);
        Settings()->globalMissionData->push_back(goal);
        return goal;
    }
    // Runs the tracking and tells how many of the mission's goals held, through the popup events.
    void Track() {
        // Cleared first, so an expectation after Track sees the reports of one pass and not those
        // of earlier passes.
        progress.clear();
        quests->TrackGlobalMissionState();
    }

    board::CellOfWorldDataConfig* city = nullptr;
    board::CellOfWorldDataConfig* cityUp = nullptr;
    std::vector<Progress> progress;
    // Declared after progress and therefore destroyed before it, so the callback is not held
    // longer than the vector it writes to.
    std::vector<Listening> progressListening;
};

TEST_F(MissionGoalsTest, OneChainGoalMeasuresTheLongestChainOfItsType) {
    Goal(GlobalMissionType::BuildChain, {SideType::River}, {6});
    int won = 0;
    // Adds the flag itself, so a report of false would not count as a win.
    auto listening = Listen(chains::QuestsTracker::IsMissionCompletedEvent, [&](bool done) { won += done; });
    Track();
    EXPECT_TRUE(progress.empty());  // no river chain, nothing shown
    Build(river, Row(0, 0, 4));
    Track();
    EXPECT_EQ(progress, (std::vector<Progress>{{0, 4, 6}}));
    EXPECT_EQ(won, 0);
    // Row 3 does not touch row 0. The expected 6 shows that the longest chain is measured; adding
    // both chains up would give 10.
    Build(river, Row(0, 3, 6));
    Track();
    EXPECT_EQ(progress, (std::vector<Progress>{{0, 6, 6}}));
    EXPECT_EQ(won, 1);
}

// The chains are laid in the order of chainLengths, while progress lists the expected reports in
// order of rank, longest first.
struct TwoChainCase {
    const char* name;
    std::vector<int> chainLengths;
    std::vector<Progress> progress;
    bool holds;
};
class TwoChainGoalTest : public MissionGoalsTest, public ::testing::WithParamInterface<TwoChainCase> {};

TEST_P(TwoChainGoalTest, TwoChainGoalRanksTheChainsOfOneType) {
    auto goal = Goal(GlobalMissionType::BuildChain, {SideType::City}, {4, 3});
    // With this flag the two lengths are separate needs of one type: the longest chain is held
    // against 4 and the next against 3.
    goal->isMultipleChainsWithoutRoads = true;
    int row = 0;
    for (int length : GetParam().chainLengths) {
        Build(city, Row(0, row, length));
        // Leaves two empty rows between the chains, because touching rows of city could join into
        // one.
        row += 3;
    }
    int won = 0;
    auto listening = Listen(chains::QuestsTracker::IsMissionCompletedEvent, [&](bool) { ++won; });
    Track();
    EXPECT_EQ(progress, GetParam().progress);
    EXPECT_EQ(won, GetParam().holds ? 1 : 0);
}

// The first case lays 3 before 5 and still expects 5 against 4 and 3 against 3, so laying order
// must not matter. In the second, 2 falls short of 3. In the last, a single chain of seven may not
// fill both needs, and the second is reported as 0.
INSTANTIATE_TEST_SUITE_P(Cases, TwoChainGoalTest,
                         ::testing::Values(TwoChainCase{"FiveAndThreeHold", {3, 5}, {{0, 5, 4}, {1, 3, 3}}, true},
                                           TwoChainCase{"FiveAndTwoDoNot", {5, 2}, {{0, 5, 4}, {1, 2, 3}}, false},
                                           TwoChainCase{"OneChainOfSeven", {7}, {{0, 7, 4}, {1, 0, 3}}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionGoalsTest, AJoinedChainAndThePartItLeftInTheListAreOneChainForTheTwoChainGoal) {
    auto goal = Goal(GlobalMissionType::BuildChain, {SideType::City}, {4, 3});
    goal->isMultipleChainsWithoutRoads = true;
    int won = 0;
    auto listening = Listen(chains::QuestsTracker::IsMissionCompletedEvent, [&](bool) { ++won; });
    // Cells 0 to 2 and 4 to 6 leave a gap at 3. The tile that fills it makes 3 + 1 + 3 = 7.
    Build(city, Row(0, 0, 3));
    Build(city, Row(4, 0, 3));
    Build(city, {{3, 0}});  // joins them into one chain of seven
    // Asserted because the test depends on it: without the leftover entry in the list, the next
    // expectation would prove nothing about ignoring it.
    ASSERT_EQ(chains->ChainsOf(SideType::City)->size(), 2u);  // the seven and the part left behind
    Track();
    // The leftover shares its tiles with the seven, so the second need stays at 0. Counting it as
    // a chain of its own could win the mission with one city.
    EXPECT_EQ(progress, (std::vector<Progress>{{0, 7, 4}, {1, 0, 3}}));
    EXPECT_EQ(won, 0);
    Build(city, Row(0, 3, 3));  // a chain of its own
    Track();
    EXPECT_EQ(progress, (std::vector<Progress>{{0, 7, 4}, {1, 3, 3}}));
    EXPECT_EQ(won, 1);
}

// The goal is a road of four with two different city chains of three touching it. Reports use the
// position in this list: 0 for the first city, 1 for the road and 2 for the second city.
class ConnectedGoalTest : public MissionGoalsTest {
protected:
    void SetUp() override {
        MissionGoalsTest::SetUp();
        auto goal = Goal(GlobalMissionType::BuildChain, {SideType::City, SideType::Road, SideType::City}, {3, 4, 3});
        goal->isMultipleChains = true;
    }
    // Listens for a single pass and demands exactly one completion event, so a doubled event would
    // fail as well. The reports of that pass stay in progress for the caller.
    bool Holds() {
        int won = 0;
        auto listening = Listen(chains::QuestsTracker::IsMissionCompletedEvent, [&](bool) { ++won; });
        Track();
        return won == 1;
    }
};

TEST_F(ConnectedGoalTest, TwoCityChainsTouchingOneRoadHold) {
    Build(road, Row(0, 0, 4));
    Build(city, Row(-2, 1, 3));   // above the road's first tiles
    Build(cityUp, Row(3, -1, 3));  // below its last tile
    EXPECT_TRUE(Holds());
    ASSERT_FALSE(progress.empty());
    // The report for the second city comes last, with 3 of the 3 tiles needed.
    EXPECT_EQ(progress.back(), (Progress{2, 3, 3}));
}

// The contacts are many but the chain is one, so it may fill the first city's place and not the
// second's as well.
TEST_F(ConnectedGoalTest, OneCityChainTouchingTheRoadTwiceCountsOnce) {
    Build(road, Row(0, 0, 4));
    Build(city, Row(0, 1, 3));  // touches all four road tiles
    EXPECT_FALSE(Holds());
    // Index 2 must be absent altogether, not merely reported with a low number.
    for (const Progress& p : progress) EXPECT_NE(std::get<0>(p), 2);
    EXPECT_NE(std::find(progress.begin(), progress.end(), Progress{0, 3, 3}), progress.end());
}

// Both cities are long enough and touch the road, but the road has 3 of 4 tiles. The road is the
// gate: until it is long enough, not even the cities' progress is shown.
TEST_F(ConnectedGoalTest, AShortRoadReportsNothing) {
    Build(road, Row(0, 0, 3));
    Build(city, Row(-2, 1, 3));
    Build(cityUp, Row(2, -1, 3));
    EXPECT_FALSE(Holds());
    EXPECT_TRUE(progress.empty());
}

TEST_F(ConnectedGoalTest, MissingLengthsAreAConfigurationErrorOnceTheRoadHasChains) {
    // Leaves two lengths for three side types.
    Settings()->globalMissionData->front()->chainLengths->pop_back();
    EXPECT_FALSE(Holds());
    // With no road chain on the board the mismatch goes unnoticed; the counts are compared once
    // there is a road to examine.
    EXPECT_FALSE(platform::Log::Contains("Incorrect elements count for mission: goal under test", platform::LogLevel::Warning));
    Build(road, Row(0, 0, 4));
    EXPECT_FALSE(Holds());
    EXPECT_TRUE(platform::Log::Contains("Incorrect elements count for mission: goal under test", platform::LogLevel::Warning));
}

// The popup follows the highest number of goals met so far, not the number met now. That record is
// 1 after the first pass, and neither a repeat nor a drop to 0 and back to 1 exceeds it.
TEST_F(MissionGoalsTest, ThePopupOpensOncePerNewRecordAndVictoryEveryTimeAllGoalsHold) {
    Goal(GlobalMissionType::BuildChain, {SideType::Road}, {2});
    auto scoreGoal = Goal(GlobalMissionType::ScorePoints);
    scoreGoal->scoresAmount = 1000;
    int popups = 0, won = 0, winningPopups = 0, scoreReports = 0;
    auto a = Listen(chains::QuestsTracker::OpenPopupGlobalMissionsEvent, [&] { ++popups; });
    auto b = Listen(chains::QuestsTracker::IsMissionCompletedEvent, [&](bool done) { won += done; });
    auto c = Listen(chains::QuestsTracker::OpenPopupGlobalMissionsWhenWinningEvent, [&] { ++winningPopups; });
    auto d = Listen(chains::QuestsTracker::OnGlobalQuestConditionQuestScoreProgress,
                    [&](int32_t s, GlobalMissionData* g) {
                        EXPECT_EQ(g, scoreGoal.get());
                        // Counts reports whatever their value, including those far below the goal.
                        scoreReports += s >= 0;
                    });
    Build(road, Row(0, 0, 2));
    Track();
    EXPECT_EQ(popups, 1);
    Track();
    EXPECT_EQ(popups, 1);
    chains->RemoveHexFromChains(laid[0]);  // the chain is broken...
    Track();
    chains->CheckingForChainRemainingHexes();  // ...and comes back
    Track();
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(won, 0);
    // Now both goals hold. The pass raises the two winning events instead of the ordinary popup,
    // so popups stays at 1 although two goals are met.
    quests->GetCurrentScoreAmount(1000);
    Track();
    Track();
    EXPECT_EQ(won, 2);
    EXPECT_EQ(winningPopups, 2);
    EXPECT_EQ(popups, 1);
    // One report for each of the six Track calls; laying, breaking and restoring the road add
    // none.
    EXPECT_EQ(scoreReports, 6);
}

TEST_F(MissionGoalsTest, QuestGoalCountsCompletedQuests) {
    auto goal = Goal(GlobalMissionType::CompliteQuests);
    goal->questsAmount = 1;
    std::vector<int> reports;
    auto a = Listen(chains::QuestsTracker::OnGlobalQuestConditionQuestCompliteProgress,
                    [&](int32_t n, GlobalMissionData*) { reports.push_back(n); });
    int won = 0;
    auto b = Listen(chains::QuestsTracker::IsMissionCompletedEvent, [&](bool) { ++won; });
    Place(road, 0, 0);
    // Two road tiles score 4, which meets the quest. The first Place gives the first 0 and this
    // one gives the other 0 and the 1, so the goal holds in a single pass and is won once.
    Place(road, 1, 0, Quest("q", SideType::Road, 4));
    // Confirmation tracks before the quests are judged, then the completion tracks again.
    EXPECT_EQ(reports, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(won, 1);
}

TEST_F(MissionGoalsTest, ATrackerTracksOnceWhenItStarts) {
    Goal(GlobalMissionType::BuildChain, {SideType::Road}, {3});
    Build(road, Row(0, 0, 2));
    // Drops whatever was reported so far, so that what follows can come from the new tracker's
    // start alone.
    progress.clear();
    platform::GameObject::Create("Quests")->AddComponent<chains::QuestsTracker>();
    EXPECT_TRUE(progress.empty());
    // Tracking waits for the component's first frame; adding the component reports nothing yet. A
    // single entry shows that it runs once.
    driver.Frame();
    EXPECT_EQ(progress, (std::vector<Progress>{{0, 2, 3}}));
}

TEST_F(MissionGoalsTest, InFreePlayNoGoalIsTested) {
    Settings()->currentGameMode = board::GameStyle::FreeMode;
    // The road of two would meet this goal, so the game mode is the one thing that can keep it
    // from being reported.
    Goal(GlobalMissionType::BuildChain, {SideType::Road}, {2});
    Build(road, Row(0, 0, 2));
    int won = 0;
    auto listening = Listen(chains::QuestsTracker::IsMissionCompletedEvent, [&](bool) { ++won; });
    Track();
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(won, 0);
}

struct UnlockCase {
    const char* name;
    int missions;
    int index;
    int storedBefore;  // -1: no value stored
    int storedAfter;
};
class UnlockTest : public MissionGoalsTest, public ::testing::WithParamInterface<UnlockCase> {};

// The index counts from 0 and the stored value from 1, so winning index 2 stores 2 + 2 = 4. A
// higher stored value is kept, as with 7, and winning the last of ten missions leaves the 9 as it
// was.
TEST_P(UnlockTest, WinningUnlocksTheNextMissionNeverLowering) {
    const UnlockCase& c = GetParam();
    Settings()->allGlobalMapMissions.resize(static_cast<size_t>(c.missions));
    Settings()->currentMissionIndex = c.index;
    // For -1 the key stays unwritten, which tests the first win of a new player.
    if (c.storedBefore >= 0) platform::PlayerPrefs::SetInt("LevelsUnlocked", c.storedBefore);
    Track();  // a mission without goals is won at once
    // A repeated win must not move the value on again: 4 stays 4.
    Track();
    EXPECT_EQ(platform::PlayerPrefs::GetInt("LevelsUnlocked", -1), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnlockTest,
                         ::testing::Values(UnlockCase{"ThirdOfTen", 10, 2, 3, 4}, UnlockCase{"NothingStoredYet", 10, 0, -1, 2},
                                           UnlockCase{"AlreadyFurther", 10, 2, 7, 7}, UnlockCase{"LastMission", 10, 9, 9, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionGoalsTest, AWonTutorialLevelShowsItsEndScreenOnceInsteadOfTheWinningPopup) {
    screens::Tutorial* tutorial = Tutorial();
    tutorial->isTutorial = true;
    for (int i = 0; i < 10; ++i) {
        tutorial->screens.emplace_back(platform::GameObject::Create("screen"));
        content::TutorialScreenData data;
        // Screens 0 to 3 belong to mission 0 and the rest to mission 1. Each mission has one end
        // screen, 3 and 8, and screen 9 lies behind the second so that a step too far would show.
        data.missionIndex = i < 4 ? 0 : 1;
        if (i == 3 || i == 8) data.button = content::TutorialScreenData::Button::EndTutorialLevel;
        tutorial->screensData.push_back(data);
    }
    tutorial->screenIndexBeforeMistakeInLevel2_2 = 7;
    Settings()->currentMissionIndex = 1;
    tutorial->currentScreen = 5;  // won two lessons before the last
    int winningPopups = 0;
    auto listening = Listen(chains::QuestsTracker::OpenPopupGlobalMissionsWhenWinningEvent, [&] { ++winningPopups; });
    Track();
    // The win jumps from 5 straight to the end screen of the current mission, past 6 and 7.
    EXPECT_EQ(tutorial->currentScreen, 8);
    EXPECT_TRUE(tutorial->screens[8]->activeSelf());
    EXPECT_FALSE(tutorial->screens[5]->activeSelf());
    EXPECT_EQ(winningPopups, 0);
    Track();  // a quest completed by the winning tile checks the goals again
    // A second win finds the end screen already open and must not move on to 9.
    EXPECT_EQ(tutorial->currentScreen, 8);
    EXPECT_TRUE(tutorial->isTutorial);
}

}  // namespace
}  // namespace hexmoor::test
