/*
 * Checks the popups that close a game: lose, victory with its skin announcement, and the free game
 * popup of the menu. Most tests instantiate a popup from ScreensCatalog under a canvas, press its
 * buttons by name and watch loadedScene, the prefs, the settings and the deck. The current mission
 * index has to be set before a victory popup is created, since the popup decides then what it
 * offers. Menu, replay and next answer only after the fade-in, so tests that use them let about a
 * second pass first. The last two tests run on the shipped missions to check which deck the next
 * mission gets.
 */
#include "board/BuildingCellDetection.h"
#include "persistence/PrefsKeys.h"
#include "platform/ui/CanvasGroup.h"
#include "screens/FinishScreen.h"
#include "screens/GameFlowFixture.h"
#include "screens/ScreensCatalog.h"
#include "screens/ScreensHelper.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/PointerEventData.h"
#include "screens/UIBackgroundHideMissionGame.h"
#include "screens/UIBackgroundShowMainMenu.h"
#include "screens/UIScreenFreeGamePopup.h"
#include "screens/UIScreenLosePopup.h"
#include "screens/UIScreenVictoryPopup.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "screens/Tutorial.h"
#include "look/TileMeshFactory.h"
#include "services/InstallerOfSelectedSkin.h"
#include "services/SkinsData.h"

namespace screenstest {
namespace {

using persistence::PrefsKeys;
using screens::ScreensCatalog;

// Mission mode with a list of five missions, so index 4 is the last one. The entries are empty:
// these tests depend on the length of the list and on the index, not on what a mission contains.
class EndOfGamePopupsTest : public GameFlowFixture {
protected:
    void SetUp() override {
        GameFlowFixture::SetUp();
        popups = MakeCanvas("DynamicObjectsCanvas");
        settings->currentGameMode = board::GameStyle::GlobalMapMission;
        settings->allGlobalMapMissions.resize(5);
    }
    // The index is set first because the popup reads it while it is being instantiated; callers
    // check buttons and panels straight away, without running a frame.
    GameObject* Victory(int missionIndex) {
        settings->currentMissionIndex = missionIndex;
        return ScreensCatalog::VictoryPopup().Instantiate(popups->transform());
    }
    // A missing button, a hidden button and a button under a hidden parent all count as not shown.
    static bool Shown(GameObject* popup, const std::string& name) {
        Button* button = Find(popup, name);
        return button && button->gameObject()->activeInHierarchy();
    }

