#include "scenes/GameBootstrap.h"

#include <memory>

#include "automation/StateDump.h"
#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/SingletonHexCollection.h"
#include "content/ContentLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataDirectory.h"
#include "platform/localization/Localization.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/GameScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/StartScene.h"
#include "screens/ScreensCatalog.h"

namespace hexmoor::scenes {

namespace {
std::unique_ptr<content::ContentDatabase> g_content;
}

bool GameBootstrap::started() { return g_content != nullptr; }

const content::ContentDatabase& GameBootstrap::content() { return *g_content; }

void GameBootstrap::Start(const Options& options) {
    if (options.dataDir) platform::DataDirectory::SetOverride(*options.dataDir);
    if (options.inMemoryPrefs) platform::PlayerPrefs::UseInMemory();
    else platform::PlayerPrefs::Open(platform::DataDirectory::persistentDataPath());
    if (options.seed) platform::Random::SetSeed(*options.seed);
    platform::Localization::LoadTables();
    g_content = std::make_unique<content::ContentDatabase>(content::ContentLoader::LoadDefault());
    automation::StateDump::SetContent(g_content.get());
    CreateConfigurationAssets();
    RegisterScenes();
}

void GameBootstrap::Shutdown() {
    automation::StateDump::SetContent(nullptr);
    platform::Engine::Get().Reset();
    g_content.reset();
    platform::PlayerPrefs::Close();
}

void GameBootstrap::CreateConfigurationAssets() {
    auto& engine = platform::Engine::Get();
    screens::ScreensCatalog::Register();
    const content::ContentDatabase& db = *g_content;
    if (engine.FindObjectsOfTypeAll<board::GameMode>().empty()) engine.CreateAsset<board::GameMode>("GameMode");

    if (engine.FindObjectsOfTypeAll<board::GameSettings>().empty()) {
        auto* settings = engine.CreateAsset<board::GameSettings>("GameSettings");
        settings->freeModeHexes.assign(db.freeModeHexes().begin(), db.freeModeHexes().end());
        for (const auto& mission : db.allGlobalMapMissions())
            settings->allGlobalMapMissions.emplace_back(mission.begin(), mission.end());
        settings->levelsWithTutorial = db.levelsWithTutorial();
    }

    if (engine.FindObjectsOfTypeAll<board::SingletonHexCollection>().empty()) {
        auto* deck = engine.CreateAsset<board::SingletonHexCollection>("SingletonHexCollection");
        for (const auto& [type, list] : db.quests()) deck->quests[type].assign(list.begin(), list.end());
        deck->bonusHexPrefub = db.bonusHex();
        deck->startHexAmount = db.settings().startHexAmountFreeGame;
        deck->startQuestsAmount = db.settings().numberQuests;
    }
}

void GameBootstrap::RegisterScenes() {
    auto& scenes = platform::SceneManager::Get();
    scenes.Register(START_SCENE, 0, [](platform::Scene&) { StartScene::Build(); });
    scenes.Register(MAIN_MENU_SCENE, 1, [](platform::Scene&) { MainMenuScene::Build(); });
    scenes.Register(GAME_SCENE, 2, [](platform::Scene&) { GameScene::Build(); });
}

}  // namespace hexmoor::scenes
