/*
 * Checks that the chosen skin is stored, restored at the next start and painted onto the materials
 * all tiles share. The fixture builds a list of three skins, and Start() wakes an installer on it;
 * results are read back from PlayerPrefs, TileMeshFactory and the flags in the list itself.
 * Preferences and material caches are global, so they are renewed before each test. The selector
 * test pages through the same list, while the weather test uses no skin and only writes the
 * CURRENT_WEATHER key that the installer otherwise keeps.
 */
#include <string>

#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "look/TileMeshFactory.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LocalizedText.h"
#include "services/InstallerOfSelectedSkin.h"
#include "services/SkinSelector.h"
#include "services/SkinsData.h"
#include "services/WeatherConditions.h"

namespace hexmoor {
namespace {

using look::TileMeshFactory;
using persistence::PrefsKeys;
using platform::GameObject;
using platform::PlayerPrefs;
using services::InstallerOfSelectedSkin;
using services::SkinSelector;
using services::SkinsData;

// The accent is a tenth weaker in red and blue than the main color: grey 0.3 gives an accent of
// (0.27, 0.3, 0.27), both fully opaque.
services::SkinTexture Texture(const std::string& name, float grey) {
    services::SkinTexture t;
    t.name = name;
    t.color = {grey, grey, grey, 1.0f};
    t.accentColor = {grey * 0.9f, grey, grey * 0.9f, 1.0f};
    return t;
}

class SkinsTest : public test::FreshEngineTest {
protected:
    void SetUp() override {
        FreshEngineTest::SetUp();
        // Starts from an empty store, so FIRST_GAME, the weather and the unlock keys are all
        // absent until a test or the installer writes them.
        PlayerPrefs::UseInMemory();
        // The materials live in a static cache; without this a test could find textures that an
        // earlier test installed.
        TileMeshFactory::ClearCaches();
        skins = platform::Engine::Get().CreateAsset<SkinsData>("SkinsData");
        const char* keys[] = {"Summer", "Autumn", "Winter"};
        for (int i = 0; i < 3; ++i) {
            services::SkinsPhotoPanel skin;
            skin.key = keys[i];
            skin.localizationID = std::string("skin.") + keys[i];
            skin.localizationUnlockSkinID = skin.localizationID + ".unlock";
            skin.spriteSkin = "skin_" + std::to_string(i);
            // The name carries the key, which is how the tests tell textures apart. The greys stay
            // within 0 to 1 for three skins: base 0.3, 0.6, 0.9, crops 0.35, 0.65, 0.95 and trees
            // 0.2, 0.5, 0.8.
            skin.baseTexture = Texture("test_base_" + skin.key, 0.3f + 0.3f * i);
            skin.spikeleTexture = Texture("test_crops_" + skin.key, 0.35f + 0.3f * i);
            skin.treesDynamicTexture = Texture("test_trees_" + skin.key, 0.2f + 0.3f * i);
            // The designer's values: every skin marked available, as a list is often left.
            skin.isPurchasingSkin = true;
            skins->skinsPhotoPanels.push_back(skin);
        }
    }
    void TearDown() override {
        TileMeshFactory::ClearCaches();
        FreshEngineTest::TearDown();
    }
    // A start of the game: a new installer on the same stored keys (an earlier one is gone).
    InstallerOfSelectedSkin* Start() {
        for (auto* old : platform::Engine::Get().FindObjectsOfType<InstallerOfSelectedSkin>(true))
            platform::Destroy(old->gameObject());
        // A frame between destroying and creating lets the old installer go first, so Current()
        // cannot still mean that one.
        driver.Frame();
        GameObject* go = GameObject::Create("InstallerOfSelectedSkin");
        // The object stays inactive until skinsData is assigned, so the installer wakes with its
        // list in place. Waking does the whole installation at once: the tests check results right
        // after Start() without running a frame.
        go->SetActive(false);
        auto* installer = go->AddComponent<InstallerOfSelectedSkin>();
        installer->skinsData = skins;
        go->SetActive(true);
        return installer;
    }
    // Reads the flag as the installer left it. SetUp() marks every skin available, so a false here
    // shows that the installer locked it.
    bool Unlocked(int i) const { return skins->skinsPhotoPanels[static_cast<size_t>(i)].isPurchasingSkin; }

