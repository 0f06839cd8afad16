/*
 * Walks the ways from one scene to another by building the popup or component in question,
 * pressing its button and waiting for the scene that loads, then counts the interstitials asked
 * for on the way. Popups are put under one canvas made in SetUp. Each case runs between its own
 * SetUp and TearDown, which gives it a new recorder, so the counts never add up across cases.
 */
#include <functional>
#include <memory>
#include <string>

#include "persistence/PrefsKeys.h"
#include "screens/CloseGame.h"
#include "screens/GameFlowFixture.h"
#include "screens/RecordedAds.h"
#include "screens/MissionScreens.h"
#include "screens/ScreensCatalog.h"
#include "screens/StartingGame.h"
#include "screens/Tutorial.h"
#include "screens/UIBackgroundHideMissionGame.h"
#include "screens/UIScreenAreYouSure.h"

namespace screenstest {
namespace {

using persistence::PrefsKeys;

// Every scene change of the game, made by the widget the player presses, with the interstitials
// asked for on the way.
class SceneFlowTest : public GameFlowFixture {
protected:
    void SetUp() override {
        withContent = true;
        GameFlowFixture::SetUp();
        ads.reset();  // the old one shuts the facade down: before the new one starts it
        ads = std::make_unique<RecordedAds>();
        popups = MakeCanvas("DynamicObjectsCanvas");
    }
    void TearDown() override {
        ads.reset();
        GameFlowFixture::TearDown();
    }
    // Game settings and preferences a popup depends on must be written before this call, since the
    // popup starts during the frames run here.
    GameObject* Popup(const platform::Template& popup) {
        GameObject* root = popup.Instantiate(popups->transform());
        driver.Frames(70);  // end-of-game popups take their buttons only once faded in
        return root;
    }
    // Returns the canvas and not the question: the question opens under the canvas handed to
    // CloseGame, so yesButton is found by searching from there.
    GameObject* QuitQuestion() {
        auto* go = GameObject::Create("CloseGame");
        auto* closeGame = go->AddComponent<screens::CloseGame>();
        Button* quit = GameObject::Create("closeGameButton")->AddComponent<Button>();
        closeGame->closeGameButton = quit;
        closeGame->UIScreenQuestions = screens::ScreensCatalog::AreYouSure();
        closeGame->dynamicObjectsCanvas = popups->GetComponent<Canvas>();
        // CloseGame starts in this frame, with its button, question and canvas already wired; only
        // then is the button pressed.
        driver.Frame();
        quit->Press();
        return popups;
    }
    bool Loads(const std::string& scene) {
        return driver.Until([&] { return loadedScene == scene; }, 200);
    }
    int Interstitials() const { return ads->interstitials(); }

