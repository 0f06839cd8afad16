// The tutorial's step to the next screen, which the game's tutorial steps call.
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "board/HexOfWorld.h"
#include "board/SingletonHexCollection.h"
#include "chains/ChainDetection.h"
#include "chains/ChainsFixture.h"
#include "content/TutorialScreenData.h"
#include "platform/core/HeadlessDriver.h"
#include "board/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "screens/Tutorial.h"

namespace hexmoor::screens {
namespace {

// Tests NextScreen by itself. The tutorial wakes here with an empty screen list, and each test
// then sets isTutorial and the screen indices by hand instead of relying on what waking decided.
class TutorialStepTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        platform::PlayerPrefs::UseInMemory();
        platform::PlayerPrefs::DeleteAll();
        settings = platform::Engine::Get().CreateAsset<board::GameSettings>("GameSettings");
        tutorial = platform::GameObject::Create("Tutorial")->AddComponent<Tutorial>();
        for (int i = 0; i < 3; ++i) {
            tutorial->screens.emplace_back(platform::GameObject::Create("screen " + std::to_string(i)));
            // The list is filled after waking, so the first screen has to be switched on here to
            // match currentScreen 0.
            tutorial->screens.back()->SetActive(i == 0);
        }
        tutorial->blockBonusButtonPanel = platform::GameObject::Create("block bonus");
        tutorial->blockTopButtons = platform::GameObject::Create("block top");
        tutorial->bonusButtonsImages = platform::GameObject::Create("bonus images");
        // Hidden at the start, so that finding it active later proves NextScreen showed it.
        tutorial->bonusButtonsImages->SetActive(false);
    }
    bool Shown(int i) { return tutorial->screens[static_cast<size_t>(i)]->activeSelf(); }

    board::GameSettings* settings = nullptr;
    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialStepTest, NextScreenShowsOneScreenAtATimeAndEndsAfterTheLast) {
    tutorial->isTutorial = true;
    settings->currentMissionIndex = 1;
    tutorial->NextScreen();
    EXPECT_EQ(tutorial->currentScreen, 1);
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(tutorial->bonusButtonsImages->activeSelf());  // shown from the second mission on
    tutorial->NextScreen();
    // The index has gone 0, 1, 2 and now 3, one past the last of three screens, which ends the
    // tutorial. That 3 is also what is stored as "TutorialCurrentScreen".
    tutorial->NextScreen();
    EXPECT_FALSE(tutorial->isTutorial);
    EXPECT_FALSE(Shown(2));
    EXPECT_FALSE(tutorial->blockTopButtons->activeSelf());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("IsTutorial", 5), 0);  // mission 1 stores 0, others -1
    EXPECT_EQ(platform::PlayerPrefs::GetInt("TutorialCurrentScreen", -1), 3);
}

// The current screen is closed before the running flag matters. After that nothing moves: the
// index stays 0 and no preference is written.
TEST_F(TutorialStepTest, OutsideTheTutorialNextScreenOnlyClosesTheCurrentOne) {
    tutorial->isTutorial = false;
    tutorial->NextScreen();
    EXPECT_EQ(tutorial->currentScreen, 0);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("IsTutorial"));
}

TEST_F(TutorialStepTest, TheBonusBlockerFollowsItsScreens) {
    tutorial->isTutorial = true;
    // With both indices at 2, the step to screen 1 (2 - 1) raises the blocker and the step to
    // screen 2 lifts it.
    tutorial->screenIndexBeforeMistakeInLevel2_2 = 2;
    tutorial->screenIndexFirstPopupLevel2 = 2;
    tutorial->blockBonusButtonPanel->SetActive(false);
    tutorial->NextScreen();  // screen 1: the one before 2_2 raises the blocker
    EXPECT_TRUE(tutorial->blockBonusButtonPanel->activeSelf());
    tutorial->NextScreen();  // screen 2: the first popup screen lifts it
    EXPECT_FALSE(tutorial->blockBonusButtonPanel->activeSelf());
}

}  // namespace
}  // namespace hexmoor::screens

