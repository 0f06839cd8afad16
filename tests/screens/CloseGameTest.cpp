/*
 * Checks what happens when a player leaves a running game. The quit button raises a yes/no
 * question; no gives the controls back, while yes, a pause or an application quit may first write
 * progress to the prefs. CloseGameTest wires a CloseGame by hand on top of GameFlowFixture; its
 * tests mostly go through Ask, press an answer by name, then look at the prefs, the button flags
 * and loadedScene. Later tests cover the in-game settings panel, a plain yes/no dialog and the
 * controls as the catalog builds them. The answer and button-state events are static, so a
 * listener must be removed before what it captures goes away.
 */
#include "platform/core/RuntimePlatform.h"
#include "persistence/PrefsKeys.h"
#include "platform/ui/LocalizedText.h"
#include "screens/CloseGame.h"
#include "screens/GameFlowFixture.h"
#include "screens/ScreensCatalog.h"
#include "screens/Tutorial.h"
#include "screens/UIScreenAreYouSure.h"

namespace screenstest {
namespace {

using board::GameMode;
using board::GameStyle;
using persistence::PrefsKeys;
using screens::CloseGame;
using screens::UIScreenAreYouSure;

// Gives CloseGame its own quit button, board UI object and popup canvas, and remembers the last
// state it announced for the bonus buttons and the top buttons. The popup canvas starts empty, so
// its children are exactly what a test or CloseGame put there.
class CloseGameTest : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        GameObject* canvas = MakeCanvas("Canvas");
        boardUi = GameObject::Create("ScreenGameUI");
        quit = GameObject::Create("closeGameButton")->AddComponent<Button>();
        popups = MakeCanvas("DynamicObjectsCanvas");
        auto* go = GameObject::Create("CloseGame");
        closeGame = go->AddComponent<CloseGame>();
        closeGame->closeGameButton = quit;
        closeGame->screenGameUI = boardUi;
        closeGame->UIScreenQuestions = screens::ScreensCatalog::AreYouSure();
        closeGame->dynamicObjectsCanvas = popups->GetComponent<Canvas>();
        (void)canvas;
        // SetUp can run several times inside one test, and these events outlive the fixture.
        // Dropping the previous token first keeps one listener per event; on the first run the
        // tokens are still 0 and there is nothing to drop.
        CloseGame::SetAllBonusButtonsStateEvent.Unsubscribe(bonusToken);
        CloseGame::SetTopButtonsStatusEvent.Unsubscribe(topToken);
        bonusToken = CloseGame::SetAllBonusButtonsStateEvent.Subscribe([this](bool on) { bonusButtons = on; });
        topToken = CloseGame::SetTopButtonsStatusEvent.Subscribe([this](bool on) { topButtons = on; });
        driver.Frame();  // Start adds the quit button's listener
    }
    // The two listeners capture this, so they have to be gone before the fixture object is
    // destroyed, or the next test that raises the events would call into freed memory.
    void TearDown() override {
        CloseGame::SetAllBonusButtonsStateEvent.Unsubscribe(bonusToken);
        CloseGame::SetTopButtonsStatusEvent.Unsubscribe(topToken);
        GameFlowFixture::TearDown();
    }
    // Sets the play style before the press because CloseGame picks the phrase, and later what to
    // store, from it. Returns the question CloseGame now holds; the pointer is only good until an
    // answer has been given and the frame has ended.
    UIScreenAreYouSure* Ask(GameStyle style) {
        settings->currentGameMode = style;
        quit->Press();
        return closeGame->screenAreYouSure.get();
    }

    GameObject* boardUi = nullptr;
    GameObject* popups = nullptr;
    Button* quit = nullptr;
    CloseGame* closeGame = nullptr;
    // Both start as true, so a false seen after the quit button is pressed can only have come
    // through the events.
    bool bonusButtons = true, topButtons = true;
    uint64_t bonusToken = 0, topToken = 0;
};

TEST_F(CloseGameTest, QuitButtonAsksWithThePhraseOfThePlayStyle) {
    struct Case {
        GameStyle style;
        const char* key;
    };
    // Both styles run in one fixture without a new SetUp, so the second case also proves that a
    // question can be raised again after a no.
    for (Case c : {Case{GameStyle::GlobalMapMission, "CloseGameScene"}, Case{GameStyle::FreeMode, "CloseFreeGame"}}) {
        UIScreenAreYouSure* question = Ask(c.style);
        ASSERT_NE(question, nullptr);
        // The question must hang under the dynamic objects canvas, because answering no clears
        // that canvas.
        EXPECT_EQ(question->transform()->parent(), popups->transform());
        EXPECT_EQ(question->questionTextLocalization->key(), c.key);
        // The mode changes away from camera control for as long as the question is up; the test
        // for the no answer checks that it comes back.
        EXPECT_EQ(mode->currentMode(), GameMode::Mode::DrugAndDropRelesed);
        EXPECT_FALSE(bonusButtons);
        EXPECT_FALSE(topButtons);
        // A second press while it is up asks nothing more.
        quit->Press();
        EXPECT_EQ(closeGame->screenAreYouSure.get(), question);
        // Answers the question so that the next case starts without one. The frame is needed
        // because destroyed objects are freed only at its end.
        Press(question->gameObject(), "noButton");
        driver.Frame();
    }
}