    GameObject* popups = nullptr;
};

TEST_F(EndOfGamePopupsTest, ButtonsAreInertUntilTheFadeInIsDone) {
    struct Case {
        const char* popup;
        const char* button;
        const char* scene;
    };
    for (Case c : {Case{"lose", "menu", "MainMenu"}, Case{"lose", "replay", "Game"}, Case{"victory", "menu", "MainMenu"},
                   Case{"victory", "replay", "Game"}}) {
        // A fresh start for each case also clears loadedScene; without it the scene loaded by the
        // previous case would fail the check that the early press loads nothing.
        SetUp();
        GameObject* popup = std::string(c.popup) == "lose"
                                ? ScreensCatalog::LosePopup().Instantiate(popups->transform())
                                : Victory(3);
        auto* group = popup->GetComponent<CanvasGroup>();
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->alpha, 0.0f);
        // Half a second lies inside the fade-in: the popup is already partly visible, but its
        // buttons must not answer yet.
        driver.Seconds(0.5);
        EXPECT_GT(group->alpha, 0.0f);
        Press(popup, c.button);
        // Waits as long as a real scene change is given below, so a press that was merely delayed
        // would be noticed too.
        driver.Frames(10);
        EXPECT_TRUE(loadedScene.empty()) << c.popup << " " << c.button;

        // With the half second above this makes at least 1.1 seconds, enough for the fade to end
        // at full alpha. The same button then works, so the early press did not use it up.
        driver.Seconds(0.6);
        EXPECT_EQ(group->alpha, 1.0f);
        Press(popup, c.button);
        driver.Frames(10);
        EXPECT_EQ(loadedScene, c.scene) << c.popup << " " << c.button;
        TearDown();
    }
}

TEST_F(EndOfGamePopupsTest, VictoryOffersWhatTheMissionIndexAllows) {
    struct Case {
        int index;
        bool next, menu, replay;
    };
    // The first mission offers only next, the second adds the menu and the third adds replay.
    // Index 4 is the last of five missions, so next disappears while the other two stay.
    for (Case c : {Case{0, true, false, false}, Case{1, true, true, false}, Case{2, true, true, true},
                   Case{4, false, true, true}}) {
        // Earlier popups stay on the canvas, but the search starts at the new popup and cannot
        // find their buttons.
        GameObject* popup = Victory(c.index);
        EXPECT_EQ(Shown(popup, "next"), c.next) << c.index;
        EXPECT_EQ(Shown(popup, "menu"), c.menu) << c.index;
        EXPECT_EQ(Shown(popup, "replay"), c.replay) << c.index;
    }
}

TEST_F(EndOfGamePopupsTest, ASkinIsAnnouncedOnceAndOnlyForItsMission) {
    auto* skins = Engine::Get().CreateAsset<services::SkinsData>("SkinsData");
    skins->skinsPhotoPanels.resize(3);
    skins->skinsPhotoPanels[1].key = "Autumn";
    // Each call creates another victory popup and reports whether that one opened its skin panel,
    // so calling it twice with one index tests the announcement being made once.
    auto skinPanel = [&](int index) {
        GameObject* popup = Victory(index);
        auto* screen = popup->GetComponent<screens::UIScreenVictoryPopup>();
        return screen->openSkinPanel->activeSelf();
    };
    // The templates do not know the skin list; the designer gives it.
    settings->currentMissionIndex = 3;
    GameObject* first = ScreensCatalog::VictoryPopup().Instantiate(popups->transform());
    (void)first;
    // Creating the popup is enough to record the skin as announced; nothing has been pressed and
    // no frame has run.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::OpenApplySkin("Autumn")), 1);
    // Mission 3 was announced by the popup above, so it stays silent now. Mission 2 unlocks no
    // skin, and mission 6 announces its own the first time only.
    EXPECT_FALSE(skinPanel(3));
    EXPECT_FALSE(skinPanel(2));
    EXPECT_TRUE(skinPanel(6));
    EXPECT_FALSE(skinPanel(6));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::OpenApplySkin("Winter")), 1);
}

TEST_F(EndOfGamePopupsTest, ApplyInstallsTheUnlockedSkinAndCloseKeepsTheCurrentOne) {
    auto* skins = Engine::Get().CreateAsset<services::SkinsData>("SkinsData");
    skins->skinsPhotoPanels.resize(3);
    const char* keys[] = {"Summer", "Autumn", "Winter"};
    for (int i = 0; i < 3; ++i) skins->skinsPhotoPanels[static_cast<size_t>(i)].key = keys[i];
    GameObject* installerObject = GameObject::Create("InstallerOfSelectedSkin");
    // The component is added while its object is inactive, so it does not wake before it has its
    // skin list. Activating the object afterwards lets it start with the list in place.
    installerObject->SetActive(false);
    installerObject->AddComponent<services::InstallerOfSelectedSkin>()->skinsData = skins;
    installerObject->SetActive(true);
    // The rest of the test compares against this starting skin, so it stops here if the installer
    // did not choose it.
    ASSERT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Summer");
    // The template's autumn mission is 3 and its winter mission 6.
    GameObject* autumn = Victory(3);
    autumn->GetComponent<screens::UIScreenVictoryPopup>()->skinsData = skins;
    // The skin buttons are pressed without waiting for the fade-in, unlike menu, replay and next.
    Press(autumn, "close");
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Summer");
    GameObject* winter = Victory(6);
    winter->GetComponent<screens::UIScreenVictoryPopup>()->skinsData = skins;
    Press(winter, "apply");
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Winter");
    // Applying has to reach both the stored choice and the season the tile meshes are built for.
    EXPECT_EQ(look::TileMeshFactory::season(), "Winter");
    EXPECT_FALSE(winter->GetComponent<screens::UIScreenVictoryPopup>()->openSkinPanel->activeSelf());
    // The factory is used through static calls, so meshes cached here would otherwise stay for the
    // tests that follow.
    look::TileMeshFactory::ClearCaches();
}

