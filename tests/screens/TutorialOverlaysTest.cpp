// The tutorial's marks on a game: the fading start picture outside it, the greyed top buttons in it.
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "board/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/DisableTopButtonsInTutorial.h"
#include "screens/DisappearingScreenSaver.h"
#include "platform/ui/PointerEventData.h"
#include "screens/Tutorial.h"
#include "screens/UIBackgroundHideTutorialScreen.h"

namespace hexmoor::screens {
namespace {

// SetUp empties the preferences and selects mission 0, so a Tutorial woken here takes the missing
// "IsTutorial" key for a fresh install and runs.
class TutorialOverlaysTest : public hexmoor::test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        platform::PlayerPrefs::UseInMemory();
        platform::PlayerPrefs::DeleteAll();
        platform::Engine::Get().CreateAsset<board::GameSettings>("GameSettings")->currentMissionIndex = 0;
    }
    // A tutorial as the game has it: running on a fresh install, over for good with "IsTutorial" -1.
    void MakeTutorial(bool running) {
        // Stored before the component is added, because the tutorial wakes on being added to an
        // active object and reads the key then.
        if (!running) platform::PlayerPrefs::SetInt("IsTutorial", -1);
        platform::GameObject::Create("Tutorial")->AddComponent<Tutorial>();
    }
    platform::Image* MakeSaver() {
        auto* picture = platform::GameObject::Create("screenSaver");
        auto* image = picture->AddComponent<platform::Image>();
        image->color = {0.2f, 0.3f, 0.4f, 1.0f};
        // The picture starts switched off, so a test that finds it active knows the saver
        // component turned it on.
        picture->SetActive(false);
        platform::GameObject::Create("saver")->AddComponent<DisappearingScreenSaver>()->screenSaver = picture;
        return image;
    }
    platform::HeadlessDriver driver;
};

TEST_F(TutorialOverlaysTest, OutsideTheTutorialTheStartPictureFadesAfterHalfASecondOverOne) {
    MakeTutorial(false);
    platform::Image* image = MakeSaver();
    driver.Frames(1);
    EXPECT_TRUE(image->gameObject()->activeSelf());
    driver.Seconds(0.45);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f) << "not fading before startDelay";
    // About 1.0 s has now passed: 0.5 s of delay and half of the one-second fade, so alpha is near
    // 0.5. The wide bounds leave room for frame steps. The next 0.6 s goes past the end at 1.5 s,
    // where the picture is switched off.
    driver.Seconds(0.55);
    EXPECT_GT(image->color.a, 0.2f);
    EXPECT_LT(image->color.a, 0.8f);
    EXPECT_FLOAT_EQ(image->color.r, 1.0f) << "towards white at 255: the channels saturate";
    driver.Seconds(0.6);
    EXPECT_FALSE(image->gameObject()->activeSelf());
}

TEST_F(TutorialOverlaysTest, InTheTutorialTheStartPictureNeverShowsAndTheTopButtonsAreGreyed) {
    MakeTutorial(true);
    platform::Image* saver = MakeSaver();
    auto* quit = platform::GameObject::Create("quit")->AddComponent<platform::Image>();
    quit->color = {0.9f, 0.8f, 0.7f, 1.0f};
    platform::GameObject::Create("top")->AddComponent<DisableTopButtonsInTutorial>()->topButtonsImages = {quit};
    driver.Seconds(2.0);
    EXPECT_FALSE(saver->gameObject()->activeSelf());
    // Greying changes alpha alone, from 1 to 0.5; red, green and blue keep the values set above.
    EXPECT_EQ(quit->color, glm::vec4(0.9f, 0.8f, 0.7f, 0.5f));
}

// The tutorial may end in the middle of a game (a lesson won): the buttons it greyed look as they
// do outside it, but one that a question holds out of reach stays grey.
TEST_F(TutorialOverlaysTest, TheTopButtonsGetTheirLookBackWhenTheTutorialEnds) {
    MakeTutorial(true);
    // Image and Button share one object, so that the look given back can depend on the
    // interactable flag of the button beside the image.
    auto button = [](const char* name, bool interactable) {
        auto* object = platform::GameObject::Create(name);
        auto* image = object->AddComponent<platform::Image>();
        image->color = {0.9f, 0.8f, 0.7f, 1.0f};
        object->AddComponent<platform::Button>()->interactable = interactable;
        return image;
    };
    platform::Image* settings = button("settings", true);
    platform::Image* quit = button("quit", false);
    platform::GameObject::Create("top")->AddComponent<DisableTopButtonsInTutorial>()->topButtonsImages = {settings, quit};
    driver.Frames(2);
    ASSERT_FLOAT_EQ(settings->color.a, 0.5f);
    // No frame runs between this call and the checks, so the look has to return within EndTutorial
    // itself and not on a later update.
    Tutorial::Instance()->EndTutorial();
    EXPECT_EQ(settings->color, glm::vec4(0.9f, 0.8f, 0.7f, 1.0f));
    EXPECT_FLOAT_EQ(quit->color.a, 0.5f);
}

TEST_F(TutorialOverlaysTest, OutsideTheTutorialTheTopButtonsKeepTheirLook) {
    MakeTutorial(false);
    auto* quit = platform::GameObject::Create("quit")->AddComponent<platform::Image>();
    quit->color = {0.9f, 0.8f, 0.7f, 1.0f};
    platform::GameObject::Create("top")->AddComponent<DisableTopButtonsInTutorial>()->topButtonsImages = {quit};
    driver.Frames(2);
    // The stored -1 means the tutorial is over, so the same component leaves alpha at 1 where a
    // running tutorial would bring it to 0.5.
    EXPECT_FLOAT_EQ(quit->color.a, 1.0f);
}

}  // namespace
}  // namespace hexmoor::screens

namespace hexmoor::screens {
namespace {

TEST_F(TutorialOverlaysTest, ATapOnAReadScreensBackgroundShowsTheNextOne) {
    auto* root = platform::GameObject::Create("Tutorial");
    // Kept inactive while it is filled: a component on an inactive object does not wake, so the
    // tutorial first looks at its screens when both are in the list.
    root->SetActive(false);
    auto* tutorial = root->AddComponent<Tutorial>();
    for (int i = 0; i < 2; ++i) {
        tutorial->screens.emplace_back(platform::GameObject::Create("screen"));
        // Both screens start hidden, so the one found active was shown by the tutorial.
        tutorial->screens.back()->SetActive(false);
    }
    root->SetActive(true);  // a fresh install: the first screen is shown
    // The background is given no reference to the tutorial and reaches it by itself. The click
    // acts as NextScreen does: screen 0 closes, currentScreen goes from 0 to 1 and screen 1 opens.
    auto* background = tutorial->screens[0]->AddComponent<UIBackgroundHideTutorialScreen>();
    platform::PointerEventData tap;
    background->OnPointerClick(tap);
    EXPECT_EQ(tutorial->currentScreen, 1);
    EXPECT_FALSE(tutorial->screens[0]->activeSelf());
    EXPECT_TRUE(tutorial->screens[1]->activeSelf());
}

}  // namespace
}  // namespace hexmoor::screens
