/*
 * Checks on each frame whether a free game has reached its end, and shows the summary once that
 * state has held without a break for settleSeconds. An armed flag lets this happen once for each
 * time the deck runs out.
 */
#include "screens/FreeGameEnd.h"

#include "board/BuildingCellDetection.h"
#include "board/GameMode.h"
#include "board/GameSettings.h"
#include "board/SingletonHexCollection.h"
#include "input/CameraInputLock.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "screens/UIScreenFreeGameSummary.h"

namespace hexmoor::screens {

bool FreeGameEnd::isDeckPlayedOut() {
    auto* settings = board::GameSettings::Instance();
    auto* deck = board::SingletonHexCollection::Instance();
    auto* mode = board::GameMode::Instance();
    return settings && settings->currentGameMode == board::GameStyle::FreeMode && deck && deck->LeftHexsInDeck() <= 0 &&
           !board::BuildingCellDetection::lastCreatedCell && mode &&
           mode->currentMode() == board::GameMode::Mode::CameraControl && !input::CameraInputLock::isLocked();
}

void FreeGameEnd::Update() {
    if (summary) return;
    if (!armed_) {
        auto* deck = board::SingletonHexCollection::Instance();
        armed_ = deck && deck->LeftHexsInDeck() > 0;
        return;
    }
    // One frame in which the condition fails starts the wait again: 1.4 seconds held and then a
    // break count as 0, not as 1.4 towards the 1.5.
    heldSeconds_ = isDeckPlayedOut() ? heldSeconds_ + platform::Time::deltaTime : 0.0f;
    if (heldSeconds_ < settleSeconds) return;
    // Disarmed before the check below, so a missing template logs one error for each emptied deck
    // instead of repeating it while the deck stays empty.
    armed_ = false;
    heldSeconds_ = 0.0f;
    if (!summaryTemplate || !dynamicObjectsCanvas) {
        platform::Log::Error("FreeGameEnd: no summary template or no canvas to show it on");
        return;
    }
    platform::GameObject* copy = summaryTemplate.Instantiate(dynamicObjectsCanvas->transform());
    summary = copy ? copy->GetComponentInChildren<UIScreenFreeGameSummary>(true) : nullptr;
    if (summary) summary->Show(UIScreenFreeGameSummary::Collect());
}

}  // namespace hexmoor::screens
