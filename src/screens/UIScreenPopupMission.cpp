/*
 * Shows the goals of the mission chosen in the shared game settings and launches it. Awake fills
 * the goal rows and title once, so the mission has to be chosen before the popup is created.
 * Starting then mutes the sound, logs the mission, loads the game scene and closes the menu pages.
 */
#include "screens/UIScreenPopupMission.h"

#include "services/analytics/AnalyticsEventer.h"
#include "services/sound/SoundsAndMusicController.h"
#include "board/GameSettings.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "screens/GameLaunch.h"
#include "screens/MenuScreenController.h"
#include "screens/ScreensHelper.h"

namespace hexmoor::screens {

using board::GameSettings;

void UIScreenPopupMission::Awake() {
    if (!menuScreenController) menuScreenController = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
    auto* settings = GameSettings::Instance();
    // Passes a pointer to the mission data held by the settings, or null when there are no
    // settings or no mission is set.
    chains::MissionGoalRows::Fill(missionsDatas, settings && settings->globalMissionData ? &*settings->globalMissionData : nullptr,
                          lastAmount);
    // Without settings the title falls back to index 0.
    chains::MissionGoalRows::SetTitle(titleMissionLocalization, settings ? settings->currentMissionIndex : 0);
    // The popup comes up offering start alone; the continue handler is still subscribed below.
    if (continueMission) continueMission->gameObject()->SetActive(false);
    if (startMission) startMission->onClick.Subscribe(this, &UIScreenPopupMission::OnStartButtonClick);
    if (continueMission) continueMission->onClick.Subscribe(this, &UIScreenPopupMission::OnContinueButtonClick);
}

void UIScreenPopupMission::OnDestroy() {
    if (startMission) startMission->onClick.Unsubscribe(this, &UIScreenPopupMission::OnStartButtonClick);
    if (continueMission) continueMission->onClick.Unsubscribe(this, &UIScreenPopupMission::OnContinueButtonClick);
}

void UIScreenPopupMission::OnStartButtonClick() {
    // One start per popup: a second tap before the scene changes would load the game twice.
    if (startMission) startMission->interactable = false;
    // Without a sound controller the launch goes on unmuted.
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    if (auto* settings = GameSettings::Instance())
        services::AnalyticsEventer::AddLog("Mission_" + std::to_string(settings->currentMissionIndex + 1));
    // The load is requested first, then the menu pages and this popup are put away.
    GameLaunch::LoadGameScene();
    if (menuScreenController) menuScreenController->CloseAllScreen();
    gameObject()->SetActive(false);
}

void UIScreenPopupMission::OnContinueButtonClick() {
    ScreensHelper<UIScreenPopupMission>::Hide();
    if (menuScreenController) menuScreenController->CloseAllScreen();
    GameLaunch::LoadGameScene();
}

}  // namespace hexmoor::screens
