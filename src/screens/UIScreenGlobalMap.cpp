/*
 * Shows the mission map's landscape while its page is enabled and leads back to the main menu.
 * Awake wires the back button, then Start gives the first two missions their ordinary size if the
 * stored tutorial state allows it.
 */
#include "screens/UIScreenGlobalMap.h"

#include "screens/UIButtonMission.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "services/ads/Advertising.h"
#include "screens/MenuScreenController.h"

namespace hexmoor::screens {

using persistence::PrefsKeys;
using platform::PlayerPrefs;

void UIScreenGlobalMap::Awake() {
    if (!menuScreenController) menuScreenController = platform::Engine::Get().FindObjectOfType<MenuScreenController>();
    if (back) back->onClick.Subscribe(this, &UIScreenGlobalMap::OnBackPressed);
}

void UIScreenGlobalMap::OnDestroy() {
    if (back) back->onClick.Unsubscribe(this, &UIScreenGlobalMap::OnBackPressed);
}

void UIScreenGlobalMap::Start() {
    // Once the tutorial is over the first two missions are ordinary ones.
    if (!PlayerPrefs::HasKey(PrefsKeys::IS_TUTORIAL)) return;
    // Other stored values mean the tutorial is still running, so the missions keep the amounts
    // they were set up with.
    const int32_t state = PlayerPrefs::GetInt(PrefsKeys::IS_TUTORIAL);
    if (state != PrefsKeys::TUTORIAL_FIRST_BLOCK_OVER && state != PrefsKeys::TUTORIAL_OVER) return;
    for (size_t i = 0; i < missions.size() && i < 2; ++i)
        if (missions[i]) {
            // A list of one mission is fine, since the loop is bounded by both the list's size and
            // 2.
            missions[i]->numberHexesInLevel = numberHexesOutsideTutorial;
            missions[i]->numberQuestsInLevel = numberQuestsOutsideTutorial;
        }
}

void UIScreenGlobalMap::OnEnable() {
    if (mapCamera) mapCamera->SetEnabled(true);
}

void UIScreenGlobalMap::OnDisable() {
    if (mapCamera) mapCamera->SetEnabled(false);
}

// The advertisement call comes before the page switch.
void UIScreenGlobalMap::OnBackPressed() {
    services::Advertising::ShowInterstitialOnceTutorialStored();
    if (menuScreenController) menuScreenController->OpenScreen(mainMenuKey);
}

}  // namespace hexmoor::screens
