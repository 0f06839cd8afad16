/*
 * Drives the real menu scene through its buttons and checks which page opens, what lands in
 * PlayerPrefs and how many interstitials were asked for. Each test starts from a built main menu:
 * Open presses a button on the MainMenu page, runs a frame and hands back the page to press on
 * next. The advertising facade, the language and the window flag are shared by the whole process,
 * so the tests put them back when done.
 */
#include <memory>
#include <string>

#include "persistence/PrefsKeys.h"
#include "platform/core/Screen.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "screens/DisplaySettings.h"
#include "screens/GameFlowFixture.h"
#include "screens/RecordedAds.h"
#include "screens/MenuScreenController.h"
#include "screens/StartingGame.h"

namespace screenstest {
namespace {

using persistence::PrefsKeys;
using screens::DisplaySettings;
using platform::Localization;

// The real menu scene; pages are reached through their buttons.
class MenuPagesTest : public GameFlowFixture {
protected:
    void SetUp() override {
        // Raised before the base SetUp, so the flag is already in place when that runs.
        withContent = true;
        GameFlowFixture::SetUp();
        ads.reset();  // the old one shuts the facade down: before the new one starts it
        ads = std::make_unique<RecordedAds>();
        scenes::MainMenuScene::Build();
        // The scene's objects start in this frame; the tests press buttons only after it.
        driver.Frame();
        menu = Engine::Get().FindObjectOfType<screens::MenuScreenController>();
    }
    void TearDown() override {
        ads.reset();
        // The language outlives a test: without this, a test that switched to Russian would hand
        // Russian labels to the next one.
        Localization::SetLanguage("en");
        GameFlowFixture::TearDown();
    }
    // Looks a page up by its key whether or not it is shown, and gives null for a key the menu
    // does not hold.
    GameObject* Page(const std::string& key) {
        for (const auto& data : menu->screensData)
            if (data.key == key) return data.screenPanel;
        return nullptr;
    }
    // The button is sought on the MainMenu page whichever page is open. The returned page is
    // looked up by key alone, so a press that opened nothing shows up only in the caller's checks.
    GameObject* Open(const char* button, const std::string& key) {
        Press(Page("MainMenu"), button);
        driver.Frame();
        return Page(key);
    }

