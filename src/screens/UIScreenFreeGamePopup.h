#pragma once
#include <cstdint>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "screens/UIScreen.h"

namespace hexmoor::platform {
class Button;
}

namespace hexmoor::screens {

class MenuScreenController;

// The menu's free-play popup: a new game, or the saved one continued (offered only when there is a
// save to continue).
class UIScreenFreeGamePopup : public UIScreen {
public:
    // Raised by the new game before anything else is stored: the free-game save is erased.
    static inline platform::Event<> DeleteFreeGameSavesEvent;

    platform::Ref<platform::Button> newGame;
    platform::Ref<platform::Button> continueGame;
    int32_t startHexAmountFreeGame = 30;
    int32_t numberQuests = 5;
    platform::Ref<MenuScreenController> menuScreenController;

    void StartNewGame();
    void ContinueGame();

    void Start() override;
    void OnDestroy() override;

private:
    void HideContinue();
};

}  // namespace hexmoor::screens
