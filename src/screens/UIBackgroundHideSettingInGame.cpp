/*
 * Answers a tap by making the advertisement call first and then deactivating the panel; with no
 * panel assigned, the advertisement call is still made.
 */
#include "screens/UIBackgroundHideSettingInGame.h"

#include "platform/core/GameObject.h"
#include "services/ads/Advertising.h"

namespace hexmoor::screens {

void UIBackgroundHideSettingInGame::OnPointerClick(platform::PointerEventData&) {
    services::Advertising::ShowInterstitialOnceTutorialStored();
    if (settingPanel) settingPanel->SetActive(false);
}

}  // namespace hexmoor::screens
