/*
 * Prepares the shared settings and deck for the chosen kind of game and then loads the game scene.
 * Each way in writes its choices first and calls LoadGameScene last. A mission's index is checked
 * twice, against the content's missions and then against the settings' map list.
 */
#include "screens/GameLaunch.h"

#include "board/GameSettings.h"
#include "board/SingletonHexCollection.h"
#include "content/ContentDatabase.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "content/GameContent.h"
#include "screens/SceneNames.h"
#include "screens/LoadingScreen.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::screens {

using namespace platform;

// Works without a sound controller or a loading screen: the sound step is then left out, or the
// scene manager loads the scene directly.
void GameLaunch::LoadGameScene() {
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    if (LoadingScreen* loading = LoadingScreen::instance()) loading->LoadScene(screens::SceneNames::GAME);
    else SceneManager::Get().LoadScene(screens::SceneNames::GAME);
}

void GameLaunch::StartFreeGame(int tiles, int quests) {
    auto* settings = board::GameSettings::Instance();
    auto* deck = board::SingletonHexCollection::Instance();
    // Both objects are needed before anything is written, so a game is not started half prepared.
    if (!settings || !deck) return;
    settings->currentGameMode = board::GameStyle::FreeMode;
    // The settings are shared between games, so a mission chosen earlier has to be cleared out of
    // them here.
    settings->globalMissionData.reset();
    settings->globalMissionName.clear();
    // Progress stored by an earlier free game is dropped; ContinueFreeGame leaves these two keys
    // alone.
    PlayerPrefs::SetInt("CurrentHexIndex", 0);
    PlayerPrefs::DeleteKey("RemainsNumberHexes");
    deck->startHexAmount = tiles;
    // At least one quest is asked for: 0 or a negative count becomes 1, while 3 stays 3.
    deck->startQuestsAmount = quests > 0 ? quests : 1;
    LoadGameScene();
}

void GameLaunch::ContinueFreeGame() {
    auto* settings = board::GameSettings::Instance();
    if (!settings) return;
    settings->currentGameMode = board::GameStyle::FreeMode;
    settings->globalMissionData.reset();
    settings->globalMissionName.clear();
    LoadGameScene();
}

bool GameLaunch::StartMission(int missionIndex) {
    auto* settings = board::GameSettings::Instance();
    auto* deck = board::SingletonHexCollection::Instance();
    if (!settings || !deck || !content::GameContent::loaded()) return false;
    const auto& missions = content::GameContent::Get().missions();
    if (missionIndex < 0 || missionIndex >= static_cast<int>(missions.size())) {
        Log::Error("There is no mission " + std::to_string(missionIndex));
        return false;
    }
    const content::MissionEntry& mission = missions[static_cast<size_t>(missionIndex)];
    const auto& db = content::GameContent::Get();
    int tiles = mission.numberHexesInLevel;
    int quests = mission.numberQuestsInLevel;
    // Once the tutorial is over, the first two missions are played with an ordinary deck.
    const bool tutorialOver = PlayerPrefs::HasKey("IsTutorial") &&
                              (PlayerPrefs::GetInt("IsTutorial") == 0 || PlayerPrefs::GetInt("IsTutorial") == -1);
    // Indexes 0 and 1 take both counts from the content settings, while index 2 and above keep the
    // mission's own. With no stored "IsTutorial" the tutorial counts as not over.
    if (tutorialOver && missionIndex < 2) {
        tiles = db.settings().numberHexesOutsideTutorial;
        quests = db.settings().numberQuestsOutsideTutorial;
    }
    // A mission that the content has but the settings' map list lacks is refused here, before any
    // loading starts.
    if (!SelectMission(missionIndex, mission.missionName, tiles, quests)) return false;
    LoadGameScene();
    return true;
}

bool GameLaunch::SelectMission(int missionIndex, const std::string& missionName, int tiles, int quests) {
    auto* settings = board::GameSettings::Instance();
    auto* deck = board::SingletonHexCollection::Instance();
    if (!settings || !deck) return false;
    // Checked before the first write, so a refused index leaves the deck and the settings as they
    // were.
    if (missionIndex < 0 || missionIndex >= static_cast<int>(settings->allGlobalMapMissions.size())) {
        Log::Error("There is no mission " + std::to_string(missionIndex));
        return false;
    }
    deck->startHexAmount = tiles;
    deck->startQuestsAmount = quests > 0 ? quests : 1;
    settings->globalMissionName = missionName;
    settings->currentGameMode = board::GameStyle::GlobalMapMission;
    settings->currentMissionIndex = missionIndex;
    settings->globalMissionData.emplace();
    // Takes no index of its own, so the mission fields above must be set before this call.
    settings->LoadCurrentMissionGoals();
    return true;
}

}  // namespace hexmoor::screens