    // One asset shared by the test, the installer and the selector: a flag changed through one is
    // seen by the others.
    SkinsData* skins = nullptr;
    platform::HeadlessDriver driver;
};

TEST_F(SkinsTest, FirstStartInstallsTheFirstSkinAndLocksTheOthers) {
    InstallerOfSelectedSkin* installer = Start();
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Summer");
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::FIRST_GAME), 1);
    EXPECT_TRUE(Unlocked(0));
    EXPECT_FALSE(Unlocked(1));
    EXPECT_FALSE(Unlocked(2));
    // The shared materials hold the skin's textures and every tile is painted from them.
    EXPECT_EQ(installer->baseMaterial, TileMeshFactory::SkinMaterial(look::SurfaceTextures::SkinLayer::Ground));
    EXPECT_EQ(installer->baseMaterial->texture, "test_base_Summer");
    EXPECT_EQ(installer->treesDynamicMaterial->texture, "test_trees_Summer");
    // The side's name picks the layer: "Nothing" is painted with the base texture, "Field" with
    // the crops.
    EXPECT_EQ(TileMeshFactory::SideMaterial("Nothing", {1, 1, 1, 1})->texture, "test_base_Summer");
    EXPECT_EQ(TileMeshFactory::SideMaterial("Field", {1, 1, 1, 1})->texture, "test_crops_Summer");
}

TEST_F(SkinsTest, AnUnlockedAndInstalledSkinIsRestoredAtTheNextStart) {
    Start();
    // Fetched before the skin changes and kept, so the later checks on this pointer prove that the
    // material was altered and not replaced by a new one.
    platform::MaterialPtr forest = TileMeshFactory::SideMaterial("Forest", {1, 1, 1, 1});
    // Won the autumn mission: the victory popup stores the unlock and installs the skin.
    PlayerPrefs::SetInt(PrefsKeys::OpenApplySkin("Autumn"), 1);
    skins->skinsPhotoPanels[1].isPurchasingSkin = true;
    InstallerOfSelectedSkin::Current()->SetSelectedSkin(1);
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Autumn");
    EXPECT_EQ(TileMeshFactory::season(), "Autumn");
    EXPECT_EQ(forest->texture, "test_trees_Autumn") << "the board's materials change in place";

    // The next start: the records come back with their designer values and the installer restores.
    for (auto& skin : skins->skinsPhotoPanels) skin.isPurchasingSkin = false;
    // Autumn is marked locked again here, so Unlocked(1) can only turn true through the stored
    // unlock key.
    skins->skinsPhotoPanels[0].isPurchasingSkin = true;
    // Moves the factory off Autumn, so the season checked below must come from the new installer
    // and not from the earlier call.
    TileMeshFactory::SetSeason("Summer");
    Start();
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Autumn");
    EXPECT_EQ(TileMeshFactory::season(), "Autumn");
    EXPECT_EQ(forest->texture, "test_trees_Autumn");
    EXPECT_TRUE(Unlocked(1));
    EXPECT_FALSE(Unlocked(2));
}

TEST_F(SkinsTest, AStoredSkinMissingFromTheListFallsBackToTheFirst) {
    // Marks the first start as already done; otherwise Summer could be the result of a first
    // installation and not of the fallback.
    PlayerPrefs::SetInt(PrefsKeys::FIRST_GAME, 1);
    PlayerPrefs::SetString(PrefsKeys::CURRENT_WEATHER, "Monsoon");
    Start();
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Summer");
    EXPECT_TRUE(platform::Log::Contains("no skin \"Monsoon\"", platform::LogLevel::Warning));
    // The list holds indices 0 to 2. A bad index is logged as an error and the installed skin
    // stays, unlike an unknown stored name, which only warns.
    InstallerOfSelectedSkin::Current()->SetSelectedSkin(7);
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Summer");
    EXPECT_TRUE(platform::Log::Contains("no skin at index 7", platform::LogLevel::Error));
}