TEST_F(CloseGameTest, NoRemovesEveryPopupAndRestoresTheButtons) {
    // A popup that CloseGame knows nothing about, placed beside the question, shows that no
    // empties the whole canvas and not just its own question.
    GameObject::Create("OtherPopup")->transform()->SetParent(popups->transform());
    int noAnswers = 0;
    auto token = UIScreenAreYouSure::OnNoButtonPressed.Subscribe([&] { ++noAnswers; });
    UIScreenAreYouSure* question = Ask(GameStyle::FreeMode);
    Press(question->gameObject(), "noButton");
    driver.Frame();
    // The listener captures a local by reference, so it is removed before the checks and cannot
    // outlive the test body.
    UIScreenAreYouSure::OnNoButtonPressed.Unsubscribe(token);

    EXPECT_EQ(noAnswers, 1);
    EXPECT_EQ(LiveChildren(popups), 0);
    EXPECT_TRUE(bonusButtons);
    EXPECT_TRUE(topButtons);
    EXPECT_EQ(mode->currentMode(), GameMode::Mode::CameraControl);
    EXPECT_TRUE(boardUi->activeSelf());
    // Free play is the style that stores the tiles left, yet staying in the game must write
    // nothing: only leaving or pausing does.
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefsKeys::REMAINS_NUMBER_HEXES));
    EXPECT_TRUE(loadedScene.empty());
    // The quit button asks again afterwards.
    EXPECT_NE(Ask(GameStyle::FreeMode), nullptr);
}

TEST_F(CloseGameTest, YesLeavesForTheMenuAndKeepsTheTilesLeftOnlyInFreePlay) {
    struct Case {
        GameStyle style;
        bool stored;
    };
    for (Case c : {Case{GameStyle::FreeMode, true}, Case{GameStyle::GlobalMapMission, false}}) {
        // Starts each case afresh on top of the SetUp the framework already ran. The mission case
        // expects the key to be missing although the free play case before it stored 18, so it
        // relies on the prefs being emptied here.
        SetUp();
        // 30 tiles in the deck with 12 laid leave 30 - 12 = 18, the number expected in the prefs
        // below.
        DealTiles(30, 12);
        int yesAnswers = 0;
        auto token = UIScreenAreYouSure::OnYesButtonPressed.Subscribe([&] { ++yesAnswers; });
        Press(Ask(c.style)->gameObject(), "yesButton");
        UIScreenAreYouSure::OnYesButtonPressed.Unsubscribe(token);
        EXPECT_EQ(yesAnswers, 1);
        // The board UI is hidden and the tiles are stored as part of the press itself; no frame
        // has run yet.
        EXPECT_FALSE(boardUi->activeSelf());
        EXPECT_EQ(PlayerPrefs::HasKey(PrefsKeys::REMAINS_NUMBER_HEXES), c.stored);
        if (c.stored) {
            EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::REMAINS_NUMBER_HEXES), 18);
        }
        // The change of scene goes through the loading screen and takes several frames, so
        // loadedScene is looked at only after ten of them.
        driver.Frames(10);
        EXPECT_EQ(loadedScene, "MainMenu");
        TearDown();
    }
}

TEST_F(CloseGameTest, PauseKeepsTheTilesLeftInFreePlayButResumingStoresNothing) {
    settings->currentGameMode = GameStyle::FreeMode;
    DealTiles(30, 5);
    // The argument false means the game resumes. The key is still missing afterwards, so a later
    // 25 can only come from the real pause.
    closeGame->OnApplicationPause(false);
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefsKeys::REMAINS_NUMBER_HEXES));
    closeGame->OnApplicationPause(true);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::REMAINS_NUMBER_HEXES), 25);
    // A different number of laid tiles shows that quitting writes a new value, 30 - 7 = 23, over
    // the 25 left by the pause.
    DealTiles(30, 7);
    closeGame->OnApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::REMAINS_NUMBER_HEXES), 23);
}