TEST_F(EndOfGamePopupsTest, FinishScreenCreatesThePopupOfTheOutcome) {
    auto* finish = GameObject::Create("FinishScreen")->AddComponent<screens::FinishScreen>();
    finish->screenVictoryPopup = ScreensCatalog::VictoryPopup();
    finish->screenLosePopup = ScreensCatalog::LosePopup();
    finish->dynamicObjectsCanvas = popups->GetComponent<Canvas>();
    // Gives FinishScreen a frame to start before the event is raised.
    driver.Frame();
    board::BuildingCellDetection::LoseGameEvent.Invoke();
    EXPECT_EQ(Engine::Get().FindObjectsOfType<screens::UIScreenLosePopup>().size(), 1u);

    // The background of the mission popup: a completed mission turns into the victory popup.
    auto* missionPopup = GameObject::Create("PopupMission");
    auto* background = GameObject::Create("Background")->AddComponent<screens::UIBackgroundHideMissionGame>();
    background->transform()->SetParent(missionPopup->transform());
    // The background has no placement to ask yet, so hiding the mission popup does only that and
    // no victory popup appears.
    background->HidePopup();
    EXPECT_FALSE(missionPopup->activeSelf());
    EXPECT_TRUE(Engine::Get().FindObjectsOfType<screens::UIScreenVictoryPopup>().empty());

    auto* placement = GameObject::Create("Placement")->AddComponent<board::BuildingCellDetection>();
    placement->setIsMissionCompleted(true);
    background->buildingCellDetection = placement;
    // The first HidePopup switched the mission popup off, so it is shown again before the second
    // try, this time with a completed mission behind it.
    missionPopup->SetActive(true);
    background->HidePopup();
    EXPECT_EQ(Engine::Get().FindObjectsOfType<screens::UIScreenVictoryPopup>().size(), 1u);

    // An inactive FinishScreen must no longer listen: the second lost game leaves the count at the
    // one popup created earlier.
    finish->gameObject()->SetActive(false);
    board::BuildingCellDetection::LoseGameEvent.Invoke();
    EXPECT_EQ(Engine::Get().FindObjectsOfType<screens::UIScreenLosePopup>().size(), 1u);
}

TEST_F(EndOfGamePopupsTest, FreeGamePopupOffersContinueOnlyWithASave) {
    // Show is given neither a template nor a parent, so the screens are registered and a canvas
    // exists before it is called.
    screens::ScreensCatalog::Register();
    MakeCanvas("MenuCanvas");
    screens::ScreensHelper<screens::UIScreenFreeGamePopup>::Show(false);
    driver.Frame();
    auto* popup = screens::ScreensHelper<screens::UIScreenFreeGamePopup>::GetScreen();
    ASSERT_NE(popup, nullptr);
    // Nothing has been saved in this test, so there is no game to continue and only a new one is
    // offered.
    EXPECT_FALSE(Shown(popup->gameObject(), "continueGame"));
    EXPECT_TRUE(Shown(popup->gameObject(), "newGame"));

    // A tap on the card itself leaves it; a tap beside it closes the popup.
    PointerEventData tap;
    // The lookup climbs from the card through its parents. Finding no handler proves that the
    // background with its click handler is not above the card, so a tap on the card cannot close
    // the popup.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(
                  popup->gameObject()->transform()->GetChild(1)->gameObject()),
              nullptr);
    auto* background = popup->gameObject()->GetComponentInChildren<screens::UIBackgroundShowMainMenu>();
    ASSERT_NE(background, nullptr);
    background->OnPointerClick(tap);
    // The closed popup is freed at the end of the frame; only then does GetScreen find nothing.
    driver.Frame();
    EXPECT_EQ(screens::ScreensHelper<screens::UIScreenFreeGamePopup>::GetScreen(), nullptr);
}