TEST_F(SkinsTest, SelectorPagesRoundAndInstallsOnlyAvailableSkins) {
    Start();
    // Gives the selector one skin of each kind: Summer installed, Autumn locked, Winter available
    // but not installed.
    PlayerPrefs::SetInt(PrefsKeys::OpenApplySkin("Winter"), 1);
    skins->skinsPhotoPanels[2].isPurchasingSkin = true;
    GameObject* page = GameObject::Create("SkinsDeck");
    page->SetActive(false);
    auto* selector = page->AddComponent<SkinSelector>();
    selector->skinsData = skins;
    auto button = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        // Parented to the page because the steps below look each button up by name among the
        // page's children.
        go->transform()->SetParent(page->transform());
        return go->AddComponent<platform::Button>();
    };
    selector->nextButton = button("next");
    selector->backButton = button("back");
    selector->skinSelectButton = button("select");
    selector->openClosedSkinImage = GameObject::Create("lock")->AddComponent<platform::Image>();
    selector->openSkin = "open";
    selector->closeSkin = "closed";
    GameObject* hint = GameObject::Create("hint");
    hint->transform()->SetParent(page->transform());
    selector->unlockSkinLocalization = hint->AddComponent<platform::LocalizedText>();
    for (int i = 0; i < 3; ++i) selector->pointsOn.emplace_back(GameObject::Create("dot"));
    PlayerPrefs::SetInt(PrefsKeys::SELECTED_OPTION_SKIN, 2);
    page->SetActive(true);
    // Lets the selector start, so its first page is shown before a button is pressed.
    driver.Frame();

    struct Step {
        const char* press;
        int shown;
        bool selectShown, hintShown;
        const char* lock;
    };
    // Starts where it was left; wraps at both ends; the installed skin offers no select button.
    EXPECT_EQ(selector->selectedOption, 2);
    // From 2, "next" wraps to 0, "back" wraps to 2 and then reaches 1, and "next" returns to 2.
    // Summer shows an open lock but no select button, being installed; Autumn is the only page
    // with the hint. The walk ends on Winter, which the select button installs afterwards.
    for (const Step& s : {Step{"next", 0, false, false, "open"}, Step{"back", 2, true, false, "open"},
                          Step{"back", 1, false, true, "closed"}, Step{"next", 2, true, false, "open"}}) {
        selector->gameObject()->transform()->Find(s.press)->gameObject()->GetComponent<platform::Button>()->Press();
        EXPECT_EQ(selector->selectedOption, s.shown) << s.press;
        EXPECT_EQ(PlayerPrefs::GetInt(PrefsKeys::SELECTED_OPTION_SKIN), s.shown);
        EXPECT_EQ(selector->skinSelectButton->gameObject()->activeSelf(), s.selectShown) << s.shown;
        EXPECT_EQ(hint->activeSelf(), s.hintShown) << s.shown;
        EXPECT_EQ(selector->openClosedSkinImage->sprite, s.lock) << s.shown;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(selector->pointsOn[static_cast<size_t>(i)]->activeSelf(), i == s.shown);
    }
    // The page now shows Winter and its hint is hidden, so the text still holds the key set on the
    // last locked page, Autumn.
    EXPECT_EQ(selector->unlockSkinLocalization->key(), "skin.Autumn.unlock");
    // Paging installs nothing; the select button does, then hides.
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Summer");
    selector->skinSelectButton->Press();
    EXPECT_EQ(PlayerPrefs::GetString(PrefsKeys::CURRENT_WEATHER), "Winter");
    EXPECT_EQ(TileMeshFactory::season(), "Winter");
    EXPECT_FALSE(selector->skinSelectButton->gameObject()->activeSelf());
}

TEST_F(SkinsTest, TheStoredWeatherDecidesRainOrSnowOnTheBoard) {
    struct Case {
        const char* weather;  // nullptr: no key
        bool rain, snow;
    };
    // A missing key hides both effects just as Summer does, whereas an unknown name touches
    // neither.
    for (const Case& c : {Case{"Winter", false, true}, Case{"Autumn", true, false}, Case{"Summer", false, false},
                          Case{nullptr, false, false}, Case{"Monsoon", true, true}}) {
        // A new store for each case; without it the nullptr case would read the "Summer" stored by
        // the case before.
        PlayerPrefs::UseInMemory();
        if (c.weather) PlayerPrefs::SetString(PrefsKeys::CURRENT_WEATHER, c.weather);
        GameObject* go = GameObject::Create("WeatherConditions");
        go->SetActive(false);
        auto* weather = go->AddComponent<services::WeatherConditions>();
        weather->rainEffect = GameObject::Create("Rain");
        weather->snowEffect = GameObject::Create("Snow");
        go->SetActive(true);
        // Any other value leaves the effects as they were (both shown here).
        EXPECT_EQ(weather->rainEffect->activeSelf(), c.rain) << (c.weather ? c.weather : "absent");
        EXPECT_EQ(weather->snowEffect->activeSelf(), c.snow) << (c.weather ? c.weather : "absent");
    }
}

}  // namespace
}  // namespace hexmoor
