/*
 * Connects the menu's buttons to the ways into a game and makes only the open missions clickable.
 * Awake subscribes and OnDestroy takes the subscriptions back. A mission button starts its mission
 * directly, whereas free play sets the mode and leaves the rest to a popup.
 */
#include "screens/MainMenuController.h"

#include "content/ContentDatabase.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "board/GameSettings.h"
#include "screens/GameLaunch.h"
#include "screens/ScreensHelper.h"
#include "screens/UIScreenFreeGamePopup.h"

namespace hexmoor::screens {

using namespace platform;

void MainMenuController::Awake() {
    if (freeGame) freeGame->onClick.Subscribe(this, &MainMenuController::OnFreeGame);
    // A null button still gets a token, 0, so that tokens and buttons keep the same index. The
    // index is captured by value because clicks come after the loop has ended.
    for (size_t i = 0; i < missions.size(); ++i)
        missionTokens_.push_back(missions[i] ? missions[i]->onClick.Subscribe([i] { GameLaunch::StartMission(static_cast<int>(i)); }) : 0);
    RefreshMissions();
}

void MainMenuController::OnDestroy() {
    if (freeGame) freeGame->onClick.Unsubscribe(this, &MainMenuController::OnFreeGame);
    // Bounded by both lists, so a button that never received a token is passed over.
    for (size_t i = 0; i < missions.size() && i < missionTokens_.size(); ++i)
        if (missions[i]) missions[i]->onClick.Unsubscribe(missionTokens_[i]);
}

void MainMenuController::RefreshMissions() {
    const int unlocked = PlayerPrefs::GetInt("LevelsUnlocked", 1);
    // With 3 stored, indexes 0, 1 and 2 are clickable and index 3 is not.
    for (size_t i = 0; i < missions.size(); ++i)
        if (missions[i]) missions[i]->interactable = static_cast<int>(i) < unlocked;
}

void MainMenuController::OnFreeGame() {
    // Free play, then the popup that offers a new game or, with a save, to continue it.
    if (auto* settings = board::GameSettings::Instance()) {
        settings->currentGameMode = board::GameStyle::FreeMode;
        settings->globalMissionData.reset();
        settings->globalMissionName.clear();
    }
    ScreensHelper<UIScreenFreeGamePopup>::Show(false);
}

}  // namespace hexmoor::screens
