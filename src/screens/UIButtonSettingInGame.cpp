/*
 * Subscribes the button's click to ShowSettings for as long as the component lives, and sets the
 * panel's starting state.
 */
#include "screens/UIButtonSettingInGame.h"

#include "platform/ui/Button.h"

namespace hexmoor::screens {

void UIButtonSettingInGame::Start() {
    if (!settingButton) settingButton = GetComponent<platform::Button>();
    if (settingButton) settingButton->onClick.Subscribe(this, &UIButtonSettingInGame::ShowSettings);
    // Hidden here so that the panel starts closed even if the scene was saved with it active.
    if (gameSetting) gameSetting->SetActive(false);
}

void UIButtonSettingInGame::OnDestroy() {
    if (settingButton) settingButton->onClick.Unsubscribe(this, &UIButtonSettingInGame::ShowSettings);
}

void UIButtonSettingInGame::ShowSettings() {
    if (gameSetting) gameSetting->SetActive(true);
}

}  // namespace hexmoor::screens