    std::unique_ptr<RecordedAds> ads;
    GameObject* popups = nullptr;
};

TEST_F(SceneFlowTest, EveryWayFromSceneToSceneGoesThroughTheLoadingScreen) {
    struct Case {
        const char* name;
        // Builds the case's starting point and returns the object to look for the button in, or
        // null when there is nothing to press.
        std::function<GameObject*()> open;
        const char* press;
        const char* scene;
        int interstitials;
    };
    // Returns a function instead of a popup, so the settings are written only when the case runs,
    // after its own SetUp. Doing it while the table is built would touch the state of the SetUp
    // before.
    auto mission = [this](int index) {
        return [this, index] {
            settings->currentGameMode = board::GameStyle::GlobalMapMission;
            settings->currentMissionIndex = index;
            settings->LoadCurrentMissionGoals();
            return Popup(screens::ScreensCatalog::VictoryPopup());
        };
    };
    // On the way out of a victory, next asks for no interstitial while replay and menu ask for one
    // each; after a defeat neither button does.
    const Case cases[] = {
        {"start", [] {
             // Here the component alone leads to the main menu, so the case has no button.
             GameObject::Create("StartingGame")->AddComponent<screens::StartingGame>();
             return static_cast<GameObject*>(nullptr);
         }, nullptr, "MainMenu", 0},
        {"mission popup: start", [this] {
             settings->currentMissionIndex = 2;
             settings->LoadCurrentMissionGoals();
             return Popup(screens::MissionScreens::PopupMission());
         }, "startMission", "Game", 0},
        {"free-game popup: new game", [this] { return Popup(screens::ScreensCatalog::FreeGamePopup()); },
         "newGame", "Game", 0},
        {"free-game popup: continue", [this] {
             PlayerPrefs::SetInt(PrefsKeys::CURRENT_HEX_INDEX, 3);
             return Popup(screens::ScreensCatalog::FreeGamePopup());
         }, "continueGame", "Game", 0},
        {"quit question: yes", [this] { return QuitQuestion(); }, "yesButton", "MainMenu", 1},
        {"victory: next", mission(3), "next", "Game", 0},
        {"victory: replay", mission(3), "replay", "Game", 1},
        {"victory: menu", mission(3), "menu", "MainMenu", 1},
        {"lose: replay", [this] { return Popup(screens::ScreensCatalog::LosePopup()); }, "replay", "Game", 0},
        {"lose: menu", [this] { return Popup(screens::ScreensCatalog::LosePopup()); }, "menu", "MainMenu", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        GameObject* root = c.open();
        if (c.press) Press(root, c.press);
        EXPECT_TRUE(Loads(c.scene)) << c.name << " loaded '" << loadedScene << "'";
        // Read before TearDown, which destroys the recorder the count comes from.
        EXPECT_EQ(Interstitials(), c.interstitials) << c.name;
        TearDown();
    }
}

TEST_F(SceneFlowTest, NoAdvertisementInterruptsTheTutorialsVictory) {
    for (const char* press : {"menu", "replay"}) {
        SetUp();
        // Set before the popup is built, so the flag already holds when the popup starts and when
        // its button is pressed. Outside the tutorial the same two buttons cost one interstitial
        // each in the table above.
        GameObject::Create("Tutorial")->AddComponent<screens::Tutorial>()->isTutorial = true;
        settings->currentGameMode = board::GameStyle::GlobalMapMission;
        settings->currentMissionIndex = 2;
        Press(Popup(screens::ScreensCatalog::VictoryPopup()), press);
        EXPECT_TRUE(Loads(std::string(press) == "menu" ? "MainMenu" : "Game")) << press;
        EXPECT_EQ(Interstitials(), 0) << press;
        TearDown();
    }
}

TEST_F(SceneFlowTest, ClosingTheGoalsPanelIsABreakFromTheThirdMissionOnUnlessTheRatePromptJustRan) {
    struct Case {
        int mission;
        int openRate;  // -1 = not stored
        int interstitials;
        int openRateAfter;
    };
    // The index counts from zero, so 2 is the third mission. Index 1 brings no interstitial and
    // index 2 brings one. With a stored rate of 1 the prompt takes the turn: the value goes to 2
    // and no interstitial is asked for. At 2 the value stays and the interstitial is back.
    for (const Case& c : {Case{1, -1, 0, -1}, Case{2, -1, 1, -1}, Case{2, 1, 0, 2}, Case{2, 2, 1, 2}}) {
        SetUp();
        settings->currentGameMode = board::GameStyle::GlobalMapMission;
        settings->currentMissionIndex = c.mission;
        // With -1 nothing is written, so the case covers a missing key; the same -1 serves as the
        // default when the value is read back.
        if (c.openRate >= 0) PlayerPrefs::SetInt(PrefsKeys::OPEN_RATE, c.openRate);
        GameObject* canvas = MakeCanvas("GameCanvas");
        screens::MissionScreens::BuildGamePopup(canvas, nullptr);
        driver.Frame();
        // Called directly instead of through a press. No frame follows, so the request and the
        // stored rate must both be settled by the time it returns.
        canvas->GetComponentInChildren<screens::UIBackgroundHideMissionGame>(true)->HidePopup();
        EXPECT_EQ(Interstitials(), c.interstitials) << c.mission << "/" << c.openRate;
        EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::OPEN_RATE, -1), c.openRateAfter) << c.mission << "/" << c.openRate;
        TearDown();
    }
}

}  // namespace
}  // namespace screenstest