TEST_F(CloseGameTest, QuittingDuringTheTutorialKeepsHowFarItWent) {
    // In a mission the tiles left are not stored, so the prefs stay completely empty until a
    // tutorial exists.
    settings->currentGameMode = GameStyle::GlobalMapMission;
    // No tutorial running: nothing of it is stored, and looking for it creates none.
    closeGame->OnApplicationQuit();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
    EXPECT_EQ(Engine::Get().FindObjectOfType<screens::Tutorial>(true), nullptr);

    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<screens::Tutorial>();
    tutorial->isTutorial = true;
    // The screen stored on quitting is one past this index: 6 here gives 7 in
    // TUTORIAL_CURRENT_SCREEN.
    tutorial->screenIndexBeforeMistakeInLevel2_2 = 6;
    // On the desktop a pause is a window losing focus: the lessons go on, nothing is stored.
    closeGame->OnApplicationPause(true);
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefsKeys::IS_TUTORIAL));
    closeGame->OnApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::IS_TUTORIAL), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::TUTORIAL_CURRENT_SCREEN), 7);
    // The first block is over ("IsTutorial" 0): quitting again changes nothing.
    closeGame->OnApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::IS_TUTORIAL), 0);
    // The river tutorial running again (1) is over for good once the game quits in it.
    PlayerPrefs::SetInt(PrefsKeys::IS_TUTORIAL, 1);
    closeGame->OnApplicationQuit();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::IS_TUTORIAL), -1);
}

TEST_F(CloseGameTest, OnAPhoneAPauseDuringTheTutorialKeepsHowFarItWent) {
    // A touch screen without mouse and keyboard is what makes this a phone. There a pause may be
    // the last call the game gets, so it has to store the same values that quitting stores on the
    // desktop.
    platform::RuntimePlatform::hasMouseAndKeyboard = false;
    platform::RuntimePlatform::hasTouchScreen = true;
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<screens::Tutorial>();
    tutorial->isTutorial = true;
    tutorial->screenIndexBeforeMistakeInLevel2_2 = 6;
    closeGame->OnApplicationPause(true);
    // The flags are static and shared by the whole test program, so they go back to desktop values
    // before the checks and later tests are not run as a phone.
    platform::RuntimePlatform::hasMouseAndKeyboard = true;
    platform::RuntimePlatform::hasTouchScreen = false;
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::IS_TUTORIAL), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::TUTORIAL_CURRENT_SCREEN), 7);
}

}  // namespace
}  // namespace screenstest

#include "platform/ui/PointerEventData.h"
#include "screens/UIBackgroundHideSettingInGame.h"
#include "screens/UIButtonSettingInGame.h"