TEST_F(EndOfGamePopupsTest, NewFreeGameErasesTheSaveBeforeStartingAgain) {
    // A stored tile index is what counts as a save here, and it makes the continue button appear.
    PlayerPrefs::SetInt(PrefsKeys::CURRENT_HEX_INDEX, 14);
    GameObject* popup = ScreensCatalog::FreeGamePopup().Instantiate(popups->transform());
    driver.Frame();
    ASSERT_TRUE(Shown(popup, "continueGame"));
    // Tells three outcomes apart: -2 if the event never came, -1 if the save was already erased
    // when it came, and 14 if listeners were told while the save was still whole.
    int indexWhenErased = -2;
    auto token = screens::UIScreenFreeGamePopup::DeleteFreeGameSavesEvent.Subscribe(
        [&] { indexWhenErased = PlayerPrefs::GetInt(PrefsKeys::CURRENT_HEX_INDEX, -1); });
    Press(popup, "newGame");
    screens::UIScreenFreeGamePopup::DeleteFreeGameSavesEvent.Unsubscribe(token);
    EXPECT_EQ(indexWhenErased, 14);
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::CURRENT_HEX_INDEX), 0);
    // A new free game starts with 30 tiles and 5 quests, whatever the erased game had reached.
    EXPECT_EQ(deck->startHexAmount, 30);
    EXPECT_EQ(deck->startQuestsAmount, 5);
    EXPECT_EQ(settings->currentGameMode, board::GameStyle::FreeMode);
    EXPECT_FALSE(popup->activeSelf());
    driver.Frames(10);
    EXPECT_EQ(loadedScene, "Game");
}

}  // namespace
}  // namespace screenstest

namespace screenstest {
namespace {

// Uses the shipped missions instead of empty settings, because the deck of the next mission is
// read from their data.
class VictoryNextMissionTest : public GameFlowFixture {
protected:
    void SetUp() override {
        // The base SetUp reads this flag to choose between the shipped content and blank assets,
        // so it has to be set before the call.
        withContent = true;
        GameFlowFixture::SetUp();
        popups = MakeCanvas("DynamicObjectsCanvas");
    }
    // Wins the mission and presses next once the popup is fully shown.
    void WinAndGoOn(int missionIndex) {
        settings->currentGameMode = board::GameStyle::GlobalMapMission;
        settings->currentMissionIndex = missionIndex;
        GameObject* popup = ScreensCatalog::VictoryPopup().Instantiate(popups->transform());
        // The fade-in has to be over, or the press on next would be ignored.
        driver.Seconds(1.1);
        Press(popup, "next");
    }
    // The index is not checked, so callers must stay inside the mission list; the highest one used
    // here is 3.
    const content::MissionEntry& Mission(int index) {
        return content::GameContent::Get().missions()[static_cast<size_t>(index)];
    }
    GameObject* popups = nullptr;
};

TEST_F(VictoryNextMissionTest, SecondMissionWithoutTutorialGetsItsOwnSmallDeck) {
    ASSERT_GE(content::GameContent::Get().missions().size(), 4u);
    // Winning mission 0 leads to mission 1, which without a tutorial gets 20 tiles and 1 quest
    // instead of the numbers from the map.
    WinAndGoOn(0);
    // A second tap before the scene changes goes nowhere further.
    Press(popups, "next");
    EXPECT_EQ(settings->currentMissionIndex, 1);
    EXPECT_EQ(deck->startHexAmount, 20);
    EXPECT_EQ(deck->startQuestsAmount, 1);
    driver.Frames(10);
    EXPECT_EQ(loadedScene, "Game");
}

TEST_F(VictoryNextMissionTest, DuringTheTutorialAndLaterTheMapsDeckIsUsed) {
    struct Case {
        int won;
        bool tutorial;
    };
    // Mission 1 follows the map only while the tutorial runs; mission 3 does so without it. The
    // first case differs from the test above just in the tutorial flag.
    for (Case c : {Case{0, true}, Case{2, false}}) {
        SetUp();
        // The Tutorial object exists in both cases, so it is the flag that decides and not the
        // mere presence of the object.
        GameObject::Create("Tutorial")->AddComponent<screens::Tutorial>()->isTutorial = c.tutorial;
        WinAndGoOn(c.won);
        EXPECT_EQ(settings->currentMissionIndex, c.won + 1);
        EXPECT_EQ(deck->startHexAmount, Mission(c.won + 1).numberHexesInLevel) << c.won;
        EXPECT_EQ(settings->globalMissionName, Mission(c.won + 1).missionName);
        TearDown();
    }
}

}  // namespace
}  // namespace screenstest