namespace hexmoor::screens {
namespace {

using content::TutorialScreenData;
using hexmoor::test::Listen;

// A tutorial woken as the game wakes it, over eight screens: mission 0 (0-2), mission 1 (3-4) and the
// river mission 8 (5-7), each block ending on its end button.
class TutorialLifeTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        platform::PlayerPrefs::UseInMemory();
        platform::PlayerPrefs::DeleteAll();
        settings = platform::Engine::Get().CreateAsset<board::GameSettings>("GameSettings");
        deck = platform::Engine::Get().CreateAsset<board::SingletonHexCollection>("SingletonHexCollection");
    }
    // Builds the whole tutorial under an inactive root, so that waking happens at the last
    // SetActive with the screens, their data and the blockers in place. The mission and any stored
    // preferences must be set before that, since waking picks the first screen from them.
    Tutorial* Wake(int32_t mission) {
        settings->currentMissionIndex = mission;
        auto* root = platform::GameObject::Create("Tutorial");
        root->SetActive(false);
        auto* tutorial = root->AddComponent<Tutorial>();
        // Runs parallel to the screens: entry i is the mission of screen i. The end buttons below
        // sit on 2, 4 and 7, the last screen of each block.
        const int32_t missions[] = {0, 0, 0, 1, 1, 8, 8, 8};
        for (int i = 0; i < 8; ++i) {
            auto* screen = platform::GameObject::Create("screen " + std::to_string(i));
            screen->SetActive(false);
            tutorial->screens.emplace_back(screen);
            TutorialScreenData data;
            data.missionIndex = missions[i];
            if (i == 2 || i == 4 || i == 7) data.button = TutorialScreenData::Button::EndTutorialLevel;
            tutorial->screensData.push_back(data);
        }
        tutorial->blockBonusButtonPanel = platform::GameObject::Create("block bonus");
        tutorial->blockTopButtons = platform::GameObject::Create("block top");
        // The blockers start lowered, so Blocked can turn true only if the tutorial raised them.
        tutorial->blockBonusButtonPanel->SetActive(false);
        tutorial->blockTopButtons->SetActive(false);
        tutorial->screenIndexBeforeMistakeInLevel2_2 = 3;
        root->SetActive(true);
        return tutorial;
    }
    // True when both blockers are up; a false result therefore means at least one is down, not
    // necessarily both.
    bool Blocked(Tutorial* t) { return t->blockBonusButtonPanel->activeSelf() && t->blockTopButtons->activeSelf(); }
    // Gives the index of the one active screen, or -1 for none. Once a second active screen makes
    // it -2 it stays so: screens 0, 3 and 6 active still give -2.
    int ShownScreen(Tutorial* t) {
        int shown = -1;
        for (size_t i = 0; i < t->screens.size(); ++i)
            if (t->screens[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;  // -2: more than one
        return shown;
    }
    // The entries are null and the position is back at the start, so the deck tells the tutorial
    // nothing but how many tiles are left.
    void DealTiles(int left) {
        deck->hexesInDeck.assign(static_cast<size_t>(left), nullptr);
        deck->currentIndex = 0;
    }

    board::GameSettings* settings = nullptr;
    board::SingletonHexCollection* deck = nullptr;
};

TEST_F(TutorialLifeTest, AFreshInstallStartsAtTheFirstScreenWithBothBlockers) {
    Tutorial* tutorial = Wake(0);
    EXPECT_TRUE(tutorial->isTutorial);
    EXPECT_EQ(ShownScreen(tutorial), 0);
    EXPECT_TRUE(Blocked(tutorial));
    // Waking on a fresh install does not write the key; its absence keeps meaning a fresh start.
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("IsTutorial"));
}

TEST_F(TutorialLifeTest, MissionOneStartedAfreshBeginsWithItsOwnLessons) {
    Tutorial* tutorial = Wake(1);
    tutorial->NextScreen();  // the board's first step in mission 1
    // One step lands on 3, the first screen of mission 1, and not on screen 1, which belongs to
    // mission 0.
    EXPECT_EQ(ShownScreen(tutorial), 3);
}

// One wrong placement: the mission together with the tiles left decides which counter goes up.
struct MistakeCase {
    const char* name;
    int32_t mission;
    int tilesLeft;
    int mistakeField;  // which indexMistake counts it, 1 to 5
};
class TutorialMistakeTest : public TutorialLifeTest, public ::testing::WithParamInterface<MistakeCase> {};

TEST_P(TutorialMistakeTest, TheFirstMistakeMovesOnTheSecondShowsTheSameScreenAgain) {
    const MistakeCase& c = GetParam();
    // Every case wakes in mission 0 and changes the mission afterwards, so all begin from the same
    // running tutorial; the mission is read again when the mistake comes.
    Tutorial* tutorial = Wake(0);
    settings->currentMissionIndex = c.mission;
    // Closed while currentScreen still names screen 0. With the index moved first, screen 0 would
    // stay open and ShownScreen would give -2 later.
    tutorial->CloseCurrent();
    tutorial->currentScreen = 5;
    DealTiles(c.tilesLeft);
    int asked = 0;
    // Takes whatever arguments the five events pass. They share one count, so asked tells how
    // often a tile was requested, not through which event; the indexMistake fields tell the cases
    // apart.
    auto count = [&](auto&&...) { ++asked; };
    auto l1 = Listen(board::TutorialProgress::AddLastHexInTutorialLevel1Event, count);
    auto l2 = Listen(board::TutorialProgress::AddHexInTutorialLevel2Event, count);
    auto l3 = Listen(board::TutorialProgress::AddLastHexInTutorialLevel2Event, count);
    auto l4 = Listen(board::TutorialProgress::AddHexInTutorialLevel9Event, count);
    auto l5 = Listen(board::TutorialProgress::AddLastHexInTutorialLevel9Event, count);
    auto* cell = platform::GameObject::Create("wrong tile")->AddComponent<board::HexOfWorld>();
    chains::ChainDetection::RepeatInstallationHexEvent.Invoke(cell);
    EXPECT_EQ(tutorial->currentScreen, 6);
    EXPECT_EQ(ShownScreen(tutorial), 6);
    // The tile is destroyed at the end of a frame, so one has to run before the search can come
    // back empty.
    platform::HeadlessDriver().Frames(1);
    EXPECT_TRUE(platform::Engine::Get().FindObjectsOfType<board::HexOfWorld>().empty()) << "the wrong tile is taken back";
    // Dealt again so that the second mistake meets the same number of tiles and falls to the same
    // counter as the first.
    DealTiles(c.tilesLeft);
    // A null cell is allowed: there is no tile to take back, but the mistake is still counted and
    // the screen shown again.
    chains::ChainDetection::RepeatInstallationHexEvent.Invoke(nullptr);
    EXPECT_EQ(tutorial->currentScreen, 6);
    EXPECT_EQ(ShownScreen(tutorial), 6);
    EXPECT_EQ(asked, 2);
    const int32_t counters[] = {tutorial->indexMistake1, tutorial->indexMistake2, tutorial->indexMistake3,
                                tutorial->indexMistake4, tutorial->indexMistake5};
    // The case's own counter must be 2 and the other four 0; for mistakeField 3 that is 0, 0, 2,
    // 0, 0.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(counters[i], i + 1 == c.mistakeField ? 2 : 0) << "indexMistake" << i + 1;
}

// Missions 1 and 8 appear twice, with and without tiles left, because the empty deck selects a
// different counter. The last argument makes test names from the name field, which must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialMistakeTest,
                         ::testing::Values(MistakeCase{"FirstMission", 0, 1, 1}, MistakeCase{"SecondMissionTilesLeft", 1, 2, 2},
                                           MistakeCase{"SecondMissionEmptyDeck", 1, 0, 3},
                                           MistakeCase{"RiverMissionEmptyDeck", 8, 0, 4},
                                           MistakeCase{"RiverMissionTilesLeftCountsApart", 8, 2, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialLifeTest, WinningTheSecondMissionEndsTheFirstBlockAndTheRiverMissionResumesAfterIt) {
    Tutorial* tutorial = Wake(0);
    tutorial->EndTutorialLevel();  // mission 0: on to mission 1, still in the tutorial
    EXPECT_TRUE(tutorial->isTutorial);
    settings->currentMissionIndex = 1;
    // Put on the last screen of mission 1 by hand; ending the level stores this index, and the
    // river mission later resumes from it.
    tutorial->currentScreen = 4;
    int victories = 0;
    auto listening = Listen(board::TutorialProgress::OpenPopupGlobalMissionsWhenWinningEvent, [&] { ++victories; });
    tutorial->EndTutorialLevel();
    EXPECT_EQ(victories, 1);
    EXPECT_FALSE(tutorial->isTutorial);
    EXPECT_FALSE(Blocked(tutorial));
    // The key has three stored states here: 0 pauses the tutorial between blocks, 1 lets it run
    // again and -1 closes it for good. The default 5 is none of them, so a missing key would fail
    // the check.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("IsTutorial", 5), 0);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("TutorialCurrentScreen", -1), 4);

    // The river mission's deck switches the tutorial on again: it resumes one screen after the stored one.
    settings->currentMissionIndex = 8;
    board::SingletonHexCollection::UpdateIsTutorialEvent.Invoke();  // as the deck does after storing 1
    EXPECT_FALSE(tutorial->isTutorial) << "\"IsTutorial\" 0 keeps it off";
    platform::PlayerPrefs::SetInt("IsTutorial", 1);
    board::SingletonHexCollection::UpdateIsTutorialEvent.Invoke();
    EXPECT_TRUE(tutorial->isTutorial);
    EXPECT_EQ(ShownScreen(tutorial), 5);
    EXPECT_TRUE(Blocked(tutorial));
    tutorial->currentScreen = 7;
    tutorial->EndTutorialLevel();
    // Ending the last block stores -1 where the end of mission 1 stored 0, so nothing is left to
    // resume.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("IsTutorial", 5), -1);
}

// A stored screen index and the screen that must be open after waking in mission 8.
struct ResumeCase {
    const char* name;
    int stored;
    int expectedScreen;
};
class TutorialResumeTest : public TutorialLifeTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(TutorialResumeTest, TheRiverMissionResumesAfterTheStoredScreen) {
    const ResumeCase& c = GetParam();
    // Both keys are written before Wake because waking reads them; 1 is the state in which the
    // tutorial is to run.
    platform::PlayerPrefs::SetInt("IsTutorial", 1);
    platform::PlayerPrefs::SetInt("TutorialCurrentScreen", c.stored);
    Tutorial* tutorial = Wake(8);
    EXPECT_EQ(ShownScreen(tutorial), c.expectedScreen);
    EXPECT_TRUE(tutorial->isTutorial);
    EXPECT_TRUE(Blocked(tutorial));
}

// The screen after the stored one is used when it lies in the river block, 5 to 7: 4 gives 5 and 5
// gives 6. The others lead outside it, -40 to -39, 1 to 2 and 7 to 8, and so fall back to 5.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialResumeTest,
                         ::testing::Values(ResumeCase{"AfterTheFirstBlock", 4, 5}, ResumeCase{"WithinTheRiverBlock", 5, 6},
                                           // an index that does not lead into the river lessons starts them
                                           // from their first screen
                                           ResumeCase{"DamagedIndex", -40, 5}, ResumeCase{"IntoTheFirstBlock", 1, 5},
                                           ResumeCase{"PastTheEnd", 7, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hexmoor::screens