    std::unique_ptr<RecordedAds> ads;
    screens::MenuScreenController* menu = nullptr;
};

TEST_F(MenuPagesTest, BackButtonsBreakForAnAdvertisementOnlyOnceTheTutorialIsStored) {
    struct Case {
        const char* button;
        const char* page;
    };
    for (bool stored : {false, true}) {
        for (const Case& c : {Case{"globalMap", "GlobalMap"}, Case{"settings", "Settings"}, Case{"deck", "SkinsDeck"}}) {
            // Each case gets its own fixture inside one test, on top of the SetUp and TearDown
            // that gtest runs around the body. Both must therefore bear being called twice in a
            // row.
            SetUp();
            if (stored) PlayerPrefs::SetInt(PrefsKeys::IS_TUTORIAL, 0);
            Press(Open(c.button, c.page), "back");
            EXPECT_EQ(menu->OpenKey(), "MainMenu") << c.page;
            // The presence of the key decides, not its value: the stored 0 gives one interstitial,
            // a missing key gives none.
            EXPECT_EQ(ads->interstitials(), stored ? 1 : 0) << c.page << " " << stored;
            TearDown();
        }
    }
}

TEST_F(MenuPagesTest, LanguageAndWindowModeSwitchLiveAndAreKept) {
    GameObject* settings = Open("settings", "Settings");
    // The same label is read throughout, so the test proves that the text changes on the page
    // already open, not only on one built afterwards.
    Text* back = Find(settings, "back")->gameObject()->GetComponentInChildren<Text>(true);
    const std::string english = back->text;
    Press(settings, "languageRussian");
    driver.Frame();
    EXPECT_EQ(Localization::CurrentLanguage(), "ru");
    EXPECT_EQ(PlayerPrefs::GetString(Localization::LANGUAGE_PREFS_KEY), "ru");
    EXPECT_NE(back->text, english);
    Press(settings, "languageEnglish");
    EXPECT_EQ(back->text, english);

    Press(settings, "fullScreen");
    EXPECT_TRUE(DisplaySettings::fullScreen());
    EXPECT_TRUE(platform::Screen::fullScreen);  // headless: the flag alone
    Press(settings, "windowed");
    EXPECT_FALSE(DisplaySettings::fullScreen());
    EXPECT_EQ(PlayerPrefs::GetInt(DisplaySettings::FULL_SCREEN_KEY), 0);

    // The next start opens as the player left it.
    PlayerPrefs::SetInt(DisplaySettings::FULL_SCREEN_KEY, 1);
    // Only the stored value was set to 1 after the switch to windowed, so a full-screen flag seen
    // below must come from this component.
    GameObject::Create("StartingGame")->AddComponent<screens::StartingGame>();
    driver.Frame();
    EXPECT_TRUE(platform::Screen::fullScreen);
    platform::Screen::fullScreen = false;
}

TEST_F(MenuPagesTest, TheInterstitialsSwitchStopsTheBackButtonsAdvertisementAndOutlivesAReset) {
    PlayerPrefs::SetInt(PrefsKeys::IS_TUTORIAL, 0);
    GameObject* settings = Open("settings", "Settings");
    Press(settings, "interstitialsOff");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::INTERSTITIAL_ADS, -1), 0);
    Press(settings, "back");
    EXPECT_EQ(ads->interstitials(), 0);
    settings = Open("settings", "Settings");
    Press(settings, "interstitialsOn");
    Press(settings, "back");
    // The recorder counts from SetUp on: 0 after the first way back with the switch off, 1 after
    // the second with it on.
    EXPECT_EQ(ads->interstitials(), 1);

    settings = Open("settings", "Settings");
    Press(settings, "interstitialsOff");
    Press(settings, "resetProgress");
    Press(settings, "yesButton");
    EXPECT_FALSE(PlayerPrefs::HasKey(PrefsKeys::IS_TUTORIAL));
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::INTERSTITIAL_ADS, -1), 0);
}

TEST_F(MenuPagesTest, ResettingTheProgressAsksFirstAndKeepsTheSettings) {
    PlayerPrefs::SetInt(PrefsKeys::LEVELS_UNLOCKED, 5);
    // Any value will do here, since the check after the reset asks only whether the key is still
    // there.
    PlayerPrefs::SetInt(PrefsKeys::IS_TUTORIAL, -1);
    PlayerPrefs::SetInt(PrefsKeys::CURRENT_HEX_INDEX, 7);
    PlayerPrefs::SetInt(PrefsKeys::Volume("ToggleMusic"), 0);
    PlayerPrefs::SetInt(DisplaySettings::FULL_SCREEN_KEY, 1);
    GameObject* settings = Open("settings", "Settings");

    Press(settings, "resetProgress");
    ASSERT_NE(Find(settings, "noButton"), nullptr);
    Press(settings, "noButton");
    driver.Frame();
    // Answering no must leave the progress alone, and the question itself must be gone a frame
    // later.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::LEVELS_UNLOCKED), 5);
    EXPECT_EQ(Find(settings, "yesButton"), nullptr);

    Press(settings, "resetProgress");
    Press(settings, "yesButton");
    for (auto key : {PrefsKeys::LEVELS_UNLOCKED, PrefsKeys::IS_TUTORIAL, PrefsKeys::CURRENT_HEX_INDEX})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::Volume("ToggleMusic")), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(DisplaySettings::FULL_SCREEN_KEY), 1);
    // The menu is loaded again, so the map shows the fresh start.
    EXPECT_TRUE(driver.Until([&] { return loadedScene == "MainMenu"; }, 100));
}

}  // namespace
}  // namespace screenstest