namespace screenstest {
namespace {

// The opening button and the closing background work on the same panel, and the background is its
// child, so hiding the panel also takes the background away.
TEST_F(ScreensFixture, InGameSettingsHideAtStartOpenByButtonAndCloseByBackground) {
    GameObject* panel = GameObject::Create("gameSetting");
    auto* background = GameObject::Create("Background");
    background->transform()->SetParent(panel->transform());
    background->AddComponent<screens::UIBackgroundHideSettingInGame>()->settingPanel = panel;
    GameObject* buttonObject = GameObject::Create("settingButton");
    auto* button = buttonObject->AddComponent<Button>();
    buttonObject->AddComponent<screens::UIButtonSettingInGame>()->gameSetting = panel;
    // The panel is created active; it is hidden only once a frame has let the components start.
    driver.Frame();
    EXPECT_FALSE(panel->activeSelf());
    button->Press();
    EXPECT_TRUE(panel->activeSelf());
    PointerEventData tap;
    // Calls the click handler directly, so no canvas, raycast or pointer position is involved.
    background->GetComponent<screens::UIBackgroundHideSettingInGame>()->OnPointerClick(tap);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace screenstest

#include "platform/ui/Image.h"
#include "screens/UITopButtonsStatusController.h"

namespace screenstest {
namespace {

// The controller gets only its two lists and no reference to closeGame, so it has to follow the
// state of the question by itself.
TEST_F(CloseGameTest, TopButtonsGreyOutWhileTheQuestionIsUp) {
    auto* top = GameObject::Create("TopButtons")->AddComponent<screens::UITopButtonsStatusController>();
    for (const char* name : {"settingButton", "closeGameButton"}) {
        GameObject* go = GameObject::Create(name);
        // The two lists run in parallel: entry i of the images belongs to entry i of the buttons.
        // The second closeGameButton made here does not disturb Ask, which presses the fixture's
        // button by pointer and not by name.
        top->topButtons.emplace_back(go->AddComponent<Button>());
        top->topButtonsImages.emplace_back(go->AddComponent<Image>());
    }
    driver.Frame();
    UIScreenAreYouSure* question = Ask(GameStyle::FreeMode);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(top->topButtons[i]->interactable);
        EXPECT_EQ(top->topButtonsImages[i]->color, glm::vec4(1, 1, 1, 0.5f));
    }
    // No frame runs between the answer and the checks, so the buttons must be usable again within
    // the press itself.
    Press(question->gameObject(), "noButton");
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(top->topButtons[i]->interactable);
        EXPECT_EQ(top->topButtonsImages[i]->color, glm::vec4(1, 1, 1, 1));
    }
}

}  // namespace
}  // namespace screenstest

#include "screens/UIDialogYesNo.h"

namespace screenstest {
namespace {

// Runs the dialog once for each answer and counts both events, so an answer that raised the wrong
// event, or raised its own twice, would show.
TEST_F(ScreensFixture, DialogYesNoAnswersOnceAndGoesAway) {
    for (bool yes : {true, false}) {
        Button* yesButton = nullptr;
        Button* noButton = nullptr;
        // The builder fills the two outer pointers while the dialog is made, which lets the test
        // press the buttons without searching for them.
        Ref<GameObject> dialog = Template("Dialog", [&](GameObject& root) {
                                 yesButton = GameObject::Create("yesButton")->AddComponent<Button>();
                                 noButton = GameObject::Create("noButton")->AddComponent<Button>();
                                 yesButton->transform()->SetParent(root.transform());
                                 noButton->transform()->SetParent(root.transform());
                                 auto* component = root.AddComponent<screens::UIDialogYesNo>();
                                 component->yesButton = yesButton;
                                 component->noButton = noButton;
                             }).Instantiate();
        int yeses = 0, noes = 0;
        auto y = screens::UIDialogYesNo::OnYesButtonPressed.Subscribe([&] { ++yeses; });
        auto n = screens::UIDialogYesNo::OnNoButtonPressed.Subscribe([&] { ++noes; });
        (yes ? yesButton : noButton)->Press();
        driver.Frame();
        // These listeners capture counters that live for one pass of the loop, so they are removed
        // before the pass ends.
        screens::UIDialogYesNo::OnYesButtonPressed.Unsubscribe(y);
        screens::UIDialogYesNo::OnNoButtonPressed.Unsubscribe(n);
        EXPECT_EQ(yeses, yes ? 1 : 0);
        EXPECT_EQ(noes, yes ? 0 : 1);
        EXPECT_FALSE(dialog);  // a weak reference: the object is freed at the end of the frame
    }
}

}  // namespace
}  // namespace screenstest

#include "board/BuildingCellDetection.h"
#include "screens/UiFactory.h"
#include "screens/UIScreenLosePopup.h"

namespace screenstest {
namespace {

// The controls as the board scene gets them: the quit button asks and stays, a lost game shows the
// lose popup over everything.
TEST_F(GameFlowFixture, GameControlsAskBeforeLeavingAndShowTheOutcome) {
    GameObject* boardUi = screens::UiFactory::Canvas("GameCanvas");
    // Returns the canvas that receives the popups. The quit button sits under boardUi and the
    // answers under this canvas, which is why the presses below search different roots.
    GameObject* popups = screens::ScreensCatalog::BuildGameControls(boardUi);
    driver.Frame();
    settings->currentGameMode = board::GameStyle::FreeMode;
    Press(boardUi, "closeGameButton");
    ASSERT_EQ(LiveChildren(popups), 1);
    EXPECT_FALSE(Find(boardUi, "closeGameButton")->interactable);
    Press(popups, "noButton");
    driver.Frame();
    EXPECT_EQ(LiveChildren(popups), 0);
    EXPECT_TRUE(Find(boardUi, "closeGameButton")->interactable);

    board::BuildingCellDetection::LoseGameEvent.Invoke();
    // The question is already gone, so the one child is the popup that the lost game brought up.
    ASSERT_EQ(LiveChildren(popups), 1);
    EXPECT_NE(popups->GetComponentInChildren<screens::UIScreenLosePopup>(), nullptr);

    // The lose popup is still open, and quitting must work all the same. 30 tiles with 10 laid
    // leave the 20 expected below.
    DealTiles(30, 10);
    Press(boardUi, "closeGameButton");
    Press(popups, "yesButton");
    EXPECT_FALSE(boardUi->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(persistence::PrefsKeys::REMAINS_NUMBER_HEXES), 20);
    driver.Frames(10);
    EXPECT_EQ(loadedScene, "MainMenu");
}

}  // namespace
}  // namespace screenstest
