#include "screens/UIBackgroundHideMissionGame.h"

#include "board/BuildingCellDetection.h"
#include "board/GameSettings.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "screens/Tutorial.h"
#include "services/ads/Advertising.h"

namespace hexmoor::screens {

using persistence::PrefsKeys;
using platform::PlayerPrefs;

void UIBackgroundHideMissionGame::HidePopup() {
    auto* tutorial = platform::Engine::Get().FindObjectOfType<Tutorial>(true);
    auto* settings = board::GameSettings::Instance();
    // From the third mission on, outside the tutorial, closing the popup is an advertisement break,
    // except right after the rate prompt was launched ("OpenRate" 1); from then on it is marked 2.
    if (!(tutorial && tutorial->isTutorial) && settings && settings->currentMissionIndex > 1) {
        if (PlayerPrefs::HasKey(PrefsKeys::OPEN_RATE)) {
            if (PlayerPrefs::GetInt(PrefsKeys::OPEN_RATE) != 1) services::Advertising::ShowInterstitial(false);
            PlayerPrefs::SetInt(PrefsKeys::OPEN_RATE, 2);
        } else {
            services::Advertising::ShowInterstitial(false);
        }
    }
    if (buildingCellDetection && buildingCellDetection->isMissionCompleted()) WinGameEvent.Invoke();
    if (auto* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

}  // namespace hexmoor::screens
