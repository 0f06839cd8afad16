#include "screens/UIBackgroundHideMissionGame.h"

#include "board/BuildingCellDetection.h"
#include "board/GameSettings.h"
#include "persistence/PrefsKeys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "screens/Tutorial.h"

namespace hexmoor::screens {

using persistence::PrefsKeys;
using platform::PlayerPrefs;

void UIBackgroundHideMissionGame::HidePopup() {
    auto* tutorial = platform::Engine::Get().FindObjectOfType<Tutorial>(true);
    auto* settings = board::GameSettings::Instance();
    // From the third mission on, a rate prompt already answered is marked as followed by an
    // advertisement break.
    if (!(tutorial && tutorial->isTutorial) && settings && settings->currentMissionIndex > 1 &&
        PlayerPrefs::HasKey(PrefsKeys::OPEN_RATE))
        PlayerPrefs::SetInt(PrefsKeys::OPEN_RATE, 2);
    if (buildingCellDetection && buildingCellDetection->isMissionCompleted()) WinGameEvent.Invoke();
    if (auto* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

}  // namespace hexmoor::screens
