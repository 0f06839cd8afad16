/*
 * Turns the four buttons of the main menu into navigation. The map, skins and settings open as
 * pages of the menu controller by key, while free play opens a popup through ScreensHelper
 * instead. Awake subscribes the handlers and OnDestroy removes the same ones, so the pairs have to
 * be kept in step.
 */
#include "screens/UIScreenMainMenu.h"

#include "board/GameSettings.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "screens/MenuScreenController.h"
#include "screens/ScreensHelper.h"
#include "screens/UIScreenFreeGamePopup.h"

namespace hexmoor::screens {

void UIScreenMainMenu::Awake() {
    // A controller that is already assigned is kept; the scene is searched only when there is
    // none.
    if (!menuScreenController) menuScreenController = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
    if (globalMap) globalMap->onClick.Subscribe(this, &UIScreenMainMenu::OnGlobalMap);
    if (freeGame) freeGame->onClick.Subscribe(this, &UIScreenMainMenu::OnFreeGame);
    if (deck) deck->onClick.Subscribe(this, &UIScreenMainMenu::OnDeck);
    if (settings) settings->onClick.Subscribe(this, &UIScreenMainMenu::OnSettings);
    // Free play opens once the first tutorial block is over ("IsTutorial" stored).
    if (freeGame) freeGame->interactable = platform::PlayerPrefs::HasKey(persistence::PrefsKeys::IS_TUTORIAL);
}

void UIScreenMainMenu::OnDestroy() {
    if (globalMap) globalMap->onClick.Unsubscribe(this, &UIScreenMainMenu::OnGlobalMap);
    if (freeGame) freeGame->onClick.Unsubscribe(this, &UIScreenMainMenu::OnFreeGame);
    if (deck) deck->onClick.Unsubscribe(this, &UIScreenMainMenu::OnDeck);
    if (settings) settings->onClick.Unsubscribe(this, &UIScreenMainMenu::OnSettings);
}

void UIScreenMainMenu::OnGlobalMap() {
    if (menuScreenController) menuScreenController->OpenScreen(globalMapKey);
}

// The shared game settings are switched to free play before the popup is shown. The goals and name
// of a mission picked earlier are dropped, because they would otherwise stay in the settings
// beside the free mode.
void UIScreenMainMenu::OnFreeGame() {
    if (auto* gameSettings = board::GameSettings::Instance()) {
        gameSettings->currentGameMode = board::GameStyle::FreeMode;
        gameSettings->globalMissionData.reset();
        gameSettings->globalMissionName.clear();
    }
    ScreensHelper<UIScreenFreeGamePopup>::Show(false);
}

void UIScreenMainMenu::OnDeck() {
    if (menuScreenController) menuScreenController->OpenScreen(skinsDeckKey);
}

void UIScreenMainMenu::OnSettings() {
    if (menuScreenController) menuScreenController->OpenScreen(gameSettingKey);
}

}  // namespace hexmoor::screens
