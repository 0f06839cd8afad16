#include "screens/MainMenuController.h"

#include "content/ContentDatabase.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "scenes/GameBootstrap.h"
#include "screens/GameLaunch.h"

namespace hexmoor::screens {

using namespace platform;

void MainMenuController::Awake() {
    if (freeGame) freeGame->onClick.Subscribe(this, &MainMenuController::OnFreeGame);
    for (size_t i = 0; i < missions.size(); ++i)
        missionTokens_.push_back(missions[i] ? missions[i]->onClick.Subscribe([i] { GameLaunch::StartMission(static_cast<int>(i)); }) : 0);
    RefreshMissions();
}

void MainMenuController::OnDestroy() {
    if (freeGame) freeGame->onClick.Unsubscribe(this, &MainMenuController::OnFreeGame);
    for (size_t i = 0; i < missions.size() && i < missionTokens_.size(); ++i)
        if (missions[i]) missions[i]->onClick.Unsubscribe(missionTokens_[i]);
}

void MainMenuController::RefreshMissions() {
    const int unlocked = PlayerPrefs::GetInt("LevelsUnlocked", 1);
    for (size_t i = 0; i < missions.size(); ++i)
        if (missions[i]) missions[i]->interactable = static_cast<int>(i) < unlocked;
}

void MainMenuController::OnFreeGame() {
    const auto& settings = scenes::GameBootstrap::content().settings();
    GameLaunch::StartFreeGame(settings.startHexAmountFreeGame, settings.numberQuests);
}

}  // namespace hexmoor::screens
