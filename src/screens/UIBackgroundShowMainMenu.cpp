/*
 * Makes the advertisement call and then hides UIScreenFreeGamePopup through its static helper; the
 * handler itself opens no other screen.
 */
#include "screens/UIBackgroundShowMainMenu.h"

#include "services/ads/Advertising.h"
#include "screens/ScreensHelper.h"
#include "screens/UIScreenFreeGamePopup.h"

namespace hexmoor::screens {

void UIBackgroundShowMainMenu::OnPointerClick(platform::PointerEventData&) {
    services::Advertising::ShowInterstitialOnceTutorialStored();
    ScreensHelper<UIScreenFreeGamePopup>::Hide();
}

}  // namespace hexmoor::screens
