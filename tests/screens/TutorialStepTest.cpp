// The tutorial's step to the next screen, which the game's tutorial steps call.
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "board/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "screens/Tutorial.h"

namespace hexmoor::screens {
namespace {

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
            tutorial->screens.back()->SetActive(i == 0);
        }
        tutorial->blockBonusButtonPanel = platform::GameObject::Create("block bonus");
        tutorial->blockTopButtons = platform::GameObject::Create("block top");
        tutorial->bonusButtonsImages = platform::GameObject::Create("bonus images");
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
    tutorial->NextScreen();
    EXPECT_FALSE(tutorial->isTutorial);
    EXPECT_FALSE(Shown(2));
    EXPECT_FALSE(tutorial->blockTopButtons->activeSelf());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("IsTutorial", 5), 0);  // mission 1 stores 0, others -1
    EXPECT_EQ(platform::PlayerPrefs::GetInt("TutorialCurrentScreen", -1), 3);
}

TEST_F(TutorialStepTest, OutsideTheTutorialNextScreenOnlyClosesTheCurrentOne) {
    tutorial->isTutorial = false;
    tutorial->NextScreen();
    EXPECT_EQ(tutorial->currentScreen, 0);
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("IsTutorial"));
}

TEST_F(TutorialStepTest, TheBonusBlockerFollowsItsScreens) {
    tutorial->isTutorial = true;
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
