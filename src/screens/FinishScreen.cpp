/*
 * Listens for the win and lose events while enabled and answers each by copying the matching popup
 * template under the canvas. Both handlers go through the same creation step, which checks what it
 * needs first.
 */
#include "screens/FinishScreen.h"

#include "board/BuildingCellDetection.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "screens/UIBackgroundHideMissionGame.h"

namespace hexmoor::screens {

void FinishScreen::OnEnable() {
    UIBackgroundHideMissionGame::WinGameEvent.Subscribe(this, &FinishScreen::WinGame);
    board::BuildingCellDetection::LoseGameEvent.Subscribe(this, &FinishScreen::LoseGame);
}

void FinishScreen::OnDisable() {
    UIBackgroundHideMissionGame::WinGameEvent.Unsubscribe(this, &FinishScreen::WinGame);
    board::BuildingCellDetection::LoseGameEvent.Unsubscribe(this, &FinishScreen::LoseGame);
}

void FinishScreen::WinGame() { Create(screenVictoryPopup); }

void FinishScreen::LoseGame() { Create(screenLosePopup); }

void FinishScreen::Create(const platform::Template& popup) {
    // With no template or no canvas, the end of the game is logged as an error and no popup
    // appears.
    if (!popup || !dynamicObjectsCanvas) {
        platform::Log::Error("FinishScreen: no popup template or no canvas to create it on");
        return;
    }
    popup.Instantiate(dynamicObjectsCanvas->transform());
}

}  // namespace hexmoor::screens
