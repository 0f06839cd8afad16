/*
 * Brings the game's runtime up in dependency order and takes it down again. Start opens the
 * stores, loads phrases and content, then turns the content into the engine assets that the board
 * code looks up, and registers the scenes without building them. Each stage reads what earlier
 * ones left in shared singletons, so the order of the calls matters.
 */
#include "scenes/GameBootstrap.h"

#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/SingletonHexCollection.h"
#include "content/ContentDatabase.h"
#include "content/GameContent.h"
#include "look/BonusIcons.h"
#include "look/QuestIcons.h"
#include "look/TileMeshFactory.h"
#include "look/SurfaceTextures.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataDirectory.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/StartTrace.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/StartScene.h"
#include "screens/SceneNames.h"
#include "screens/ScreensCatalog.h"
#include "services/ads/Advertising.h"
#include "services/ads/HouseAdsBackend.h"

namespace hexmoor::scenes {

void GameBootstrap::Start(const Options& options) {
    // Comes before the preferences are opened, since their path is asked of DataDirectory on the
    // way.
    if (options.dataDir) platform::DataDirectory::SetOverride(*options.dataDir);
    if (options.inMemoryPrefs) platform::PlayerPrefs::UseInMemory();
    else platform::PlayerPrefs::Open(platform::DataDirectory::persistentDataPath());
    platform::StartTrace::Mark("prefs opened");
    if (options.seed) platform::Random::SetSeed(*options.seed);
    platform::Localization::LoadTables();
    platform::StartTrace::Mark("phrases loaded");
    look::SurfaceTextures::Register();
    look::BonusIcons::Register();
    look::QuestIcons::Register();
    platform::StartTrace::Mark("pictures registered");
    content::GameContent::Load();
    platform::StartTrace::Mark("content loaded");
    // Reads the loaded content, so it has to follow GameContent::Load; if that throws, neither
    // assets nor scenes are made.
    CreateConfigurationAssets();
    RegisterScenes();
    services::Advertising::Initialize(std::make_unique<services::HouseAdsBackend>());
    platform::StartTrace::Mark("bootstrap done");
}

void GameBootstrap::Shutdown() {
    services::Advertising::Shutdown();
    // The engine's objects go before the content they were filled from, and the preferences store
    // stays open until both are gone.
    platform::Engine::Get().Reset();
    content::GameContent::Unload();
    platform::PlayerPrefs::Close();
}

void GameBootstrap::CreateConfigurationAssets() {
    auto& engine = platform::Engine::Get();
    screens::ScreensCatalog::Register();
    const content::ContentDatabase& db = content::GameContent::Get();
    // Each asset is made only when the engine holds none of its type, so a repeated call adds no
    // second copy and leaves an existing one unchanged. After an engine reset all three are made
    // anew.
    if (engine.FindObjectsOfTypeAll<board::GameMode>().empty()) engine.CreateAsset<board::GameMode>("GameMode");

    if (engine.FindObjectsOfTypeAll<board::GameSettings>().empty()) {
        auto* settings = engine.CreateAsset<board::GameSettings>("GameSettings");
        settings->freeModeHexes.assign(db.freeModeHexes().begin(), db.freeModeHexes().end());
        // The missions are a list of lists, so each inner list is copied by its range into a new
        // entry.
        for (const auto& mission : db.allGlobalMapMissions())
            settings->allGlobalMapMissions.emplace_back(mission.begin(), mission.end());
        settings->levelsWithTutorial = db.levelsWithTutorial();
    }

    if (engine.FindObjectsOfTypeAll<board::SingletonHexCollection>().empty()) {
        auto* deck = engine.CreateAsset<board::SingletonHexCollection>("SingletonHexCollection");
        // Indexing by type creates the entry when it is absent, and assign replaces whatever it
        // held.
        for (const auto& [type, list] : db.quests()) deck->quests[type].assign(list.begin(), list.end());
        deck->bonusHexPrefub = db.bonusHex();
        deck->startHexAmount = db.settings().startHexAmountFreeGame;
        deck->startQuestsAmount = db.settings().numberQuests;
        // The tutorial is optional: without one, the deck's two tutorial fields keep their
        // defaults.
        if (const content::TutorialConfig* tutorial = db.tutorial()) {
            deck->questTutorial = tutorial->questTutorial;
            deck->hexToReplaceBonusButton = tutorial->hexToReplaceBonusButton;
        }
    }
}

void GameBootstrap::RegisterScenes() {
    auto& scenes = platform::SceneManager::Get();
    // The builders are stored here and run when their scene is loaded, so registering needs no
    // scene object to exist. The three indices must stay distinct.
    scenes.Register(screens::SceneNames::START, 0, [](platform::Scene&) { StartScene::Build(); });
    scenes.Register(screens::SceneNames::MAIN_MENU, 1, [](platform::Scene&) { MainMenuScene::Build(); });
    scenes.Register(screens::SceneNames::GAME, 2, [](platform::Scene&) {
        // The menu's season pictures are gone with it.
        look::TileMeshFactory::ReleaseUnused();
        GameScene::Build();
    });
}

}  // namespace hexmoor::scenes
