/*
 * Checks the mission map from stored unlocks to a started game: which nodes are open, what picking
 * one writes into the game settings and the deck, and what the mission popup then shows. Most
 * tests build the real menu scene and reach the map through its controller, while the last one
 * wires the second layout's markers by hand. Stored preferences have to be written before the menu
 * is built or the markers start. Tests that run several cases call SetUp again to begin each from
 * a fresh state.
 */
#include <string>
#include <vector>

#include "chains/UIButtonPopup.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "persistence/PrefsKeys.h"
#include "platform/localization/Localization.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "screens/GameFlowFixture.h"
#include "screens/MenuScreenController.h"
#include "screens/ScreensHelper.h"
#include "screens/LevelSelectorNew.h"
#include "screens/UIButtonMission.h"
#include "screens/UIButtonMissionNew.h"
#include "screens/UIScreenGlobalMap.h"
#include "screens/UIScreenPopupMission.h"

namespace screenstest {
namespace {

using persistence::PrefsKeys;
using platform::Localization;

// The real menu scene over the shipped content, its pages opened as the menu opens them.
class MissionMapTest : public GameFlowFixture {
protected:
    void SetUp() override {
        withContent = true;
        GameFlowFixture::SetUp();
    }
    // Builds the scene and runs one frame so that its objects have started before anyone uses the
    // controller. Preferences a test depends on belong before this call.
    screens::MenuScreenController* BuildMenu() {
        scenes::MainMenuScene::Build();
        driver.Frame();
        return Engine::Get().FindObjectOfType<screens::MenuScreenController>();
    }
    // Opens the map by key through the controller, without a button press; the second frame lets
    // the newly shown page start.
    screens::MenuScreenController* OpenMap() {
        auto* menu = BuildMenu();
        menu->OpenScreen("GlobalMap");
        driver.Frame();
        return menu;
    }
    // Sums each node up as one word from its sprite and whether it can be clicked. A question mark
    // means the two disagree: a current or open node that cannot be clicked, or a closed one that
    // can. Any sprite other than the two named counts as closed. The list follows the order in
    // which the engine finds the buttons, and the tests read that as mission order.
    static std::vector<std::string> States() {
        std::vector<std::string> states;
        for (auto* button : Engine::Get().FindObjectsOfType<screens::UIButtonMission>()) {
            const std::string& sprite = button->missionImage->sprite;
            const bool clickable = button->button->interactable;
            states.push_back(sprite == "mapNodeCurrent" ? (clickable ? "current" : "current?")
                             : sprite == "mapNodeOpen"  ? (clickable ? "open" : "open?")
                                                        : (clickable ? "closed?" : "closed"));
        }
        return states;
    }
};

TEST_F(MissionMapTest, StoredUnlocksDecideWhichNodesAreOpenCurrentOrClosed) {
    const size_t count = content::GameContent::Get().missions().size();
    struct Case {
        const char* name;
        int stored;  // 0 = nothing stored
        // The states of the leading nodes only; every node past the end of this list is expected
        // to be closed.
        std::vector<std::string> first;
    };
    // A stored n makes node n - 1 the current one and leaves those before it open: with 4, nodes 0
    // to 2 are open and node 3 is current. Nothing stored gives the same picture as 1 would by
    // that rule.
    const Case cases[] = {
        {"a fresh install", 0, {"current", "closed", "closed"}},
        {"after winning the first", 2, {"open", "current", "closed"}},
        {"after the third", 4, {"open", "open", "open", "current", "closed"}},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.stored) PlayerPrefs::SetInt(PrefsKeys::LEVELS_UNLOCKED, c.stored);
        OpenMap();
        auto states = States();
        ASSERT_EQ(states.size(), count) << c.name;
        for (size_t i = 0; i < states.size(); ++i)
            EXPECT_EQ(states[i], i < c.first.size() ? c.first[i] : "closed") << c.name << ", mission " << i;
    }
    // More open missions than nodes: every node is open, none is marked beyond the last.
    SetUp();
    // By the same rule the current node would have index count + 4, which no node has, so none may
    // carry the current sprite.
    PlayerPrefs::SetInt(PrefsKeys::LEVELS_UNLOCKED, static_cast<int>(count) + 5);
    OpenMap();
    for (const std::string& state : States()) EXPECT_EQ(state, "open");
}

TEST_F(MissionMapTest, PickingAMissionSetsTheGameUpAndShowsItsGoals) {
    // Six unlocks open missions 0 to 5, so mission 5 can be picked and mission 6 is the first
    // closed one, which the end of the test needs.
    PlayerPrefs::SetInt(PrefsKeys::LEVELS_UNLOCKED, 6);
    auto* menu = OpenMap();
    // Emptied first, so that goals found after the press can only come from picking the mission.
    settings->globalMissionData.reset();
    Press(menu->gameObject(), "mission5");
    driver.Frame();

    const content::MissionEntry& entry = content::GameContent::Get().missions()[5];
    EXPECT_EQ(settings->currentMissionIndex, 5);
    EXPECT_EQ(screens::UIScreenGlobalMap::currentMissionIndex, 5);
    EXPECT_EQ(settings->currentGameMode, board::GameStyle::GlobalMapMission);
    EXPECT_EQ(settings->globalMissionName, entry.missionName);
    EXPECT_EQ(deck->startHexAmount, entry.numberHexesInLevel);
    ASSERT_TRUE(settings->globalMissionData);
    ASSERT_EQ(settings->globalMissionData->size(), entry.goals.size());
    for (size_t i = 0; i < entry.goals.size(); ++i) {
        // Copies, in configuration order: the record is new, its lists are the configuration's.
        EXPECT_NE((*settings->globalMissionData)[i].get(), &entry.goals[i]->data);
        EXPECT_EQ((*settings->globalMissionData)[i]->missionID, entry.goals[i]->data.missionID);
        EXPECT_EQ((*settings->globalMissionData)[i]->chainLengths, entry.goals[i]->data.chainLengths);
    }

    auto* popup = screens::ScreensHelper<screens::UIScreenPopupMission>::GetScreen();
    ASSERT_NE(popup, nullptr);
    // The title's key is the mission's index as text, counted from zero, not the number a player
    // would count.
    EXPECT_EQ(popup->titleMissionLocalization->key(), "5");
    EXPECT_FALSE(popup->continueMission->gameObject()->activeSelf());
    for (size_t i = 0; i < popup->missionsDatas.size(); ++i) {
        const auto& row = popup->missionsDatas[i];
        // The popup has its own list of rows, filled from the top: with two goals, rows 0 and 1
        // are shown and the others are switched off.
        EXPECT_EQ(row.missionDescription->gameObject()->activeSelf(), i < entry.goals.size()) << "row " << i;
        if (i < entry.goals.size()) {
            EXPECT_EQ(row.missionDescriptionLocalization->key(), entry.goals[i]->data.missionID);
            EXPECT_EQ(row.missionIcon->sprite, entry.goals[i]->data.missionIcon);
        }
    }
    // A closed mission cannot be picked.
    Press(menu->gameObject(), "mission6");
    // The press on mission 6 leaves the earlier choice standing.
    EXPECT_EQ(settings->currentMissionIndex, 5);

    // Start: the game loads and the menu's pages close.
    Press(popup->gameObject(), "startMission");
    // The load takes several frames; the limit of 100 turns a load that never comes into a failure
    // instead of an endless wait.
    EXPECT_TRUE(driver.Until([&] { return loadedScene == "Game"; }, 100));
}

TEST_F(MissionMapTest, OnceTheTutorialIsOverTheFirstMissionsGetAnOrdinaryDeck) {
    // A copy: each SetUp loads the content again.
    const auto designer = content::GameContent::Get().settings();
    // Both values count as a finished tutorial; only a missing key means that it still runs.
    for (int stored : {0, -1}) {
        SetUp();
        PlayerPrefs::SetInt(PrefsKeys::IS_TUTORIAL, stored);
        auto* menu = OpenMap();
        Press(menu->gameObject(), "mission0");
        EXPECT_EQ(deck->startHexAmount, designer.numberHexesOutsideTutorial) << stored;
        EXPECT_EQ(deck->startQuestsAmount, designer.numberQuestsOutsideTutorial) << stored;
    }
    // While it runs, the map's own tutorial deck is dealt.
    SetUp();
    // No tutorial key is written after this SetUp, so mission 0 deals the number of hexes from its
    // own entry instead of the designer's general one.
    auto* menu = OpenMap();
    Press(menu->gameObject(), "mission0");
    EXPECT_EQ(deck->startHexAmount, content::GameContent::Get().missions()[0].numberHexesInLevel);
}

TEST_F(MissionMapTest, MenuPagesOpenOneAtATimeAndAnUnknownKeyHidesThemAll) {
    auto* menu = BuildMenu();
    EXPECT_EQ(menu->OpenKey(), "MainMenu");
    struct Step {
        const char* press;
        const char* page;
    };
    // The steps form one walk, each starting on the page the step before it opened, so their order
    // matters: every trip from the main menu is followed by its way back.
    for (const Step& step : {Step{"globalMap", "GlobalMap"}, Step{"back", "MainMenu"}, Step{"settings", "Settings"},
                             Step{"back", "MainMenu"}, Step{"deck", "SkinsDeck"}, Step{"back", "MainMenu"}}) {
        GameObject* shown = nullptr;
        // The button is pressed on the page now shown, because several pages have a button called
        // back.
        for (const auto& data : menu->screensData)
            if (data.screenPanel->activeSelf()) shown = data.screenPanel;
        ASSERT_NE(shown, nullptr);
        Press(shown, step.press);
        driver.Frame();
        EXPECT_EQ(menu->OpenKey(), step.page) << "after " << step.press;
    }
    // An unknown key is no error: it closes the open page and leaves no key open.
    menu->OpenScreen("NoSuchPage");
    EXPECT_EQ(menu->OpenKey(), "");
}

// The second layout's markers: pressed directly, a closed one refuses, an open one is picked.
TEST_F(MissionMapTest, MarkersOfTheSecondLayoutOpenAsTheStoredUnlocksSay) {
    // Two unlocks open markers 0 and 1 and leave marker 2 closed.
    PlayerPrefs::SetInt(PrefsKeys::LEVELS_UNLOCKED, 2);
    MakeCanvas("MenuCanvas");
    auto* selector = GameObject::Create("LevelSelectorNew")->AddComponent<screens::LevelSelectorNew>();
    selector->openLevel = "mapNodeOpen";
    selector->closedLevel = "mapNodeClosed";
    std::vector<screens::UIButtonMissionNew*> markers;
    for (int i = 0; i < 3; ++i) {
        GameObject* marker = GameObject::Create("Marker" + std::to_string(i));
        // Colliders and icons are parallel lists: entry i of each belongs to the marker with
        // missionIndex i, so they must be filled in the same order.
        selector->levelsColliders.emplace_back(marker->AddComponent<platform::SphereCollider>());
        selector->imagesOfLevelIcons.emplace_back(marker->AddComponent<platform::Image>());
        auto* mission = marker->AddComponent<screens::UIButtonMissionNew>();
        mission->missionIndex = i;
        // A different amount for each marker, so the 11 found in the deck below proves that marker
        // 1 was the one picked.
        mission->numberHexesInLevel = 10 + i;
        mission->levelNumber = GameObject::Create("Number")->AddComponent<Text>();
        markers.push_back(mission);
    }
    // The selector and the markers start in this frame, so their fields must all be set by now.
    driver.Frame();
    // The label counts from one: index 2 reads 3.
    EXPECT_EQ(markers[2]->levelNumber->text, "3");
    // This layout has no sprite of its own for the current mission: marker 1, which the other map
    // would mark as current, is simply open.
    const std::vector<std::string> sprites{"mapNodeOpen", "mapNodeOpen", "mapNodeClosed"};
    for (size_t i = 0; i < sprites.size(); ++i) EXPECT_EQ(selector->imagesOfLevelIcons[i]->sprite, sprites[i]) << i;

    platform::PointerEventData click;
    // The handler is called directly, past any button that could swallow the click, so the refusal
    // has to come from the marker itself.
    markers[2]->OnPointerClick(click);
    EXPECT_EQ(screens::ScreensHelper<screens::UIScreenPopupMission>::GetScreen(), nullptr);
    markers[1]->OnPointerClick(click);
    EXPECT_EQ(settings->currentMissionIndex, 1);
    EXPECT_EQ(deck->startHexAmount, 11);
    EXPECT_NE(screens::ScreensHelper<screens::UIScreenPopupMission>::GetScreen(), nullptr);
}

}  // namespace
}  // namespace screenstest
