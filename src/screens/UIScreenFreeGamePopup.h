#pragma once
#include "platform/core/Event.h"

namespace hexmoor::screens {

// The free-game popup of the main menu: a new game or the saved one.
class UIScreenFreeGamePopup {
public:
    // The new-game action erases the save (before it stores "CurrentHexIndex" = 0).
    static inline platform::Event<> DeleteFreeGameSavesEvent;
};

}  // namespace hexmoor::screens
