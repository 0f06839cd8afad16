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
        if (!PlayerPrefs::HasKey(PrefsKeys::CURRENT_HEX_INDEX)) HideContinue();
    }
}

// With nothing to continue, the new game takes the continue button's place and the card closes up,
// so no empty band is left above it.
void UIScreenFreeGamePopup::HideContinue() {
    platform::GameObject* continueObject = continueGame->gameObject();
    continueObject->SetActive(false);
    if (!newGame) return;
    platform::GameObject* newObject = newGame->gameObject();
    platform::Transform* card = newObject->transform()->parent();
    auto* continueRect = continueObject->GetComponent<platform::RectTransform>();
    auto* newRect = newObject->GetComponent<platform::RectTransform>();
    auto* cardRect = card ? card->gameObject()->GetComponent<platform::RectTransform>() : nullptr;
    if (!continueRect || !newRect || !cardRect) return;
    const float gap = continueRect->anchoredPosition().y - newRect->anchoredPosition().y;
    newRect->SetAnchoredPosition(continueRect->anchoredPosition());
    cardRect->SetSizeDelta(cardRect->sizeDelta() - glm::vec2(0.0f, gap));
}

void UIScreenFreeGamePopup::OnDestroy() {
    if (newGame) newGame->onClick.Unsubscribe(this, &UIScreenFreeGamePopup::StartNewGame);
    if (continueGame) continueGame->onClick.Unsubscribe(this, &UIScreenFreeGamePopup::ContinueGame);
}

void UIScreenFreeGamePopup::StartNewGame() {
    if (auto* sounds = services::SoundsAndMusicController::Current()) sounds->VolumeOff();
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
    GameLaunch::ContinueFreeGame();
    if (menuScreenController) menuScreenController->CloseAllScreen();
    gameObject()->SetActive(false);
}

}  // namespace hexmoor::screens
