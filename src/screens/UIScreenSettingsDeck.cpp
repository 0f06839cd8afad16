/*
 * Leads from the skins page back to the main menu, by way of an advertisement call that depends on
 * the stored tutorial state. The back handler is subscribed in Awake and removed in OnDestroy.
 */
#include "screens/UIScreenSettingsDeck.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "screens/MenuScreenController.h"
#include "services/ads/Advertising.h"

namespace hexmoor::screens {

void UIScreenSettingsDeck::Awake() {
    if (!menuScreenController) menuScreenController = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
    if (back) back->onClick.Subscribe(this, &UIScreenSettingsDeck::OnBack);
}

void UIScreenSettingsDeck::OnDestroy() {
    if (back) back->onClick.Unsubscribe(this, &UIScreenSettingsDeck::OnBack);
}

void UIScreenSettingsDeck::OnBack() {
    services::Advertising::ShowInterstitialOnceTutorialStored();
    // Without a controller the page stays open.
    if (menuScreenController) menuScreenController->OpenScreen(mainMenuKey);
}

}  // namespace hexmoor::screens
