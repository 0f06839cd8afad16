/*
 * Starts a new free game or resumes the saved one from the menu. Start wires the buttons and
 * removes the continue choice when no game is stored. Both choices launch through GameLaunch first
 * and only then close the menu's screens and switch the popup off; the new game also has the old
 * save erased before it launches.
 */
#include "screens/UIScreenFreeGamePopup.h"

#include "persistence/PrefsKeys.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/core/Engine.h"
#include "screens/GameLaunch.h"
#include "screens/MenuScreenController.h"
#include "services/analytics/AnalyticsEventer.h"
#include "services/sound/SoundsAndMusicController.h"

namespace hexmoor::screens {

using persistence::PrefsKeys;
using platform::PlayerPrefs;

void UIScreenFreeGamePopup::Start() {
    if (!menuScreenController) menuScreenController = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
    if (newGame) newGame->onClick.Subscribe(this, &UIScreenFreeGamePopup::StartNewGame);
    if (continueGame) {
        continueGame->onClick.Subscribe(this, &UIScreenFreeGamePopup::ContinueGame);
        // The key's presence counts, not its value: a new game stores 0 there, and that game can
        // be continued too.
        if (!PlayerPrefs::HasKey(PrefsKeys::CURRENT_HEX_INDEX)) HideContinue();
    }
}

// With nothing to continue, the new game stands where the pair's middle was: the card keeps its size,
// covering the menu card it stands on.
void UIScreenFreeGamePopup::HideContinue() {
    platform::GameObject* continueObject = continueGame->gameObject();
    continueObject->SetActive(false);
    // Continue is already hidden here; without a second button or the two rects only the move is
    // skipped.
    if (!newGame) return;
    auto* continueRect = continueObject->GetComponent<platform::RectTransform>();
    auto* newRect = newGame->gameObject()->GetComponent<platform::RectTransform>();
    if (!continueRect || !newRect) return;
    // The midpoint of the two places: with continue at y 40 and new game at y -40 it moves to 0. A
    // second run would shift it again, to 20, so this is called once, from Start.
    newRect->SetAnchoredPosition((continueRect->anchoredPosition() + newRect->anchoredPosition()) * 0.5f);
}

void UIScreenFreeGamePopup::OnDestroy() {
    if (newGame) newGame->onClick.Unsubscribe(this, &UIScreenFreeGamePopup::StartNewGame);
    if (continueGame) continueGame->onClick.Unsubscribe(this, &UIScreenFreeGamePopup::ContinueGame);
}

void UIScreenFreeGamePopup::StartNewGame() {
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    // Raised before the launch: erasing the old save afterwards could take what the new game has
    // just stored.
    DeleteFreeGameSavesEvent.Invoke();
    // Stores "CurrentHexIndex" = 0, sets the deck and starts loading "Game".
    GameLaunch::StartFreeGame(startHexAmountFreeGame, numberQuests);
    services::AnalyticsEventer::AddLog("free");
    if (menuScreenController) menuScreenController->CloseAllScreen();
    gameObject()->SetActive(false);
}

void UIScreenFreeGamePopup::ContinueGame() {
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
    services::AnalyticsEventer::AddLog("free");
    // No delete event on this path, since the stored game is what gets resumed.
    GameLaunch::ContinueFreeGame();
    if (menuScreenController) menuScreenController->CloseAllScreen();
    gameObject()->SetActive(false);
}

}  // namespace hexmoor::screens
