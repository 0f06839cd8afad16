/*
 * Shows the rating panel when a popup event asks for it, and on either button hides it, calls up
 * the victory popup and stores a flag. The popup event is heard only between OnEnable and
 * OnDisable, while the buttons stay connected from Start to OnDestroy.
 */
#include "services/review/RatePanel.h"

#include "chains/UIButtonPopup.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "screens/ScreensHelper.h"
#include "screens/UIScreenVictoryPopup.h"

namespace hexmoor::services {

// The event is static and outlives this component, so OnDisable has to take the same handler off
// again.
void RatePanel::OnEnable() { chains::UIButtonPopup::OpenRatePanelIOSEvent.Subscribe(this, &RatePanel::OpenRatePanel); }
void RatePanel::OnDisable() { chains::UIButtonPopup::OpenRatePanelIOSEvent.Unsubscribe(this, &RatePanel::OpenRatePanel); }

void RatePanel::Start() {
    if (closeRateButton) closeRateButton->onClick.Subscribe(this, &RatePanel::CloseRatePanel);
    if (rateGameButton) rateGameButton->onClick.Subscribe(this, &RatePanel::CloseRatePanel);
}

void RatePanel::OnDestroy() {
    if (closeRateButton) closeRateButton->onClick.Unsubscribe(this, &RatePanel::CloseRatePanel);
    if (rateGameButton) rateGameButton->onClick.Unsubscribe(this, &RatePanel::CloseRatePanel);
}

void RatePanel::OpenRatePanel() {
    if (ratePanel) ratePanel->SetActive(true);
}

void RatePanel::RateGame() { CloseRatePanel(); }

void RatePanel::CloseRatePanel() {
    if (ratePanel) ratePanel->SetActive(false);
    screens::ScreensHelper<screens::UIScreenVictoryPopup>::Show(false);
    // Written whichever button closed the panel, so the flag does not tell whether the player
    // rated.
    platform::PlayerPrefs::SetInt(persistence::PrefsKeys::OPEN_RATE_IOS, 1);
}

}  // namespace hexmoor::services
